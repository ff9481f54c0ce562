// Writes a canvas as a PNG file (8-bit RGB) through libpng.
#pragma once

#include <string>

#include "pictures/Canvas.h"

namespace sim {

// Writes `canvas` to `path`, replacing a file already there only once the new one is complete.
// False with a message in `error` when the file cannot be written (a missing folder, no right).
bool WritePng(const Canvas& canvas, const std::string& path, std::string& error);

}  // namespace sim
