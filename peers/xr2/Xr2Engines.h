// The XR-2's tanks and engines, as its module makes them in clbkSetClassCaps: the three tanks in
// index order (main, RCS, SCRAM: the order a rack drains into), the main, retro and hover
// engines on the main tank, the attitude jets on the RCS tank in the twelve attitude groups, and
// the SCRAM engines on the SCRAM tank in a group of the vessel's own.
#pragma once

#include "Orbitersdk.h"
#include "peers/xr2/Xr2Control.h"

namespace xr2 {

struct Engines {
    PROPELLANT_HANDLE tanks[TANK_COUNT] = {};
    THGROUP_HANDLE scram = nullptr;  // no standard group: the XR-2's own keys drive it
};

// "Main", "RCS" or "SCRAM"; null past the last tank.
const char* TankName(int tank);

// Creates the tanks and engines on `vessel`, which has none yet.
Engines CreateEngines(VESSEL& vessel);

}  // namespace xr2
