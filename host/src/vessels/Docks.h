// Host-internal: the docks a class file lists.
#pragma once

#include <string>
#include <vector>

#include "world/World.h"

namespace host::detail {

// Lines "x y z  dx dy dz  rx ry rz" of the class file's BEGIN_DOCKLIST block, one dock each,
// after the module's own docks; a malformed line is logged and skipped.
void CreateClassDocks(VesselRecord& v, const std::vector<std::string>& lines,
                      const std::string& path);

}  // namespace host::detail
