// The XR-2's control interface: what other modules may ask of an XR-2's vessel object once they
// have found it through the module's exported flag "XRVesselCtrlFlag". The operations follow the
// host's vessel callbacks in this order; controllers rely on that order, so new ones go last.
#pragma once

#include "Orbitersdk.h"

namespace xr2 {

// Door identifiers and states of the door-state query.
const int DOOR_PAYLOAD_BAY = 14;
enum DoorState { DOOR_OPENING = 0, DOOR_OPEN = 1, DOOR_CLOSING = 2, DOOR_CLOSED = 3 };

// Propellant tanks by index.
enum Tank { TANK_MAIN = 0, TANK_RCS = 1, TANK_SCRAM = 2, TANK_COUNT = 3 };

class Xr2Control : public VESSEL4 {
public:
    Xr2Control(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

    // The version of this interface.
    virtual int GetControlVersion() const = 0;
    // Starts a door swinging open (true) or shut; false for a door the vessel does not have.
    virtual bool CommandDoor(int door, bool open) = 0;
    // Seconds a full swing of the door takes; 0 for a door the vessel does not have.
    virtual double GetDoorSwingSeconds(int door) const = 0;
    // "Main", "RCS" or "SCRAM"; null past the last tank.
    virtual const char* GetTankName(int tank) const = 0;
    // The door's state (DoorState; -1 for a door the vessel does not have) and, when `position`
    // is not null, how far open it stands, 0 to 1.
    virtual int GetDoorState(int door, double* position) const = 0;
};

}  // namespace xr2
