// Host-internal: a vessel's state from the elements of its orbit (a scenario's ELEMENTS line).
#pragma once

#include "Orbitersdk.h"

namespace host::detail {

struct OrbitElements {
    double a;       // semi-major axis [m]
    double e;       // eccentricity, 0 to below 1
    double i;       // inclination [rad]
    double theta;   // longitude of the ascending node [rad]
    double omegab;  // longitude of periapsis [rad]
    double L;       // mean longitude at the epoch [rad]
    double mjd;     // epoch [MJD]
};

// Position and velocity relative to the body (gravitational parameter GM) at the date MJD, in
// the global frame (y up: the elements' reference plane is x-z).
void OrbitState(const OrbitElements& el, double gm, double mjd, VECTOR3& pos, VECTOR3& vel);

}  // namespace host::detail
