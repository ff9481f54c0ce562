// Host-internal: surface bases and their landing pads, read from the base files of a body.
#pragma once

#include <string>

#include "world/World.h"

namespace host::detail {

// The base called NAME on BODY: the file in Config/<body>/Base/ whose Name item (or, without
// one, whose file name) is NAME in any case, read the first time it is asked for. Null when the
// body has no such base file.
Base* FindBaseByName(Body& body, const std::string& name);

// The base behind a handle; null for anything else.
Base* FindBase(OBJHANDLE h);

}  // namespace host::detail
