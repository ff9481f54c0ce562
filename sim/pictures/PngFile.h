// Writes a canvas as a PNG file (8-bit RGB) through libpng.
#pragma once

#include <string>

#include "sim/pictures/Canvas.h"

namespace sim {

// Writes `canvas` to `path` as scenarios are saved (QERN::platform::WriteFileWhole): a file already
// there is replaced only once the new one is complete and keeps its mode; a target that is no
// regular file is refused. False with a message naming the path and the reason in `error` when
// the file cannot be written (a missing folder, no right, a device).
bool WritePng(const Canvas& canvas, const std::string& path, std::string& error);

}  // namespace sim
