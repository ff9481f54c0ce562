// What the picture commands share: the font and writing the picture where the user named it.
#pragma once

#include <memory>
#include <string>

#include "sim/pictures/Canvas.h"
#include "sim/pictures/Font.h"
#include "sim/script/CommandLine.h"

namespace sim {

// The pictures' font at `pixels`. Throws CommandError when it cannot be read.
std::unique_ptr<Font> LoadPictureFont(int pixels);

// Writes `canvas` as a PNG to `file`, a relative path taken from the runner's starting folder.
// Throws CommandError when the file cannot be written.
void SavePicture(const Options& options, const std::string& file, const Canvas& canvas);

}  // namespace sim
