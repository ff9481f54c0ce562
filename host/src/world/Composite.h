// Host-internal: a docked structure as the one rigid body the simulator moves: its parts' masses
// added, its centre of mass, its moments of inertia made of each part's, and the motion two
// structures share once docked or keep once parted.
#pragma once

#include "host/src/vessels/VesselParts.h"

namespace host::detail {

// A structure as one body, along the axes of the vessel that leads it.
struct Composite {
    double mass = 0;   // [kg]
    VECTOR3 centre{};  // its centre of mass in the leader's frame [m]
    VECTOR3 pmi{};     // per unit mass about the centre, along the leader's axes [m^2]
};

// Whether a structure of MASS kg has a centre of mass and shares momentum: a mass above zero
// and finite (a module may set any mass, infinite or not a number).
bool Weighable(double mass);

// Whether vessels are docked behind v.
bool LeadsFollowers(const VesselRecord& v);

// The structure led by LEADER (every vessel docked behind it, and behind those) as one body, as
// the simulator makes it: each part's moments of inertia stand for six masses of a sixth of its
// mass at +-sqrt(1.5 |-Ix + Iy + Iz|) on its x axis (and likewise on y and z), and only the
// diagonal of the whole is kept. Each vessel counts with its mass at the frame's start (before
// its burn) when FRAME, its present mass otherwise. A vessel that leads nothing is its own centre
// and moments.
Composite CompositeOf(const VesselRecord& leader, bool frame);

// The velocity [m/s, global] of the point at LOCAL in v's frame, v moving at VEL and turning at
// OMEGA about its own axes: vel + R (local x omega).
VECTOR3 PointVelocity(const VesselRecord& v, const VECTOR3& vel, const VECTOR3& local,
                      const VECTOR3& omega);

// A free structure's motion as a whole: what docking conserves.
struct StructureMotion {
    double mass = 0;   // [kg]
    VECTOR3 centre{};  // its centre of mass, in the frame of the member it was taken through
    VECTOR3 vel{};     // of its centre of mass, global [m/s]
    VECTOR3 spin{};    // its angular momentum about its centre of mass, global [kg m^2/s]
};

// The motion of the whole dock structure MEMBER is part of, at present masses.
StructureMotion MotionOf(const VesselRecord& member);

// Sets the free structure led by LEADER, just made of two structures that moved as A (taken
// through member AT_A) and B (through AT_B), moving with the momentum and angular momentum of
// both about its centre of mass, and places its followers.
void JoinMotions(VesselRecord& leader, const VesselRecord& atA, const StructureMotion& a,
                 const VesselRecord& atB, const StructureMotion& b);

}  // namespace host::detail
