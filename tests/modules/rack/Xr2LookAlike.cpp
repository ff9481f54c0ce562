// A vessel module that is no XR-2 in the rack's eyes although a test tree loads it as
// Modules/XR2Ravenstar: a plain VESSEL4 whose module exports no "XRVesselCtrlFlag", or exports it
// with the value XR2_FLAG_VALUE when that is defined. Its bay point comes from the class file.
#define ORBITER_MODULE
#include "Orbitersdk.h"

#ifdef XR2_FLAG_VALUE
extern "C" {
OAPIFUNC bool XRVesselCtrlFlag = XR2_FLAG_VALUE;
}
#endif

namespace {

class LookAlike final : public VESSEL4 {
public:
    LookAlike(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new LookAlike(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<LookAlike*>(vessel);
}
