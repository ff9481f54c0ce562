// The module's entry points: the host creates and ends its lamps through them.
#define ORBITER_MODULE
#include "LumenCrate.h"

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new QERN::LumenCrate(hvessel, flightmodel);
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
