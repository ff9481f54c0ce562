// The lines the `vessels` and `state` commands print for one vessel:
// vessel INDEX NAME CLASS landed|flying parent=NAME|- mass=KG pos=X,Y,Z hdg=DEG alt=M
// state NAME landed|flying vel=E,U,N avel=X,Y,Z pitch=DEG bank=DEG airspeed=M/S dynp=PA
#pragma once

#include <string>

#include "host/Control.h"

namespace sim {

// `position` is the vessel's position in the frame the list is given in. Mass %g, position
// and altitude with 3 decimals (every digit of a value near the limits of a double; a value that
// is not finite, the difference of two such, reads "out-of-range"), heading in degrees from 0
// up to (not including) 360 with 2.
std::string FormatVesselLine(int index, const host::VesselInfo& info, const VECTOR3& position);

// How a vessel moves, as its interface reports it.
struct VesselMotion {
    bool landed;
    VECTOR3 groundVelocity;   // in its local horizon: east, up, north [m/s]
    VECTOR3 angularVelocity;  // about its own axes [rad/s]
    double pitch, bank;       // [rad]
    double airspeed;          // [m/s]
    double dynPressure;       // [Pa]
};

// Velocities, airspeed and dynamic pressure with 3 decimals, the angular velocity with 5, pitch
// and bank in degrees with 2.
std::string FormatStateLine(const std::string& name, const VesselMotion& motion);

}  // namespace sim
