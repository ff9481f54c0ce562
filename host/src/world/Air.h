// Host-internal: the air a vessel flies in. The air turns with its body (no wind), so a vessel's
// airspeed is its velocity against the surface below it.
#pragma once

#include "host/src/world/World.h"

namespace host::detail {

struct AirState {
    double pressure = 0, density = 0, temperature = 0;  // [Pa], [kg/m^3], [K]; 0 outside
    VECTOR3 airspeed{};      // the vessel's velocity against the air, in its own frame [m/s]
    double speed = 0;        // its length
    double dynPressure = 0;  // 1/2 rho v^2 [Pa]
    double mach = 0;         // 0 outside the atmosphere
    double aoa = 0;          // atan2(-vy, vz)
    double slip = 0;         // atan2(-vx, vz)
};

// The vessel's velocity against the surface below it, global axes [m/s].
VECTOR3 GroundVelocity(const VesselRecord& v);

// Whether the vessel is within its body's atmosphere.
bool InAtmosphere(const VesselRecord& v);

// The velocity against the surface in the axes of FRAME (a REFFRAME), for the interface call
// CALL made on V: false with a zero vector for a null V, and with a log line for an unknown frame.
bool GroundVelocityIn(const VesselRecord* v, int frame, VECTOR3& out, const char* call);

// The air around the vessel as it stands now.
AirState AirStateOf(const VesselRecord& v);

// The pressure around the vessel [Pa], for its thrusters' pressure factor.
double AmbientPressure(const VesselRecord& v);

}  // namespace host::detail
