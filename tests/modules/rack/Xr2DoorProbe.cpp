// An XR-2 for the rack's door tests, loaded as Modules/XR2Ravenstar: it exports the flag and
// answers the door-state query, the fifth control operation after the host's callbacks, with
// the class item "DoorState" (default 1, open), posting "door-state DOOR null|POSITION" as a host
// event on every call.
#define ORBITER_MODULE
#include <string>

#include "Orbitersdk.h"
#include "host/Control.h"

extern "C" {
OAPIFUNC bool XRVesselCtrlFlag = true;
}

namespace {

class DoorProbe final : public VESSEL4 {
public:
    DoorProbe(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        char item[] = "DoorState";
        char value[512] = "";
        if (oapiReadItem_string(cfg, item, value)) {
            state = std::stoi(value);
        }
        CreateAttachment(false, _V(0, 0.4, -1.5), _V(0, 1, 0), _V(0, 0, 1), "BAY");
    }

    virtual void Control1() {}
    virtual void Control2() {}
    virtual void Control3() {}
    virtual void Control4() {}
    virtual int GetDoorState(int door, double* position) const {
        host::PostEvent("door-state " + std::to_string(door) +
                        (position != nullptr ? " position" : " null"));
        return state;
    }

private:
    int state = 1;
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new DoorProbe(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<DoorProbe*>(vessel);
}
