/*
 * Turns the failure results of the font loader and the PNG writer into CommandError carrying their
 * message, so callers need not test a result.
 */
#include "sim/pictures/PictureOutput.h"

#include "sim/pictures/PngFile.h"
#include "sim/script/Command.h"
#include "sim/script/CommandOptions.h"

namespace sim {

std::unique_ptr<Font> LoadPictureFont(int pixels) {
    std::string error;
    std::unique_ptr<Font> font = Font::Open(DefaultFontFile(), pixels, error);
    if (!font) {
        throw CommandError(error);
    }
    return font;
}

void SavePicture(const Options& options, const std::string& file, const Canvas& canvas) {
    std::string error;
    // The path is resolved first, so a failure message names the resolved one.
    if (!WritePng(canvas, UserPath(options, file), error)) {
        throw CommandError(error);
    }
}

}  // namespace sim
