// Host-internal: the aerodynamic force and torque on a vessel in a frame, as the simulator
// computes them once a frame from the state at the frame's start: its airfoils, control surfaces
// and drag elements with angular damping, or without airfoils the drag of its cross sections
// (with the lift of a lift coefficient function) and a plain damping.
//
// What a module hands the air may not be a number (a coefficient function answering NaN or inf,
// a drag element's level, a control level, an area): the load it gives is then left out of the
// frame and the vessel flies on under the others, its state untouched; the log says so once for
// each vessel and source, not every frame.
#pragma once

#include <string>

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

// Where a load of the air comes from, for the log line that calls it not finite.
enum class AirSource : unsigned {
    Airfoil = 1u << 0,
    ControlSurface = 1u << 1,
    DragElement = 1u << 2,
    LiftFunction = 1u << 3,
    CrossSections = 1u << 4,
    Damping = 1u << 5,
    ControlLevel = 1u << 6,
    Sum = 1u << 7,
};

// Writes "Host: vessel NAME: " and what DESCRIBE answers to the log the first time v's SOURCE
// gives a value that is not finite, and nothing after that (DESCRIBE is not called then).
template <typename Describe>
void SayNotFiniteOnce(VesselRecord& v, AirSource source, Describe&& describe);

// Whether v's SOURCE is called not finite for the first time, now marked as said.
bool FirstNotFinite(VesselRecord& v, AirSource source);
void WriteNotFinite(const VesselRecord& v, const std::string& what);

template <typename Describe>
void SayNotFiniteOnce(VesselRecord& v, AirSource source, Describe&& describe) {
    if (FirstNotFinite(v, source)) {
        WriteNotFinite(v, describe());
    }
}

}  // namespace host::detail
