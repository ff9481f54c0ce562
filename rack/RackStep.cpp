// The rack's step: the message ages, the XR-2 link follows the parent, and a rack resting loose on
// the ground is set landed.
#include "rack/PayloadRack.h"

namespace QERN {

namespace {

// The rack's support points lie 0.8096 m below its centre; it is set down just above them.
const double kGroundElevation = 0.81;  // [m]
const DWORD kLandedFlag = 1;           // bit 0 of the flight status

}  // namespace

void PayloadRack::clbkPreStep(double, double simdt, double) {
    if (messageTimer < RACK_MESSAGE_SECONDS) {
        messageTimer += simdt;
    }
    const OBJHANDLE parent = ParentVessel();
    UpdateXr2Link(parent);
    if (parent == nullptr && GroundContact() && (GetFlightStatus() & kLandedFlag) == 0) {
        SettleOnGround();
    }
}

void PayloadRack::SettleOnGround() {
    VESSELSTATUS2 status = {};
    status.version = 2;
    GetStatusEx(&status);
    status.status = 1;
    api->SetGroundRotation(&status, kGroundElevation);
    DefSetStateEx(&status);
}

}  // namespace QERN
