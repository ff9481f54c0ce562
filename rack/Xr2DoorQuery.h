// The XR-2 as the rack reaches it: its vessel (the tanks) and its door-state query. The XR-2's
// vessel object derives from VESSEL4 and declares its control operations after the host's vessel
// callbacks; the rack calls only the door-state query, the fifth of them. Only the order of the
// virtual operations matters for a call across the two modules, so the four before it stand as
// placeholders the rack never calls. No destructor is declared: it would take a place in that
// order, and the rack never deletes the XR-2.
#pragma once

#include "Orbitersdk.h"

const int XR2_DOOR_PAYLOAD_BAY = 14;
const int XR2_DOOR_OPEN = 1;  // the door-state answer for open; every other one counts as closed

class Xr2DoorQuery : public VESSEL4 {
public:
    Xr2DoorQuery(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

    virtual void Xr2Reserved1() = 0;
    virtual void Xr2Reserved2() = 0;
    virtual void Xr2Reserved3() = 0;
    virtual void Xr2Reserved4() = 0;
    // The state of door `door`; when `position` is not null, how far open it is (0 to 1).
    virtual int GetDoorState(int door, double* position) const = 0;
};
