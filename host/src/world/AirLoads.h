// Host-internal: the aerodynamic force and torque on a vessel in a frame, as the simulator
// computes them once a frame from the state at the frame's start: its airfoils, control surfaces
// and drag elements with angular damping, or without airfoils the drag of its cross sections
// (with the lift of a lift coefficient function) and a plain damping.
#pragma once

#include "host/src/world/World.h"

namespace host::detail {

struct AirLoads {
    VECTOR3 force{};   // vessel frame [N]
    VECTOR3 torque{};  // about its centre, vessel frame [N m]: F x r, as every torque
};

// The vessel's aerodynamic loads for a frame of DT seconds from its state now; none when it is
// landed, hangs from a parent or is outside the atmosphere. Keeps the frame's lift and drag for
// GetLift, GetDrag and their vectors.
AirLoads ComputeAirLoads(VesselRecord& v, double dt);

}  // namespace host::detail
