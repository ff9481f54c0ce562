// A vessel module that makes every vessel object in one and the same block of memory, one
// vessel at a time, so that a new vessel stands at the address of the last one deleted.
#define ORBITER_MODULE
#include <new>

#include "Orbitersdk.h"

namespace {

class ReusedVessel final : public VESSEL4 {
public:
    ReusedVessel(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}
};

alignas(ReusedVessel) unsigned char block[sizeof(ReusedVessel)];
bool inUse = false;

}  // namespace

// Null while the block holds a vessel: the host then makes none.
DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    if (inUse) {
        return nullptr;
    }
    inUse = true;
    return new (block) ReusedVessel(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    static_cast<ReusedVessel*>(vessel)->~ReusedVessel();
    inUse = false;
}
