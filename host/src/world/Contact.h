// Host-internal: ground contact as the simulator computes it. Every touchdown point is a spring
// and damper pressing along the local vertical, with friction along and across the gear.
#pragma once

#include "host/src/world/Integrator.h"
#include "host/src/world/World.h"

namespace host::detail {

// Force and torque of the ground on a vessel, in its own frame, about its centre.
struct ContactLoad {
    VECTOR3 force{};
    VECTOR3 torque{};
};

// What the ground does to vessel V (its touchdown points, moments of inertia and body) in the
// state S with MASS kg, the centre moving at GROUNDVEL over the surface (global), in a stage of
// STAGESTEP seconds: the springs and dampers of every point below the surface, their friction
// (held to what stops the centre's motion within the stage), and the torque, held to a turn of
// 10 degrees in the stage. BRAKES, when given, are the brake levels of points 1 and 2 (left and
// right gear), which raise their friction along the gear from mu_lng toward mu. False, and no
// load, when no point is below the surface.
bool ContactLoads(const VesselRecord& v, const RigidState& s, const VECTOR3& groundVel, double mass,
                  double stageStep, ContactLoad& load, const double* brakes = nullptr);

// The substeps a frame of DT seconds in contact takes for a vessel of MASS kg: the simulator's
// 10, or more where its touchdown points' springs and dampers would make 10 unstable.
int ContactSubsteps(const VesselRecord& v, double mass, double dt, int substeps);

// Whether any of V's touchdown points lies below its body's surface in the state S.
bool AnyPointBelow(const VesselRecord& v, const RigidState& s);

// Whether V's touchdown points may reach the surface from POS: its centre is within the reach of
// its farthest point of the surface (worked out again once its points change).
bool NearGround(VesselRecord& v, const VECTOR3& pos);

// Whether any touchdown point lies below the horizon plane at the vessel's place: the landed
// test's contact check.
bool BelowHorizon(const VesselRecord& v);

// How a vessel of MASS kg stands on its first three touchdown points (its gear) under its weight
// on its body: each point compressed by its share of the weight, the vessel's up axis TILT (own
// frame) the compressed gear's normal, and its centre HEIGHT above the surface. False for a
// vessel with fewer than three points or gear that cannot carry the weight.
bool GearStance(const VesselRecord& v, double mass, VECTOR3& tilt, double& height);

}  // namespace host::detail
