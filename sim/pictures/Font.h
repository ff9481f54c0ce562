// Text in a TrueType font at a fixed pixel size, measured and drawn onto a canvas by FreeType.
// Texts are byte strings as vessel modules draw them: each byte is one Latin-1 character.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sim/pictures/Canvas.h"
#include "sim/pictures/FreeTypeLibrary.h"

namespace sim {

// The font file the pictures use, found when the build was configured (DejaVu Sans).
const char* DefaultFontFile();

class Font {
public:
    // The font in `file` with an em of `pixels` pixels. Null with a message in `error` when the
    // file cannot be read as a font.
    static std::unique_ptr<Font> Open(const std::string& file, int pixels, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Pixels from the top of a line to the baseline, and from one line to the next.
    int Ascent() const { return ascent; }
    int LineHeight() const { return lineHeight; }

    // The advance of `text` in pixels.
    int Width(const std::string& text) const;

    // Draws `text` with the top left corner of its line at (x, y), as the host's sketchpad
    // places text. Parts outside the canvas are clipped.
    void Draw(Canvas& canvas, int x, int y, const std::string& text, Colour colour) const;

private:
    Font() = default;

    // Lays `text` out from the pen position `pen` (26.6 units), loading each glyph (rendered when
    // `render`) and handing it with its pen position to `each`. Returns the pen after the text.
    long Walk(const std::string& text, long pen, bool render,
              const std::function<void(FT_GlyphSlot, long)>& each) const;

    FreeTypeLibrary library;
    FT_Face face = nullptr;
    int ascent = 0;
    int lineHeight = 0;
};

}  // namespace sim
