// Host-internal: the celestial bodies of the world, the three built in or those a tree's system
// file lists, as static spheres.
#pragma once

#include <string>

#include "host/src/world/World.h"

namespace host::detail {

// The system the world holds when a tree names none: Earth, the Moon and Mars.
extern const char* const kBuiltInSystem;

// Makes the built-in bodies the world's (the world starts with them; Reset goes back to them).
void UseBuiltInBodies(World& w);

// Makes the bodies of the tree's Config/<system>.cfg the world's: its Star1, Star2, ..., Planet1,
// Planet2, ... and each planet's <planet>:Moon1, ... items in that order, each body sized by its
// own Config/<body>.cfg (Size, the mean radius in m, and Mass in kg, GM being GGRAV times it).
// A body whose file lacks either is logged and left out. The same file says how the body turns
// (SidRotPeriod in s, SidRotOffset, Obliquity and LAN in radians; without a period it never
// turns) and its air (AtmPressure0 and AtmDensity0, with AtmAltLimit, AtmGasConstant and
// AtmGamma; Earth has its layered model whatever the file says). Without the system file, or when
// it lists no body that can be made, the built-in bodies serve (the second with a log line).
void UseSystem(const std::string& system);

Body* FindBody(OBJHANDLE h);
Body* FindBodyByName(const std::string& name);

// The body at the global origin: Earth when the world holds it, else the first planet listed.
// New vessels start on it.
Body* CentralBody();

// How a body turns. Its planet-local frame is left-handed with +y its north axis, a surface
// point at longitude lng, latitude lat being r (cos lat cos lng, sin lat, cos lat sin lng); the
// body turns about that axis by 2 pi / SidRotPeriod, starting from SidRotOffset at MJD 51544.5.
// Bodies stay where the tree puts them: their own velocity is zero.

// The body's orientation at the world's simulation time SIMT: global = R local + body position.
MATRIX3 BodyRotation(const Body& body, double simt);

// The tilt of its north axis against the ecliptic, without its turning about that axis.
MATRIX3 EclipticTilt(const Body& body);

// Its orientation now: at the world's simulation time, or at the end of a step whose motion is
// done.
MATRIX3 BodyRotationNow(const Body& body);

// Its angular velocity in the global frame [rad/s], in the vessels' own convention: a surface
// point at r from the centre moves with r x w (crossp), eastward.
VECTOR3 BodyAngularVelocity(const Body& body);

// The global velocity of the surface-fixed point at relPos (global axes) from the body's centre.
VECTOR3 SurfaceVelocity(const Body& body, const VECTOR3& relPos);

}  // namespace host::detail
