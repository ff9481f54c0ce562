// The stack sample: a vessel that makes its tank, a vessel of another class whose module it
// links, when it is created, and reads the tank through the tank's own class, as the
// simulator's orbiter does with its external tank. Its sources write their includes as a
// Windows author does, in another case than the files. Reports "stack ..." events.
#define ORBITER_MODULE
#include "orbitersdk.h"
#include "sampletank.h"
#include "windows.h"

#include "host/Control.h"

namespace {

class SampleStack final : public VESSEL4 {
public:
    SampleStack(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE /*cfg*/) override {
        SetSize(10.0);
        SetEmptyMass(8000.0);
    }

    void clbkPostCreation() override {
        VESSELSTATUS vs;
        GetStatus(vs);
        vs.rpos = vs.rpos + _V(0, 0, 20);
        char name[64];
        std::snprintf(name, sizeof name, "%s-Tank", GetName());
        OBJHANDLE hTank = oapiCreateVessel(name, "SampleTank", vs);
        if (hTank == NULL) {
            host::PostEvent("stack no tank");
            return;
        }
        // The interface is the tank module's own object, so it may be cast to its class.
        SampleTank* tank = static_cast<SampleTank*>(oapiGetVesselInterface(hTank));
        char line[96];
        std::snprintf(line, sizeof line, "stack tank=%s class=%s reserve=%.0f", name,
                      tank->GetClassName(), tank->Reserve());
        host::PostEvent(line);
    }
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new SampleStack(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<SampleStack*>(vessel);
}
