// Host-internal: the celestial bodies of the world, the three built in or those a tree's system
// file lists, as static spheres.
#pragma once

#include <string>

#include "world/World.h"

namespace host::detail {

// The system the world holds when a tree names none: Earth, the Moon and Mars.
extern const char* const kBuiltInSystem;

// Makes the built-in bodies the world's (the world starts with them; Reset goes back to them).
void UseBuiltInBodies(World& w);

// Makes the bodies of the tree's Config/<system>.cfg the world's: its Star1, Star2, ..., Planet1,
// Planet2, ... and each planet's <planet>:Moon1, ... items in that order, each body sized by its
// own Config/<body>.cfg (Size, the mean radius in m, and Mass in kg). A body whose file lacks
// either is logged and left out. Without the system file, or when it lists no body that can be
// made, the built-in bodies serve (the second with a log line).
void UseSystem(const std::string& system);

Body* FindBody(OBJHANDLE h);
Body* FindBodyByName(const std::string& name);

// The body at the global origin: Earth when the world holds it, else the first planet listed.
// New vessels start on it.
Body* CentralBody();

}  // namespace host::detail
