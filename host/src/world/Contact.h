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

// The most touchdown points the loads take.
constexpr int kMostPoints = 64;

// What the ground's loads on a vessel take from it that holds through a frame: its touchdown
// points and body, the body's turn, the brakes, and what its mass and the stage step make of the
// friction's and the torque's limits.
struct ContactFrame {
    const TOUCHDOWNVTX* points = nullptr;
    int count = 0;                // 0: no loads (fewer than three points)
    double reach2[kMostPoints];   // each point's distance from the centre, squared
    double muAlong[kMostPoints];  // each point's friction along the gear, with its brake
    VECTOR3 centre{};             // the body's centre
    double radius = 0, radius2 = 0, perDiameter = 0;  // R, R^2, 1 / 2R
    // A point whose squared distance from the centre exceeds R^2 by at most MAYBEBELOW may lie
    // below; within a depth of SHALLOW the depth's series gives it to the rounding.
    double mayBeBelow = 0, shallow = 0;
    VECTOR3 spin{};            // the body's angular velocity, global [rad/s]
    VECTOR3 forward{};         // from the midpoint of points 1 and 2 toward point 0, own frame
    double stopping = 0;       // mass over stage step: the friction's limit per m/s [kg/s]
    VECTOR3 turnPerTorque{};   // the angular acceleration a torque gives about each axis
    double mostTurnRate2 = 0;  // the angular acceleration that turns 10 degrees in a stage, squared
};

// The frame's part of the ground's loads on vessel V of MASS kg (above 0) whose body turns at
// BODYSPIN, in stages of STAGESTEP seconds. BRAKES, when given, are the brake levels of points 1
// and 2 (left and right gear), which raise their friction along the gear from mu_lng toward mu.
ContactFrame PrepareContact(const VesselRecord& v, const VECTOR3& bodySpin, double mass,
                            double stageStep, const double* brakes = nullptr);

// What the ground does to the vessel of F in the state S: the springs and dampers of every point
// below the surface, their friction (held to what stops the centre's motion over the turning
// surface within the stage), and the torque, held to a turn of 10 degrees in the stage. False,
// and no load, when no point is below the surface.
bool ContactLoads(const ContactFrame& f, const RigidState& s, ContactLoad& load);

// The substeps a frame of DT seconds in contact takes for a vessel of MASS kg in the state S, one
// body about CENTRE (its own frame: the centre of mass of its structure) with moments of inertia
// PMI: the simulator's SUBSTEPS (10), or more where its touchdown points' springs and dampers,
// pressing along the local vertical, would make that many unstable for the top level's method.
int ContactSubsteps(const VesselRecord& v, const RigidState& s, const VECTOR3& centre,
                    const VECTOR3& pmi, double mass, double dt, int substeps);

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
