// The module's entry points: the host creates and ends its lamps through them.
#define ORBITER_MODULE
#include <new>

#include "lamp/src/LumenCrate.h"

// No exception may leave a module's entry point into the simulator: a lamp that cannot be made
// is no vessel object, and the log says why.
DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    try {
        return new QERN::LumenCrate(hvessel, flightmodel);
    } catch (const std::bad_alloc&) {
        char line[] = "QERN LumenCrate: out of memory; no lamp vessel was made";
        oapiWriteLog(line);
        return nullptr;
    }
}

// VESSEL has no virtual destructor: the lamp is ended through its freight base, whose destructor
// is virtual and deregisters it.
DLLCLBK void ovcExit(VESSEL* vessel) {
    if (vessel == nullptr) {
        return;
    }
    QERN::PluginFreight* freight = static_cast<QERN::LumenCrate*>(vessel);
    delete freight;
}
