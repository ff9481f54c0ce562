// Host-internal: surface bases and their landing pads, read from the base files of a body.
#pragma once

#include <string>

#include "host/src/world/World.h"

namespace host::detail {

// A vessel that comes to rest within this distance of a pad's centre stands on that pad.
constexpr double kPadRadius = 40.0;  // [m]

// The base called NAME on BODY: the file in Config/<body>/Base/ whose Name item (or, without
// one, whose file name) is NAME in any case. The body's base files are read the first time one
// of its bases is asked for, and kept until Reset. Null when the body has no such base.
Base* FindBaseByName(Body& body, const std::string& name);

// The base behind a handle; null for anything else.
Base* FindBase(OBJHANDLE h);

// The pad of a base of BODY within kPadRadius of the surface point (lng, lat), the nearest when
// several are; false when there is none.
bool FindPadAt(Body& body, double lng, double lat, Base*& base, int& pad);

}  // namespace host::detail
