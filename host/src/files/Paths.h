// Host-internal: paths found as on Windows, where the simulator's users make their trees.
#pragma once

#include <string>

namespace host::detail {

// The file or folder the path GIVEN stands for on this disk: backslashes are folder separators, and
// a part of the path that does not exist as spelled is found in another case when the folder holds
// one (the first such name in sorted order when it holds several). The parts from the first one
// that exists in no case on stay as given, so that a file about to be written keeps its spelling.
std::string FindPath(const std::string& given);

// True when the path, found as FindPath finds it, is an existing regular file.
bool IsFile(const std::string& path);

}  // namespace host::detail
