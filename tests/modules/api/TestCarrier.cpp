// A carrier vessel module of the tests' own that links the vessel cargo API as an add-on
// developer's would, so it must export GetQERNVersion. Its global names CargoSlot and VesselAPI
// are ones a carrier may well choose itself: the library keeps its own in namespace QERN, or
// this module would not link (two definitions of ~VesselAPI).
#define ORBITER_MODULE
#include "Orbitersdk.h"
#include "QernVessel.h"

struct CargoSlot {
    ATTACHMENTHANDLE point = nullptr;
};

class VesselAPI final : public VESSEL4 {
public:
    VesselAPI(OBJHANDLE hVessel, int fmodel)
        : VESSEL4(hVessel, fmodel), cargo(QERN::Vessel::CreateInstance(this)) {}
    ~VesselAPI();

    void clbkSetClassCaps(FILEHANDLE) override {
        bay.point = CreateAttachment(false, _V(0, 0, 0), _V(0, 1, 0), _V(0, 0, 1), "BAY");
        cargo->SetSlotAttachment(0, bay.point, true);
    }

private:
    QERN::Vessel* cargo;
    CargoSlot bay;
};

// Out of line on purpose: a strong definition that would clash with a global one of the library.
VesselAPI::~VesselAPI() {
    delete cargo;
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new VesselAPI(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<VesselAPI*>(vessel);
}
