// Host-internal: vessels on the ground. A landed vessel keeps its pose in its body's frame and
// turns with the body; a vessel in ground contact becomes landed once it has rested for 5 s; a
// landed state without a pose stands on its gear compressed under its weight.
#pragma once

#include "host/src/world/World.h"

namespace host::detail {

// How a body turns over a step: its orientation at the step's start and end, and its angular
// velocity (global frame), worked out once a step.
struct BodyTurn {
    const Body* body;
    MATRIX3 from, to;
    VECTOR3 spin;
};
BodyTurn TurnOf(const Body& body, double t0, double t1);

// A landed vessel moved with its body over the step TURN: its pose in the body's frame (taken at
// its first step landed, at the step's start) mapped through the body's pose at the step's end,
// its velocity the surface's there.
void CarryLanded(VesselRecord& v, const BodyTurn& turn);

// The landed test after a step of a vessel in contact (TOUCHING) at simulation time SIMT:
// started when it touches and no thruster fires (THRUSTING false), it compares the vessel's pose
// in its body's frame with the last one every frame at least 0.1 s after the test's start, and
// begins again when the vessel moved faster than the limits; past 5 s at rest the vessel is
// landed as it stands, booking the pad it rests on. Contact lost or thrust cancel it.
// POSE is the body's orientation at SIMT.
void CheckRest(VesselRecord& v, bool touching, bool thrusting, double simt, const MATRIX3& pose);

// Where a vessel of MASS kg stands landed without a pose at (lng, lat) with heading HDG: upright,
// then tilted onto its gear as its weight compresses it; its place over the body's centre.
void StandOnGear(const VesselRecord& v, double mass, double lng, double lat, double hdg,
                 MATRIX3& rot, VECTOR3& rel);

}  // namespace host::detail
