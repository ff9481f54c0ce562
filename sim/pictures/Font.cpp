/*
 * Opens a font face at one pixel size, then measures and draws byte strings with it. Width and
 * Draw both go through Walk, so they share the same kerning and advances. Pen positions stay in
 * FreeType's 1/64 pixel units and are rounded only when pixels are needed. The face has a single
 * glyph slot that Walk refills for each byte, so a glyph must be used before the next is loaded.
 */
#include "sim/pictures/Font.h"

#include <functional>

namespace sim {

namespace {

// FreeType measures in 26.6 fixed point: 64 units a pixel.
const long kUnitsPerPixel = 64;

// Adds half a pixel before dividing: 95 units give 1 pixel, 96 give 2.
long RoundToPixels(long units) {
    return (units + kUnitsPerPixel / 2) / kUnitsPerPixel;
}

// Going through unsigned char keeps a byte such as 0xE9 at 233 instead of a negative value widened
// to a huge code. Latin-1 codes equal the first 256 of Unicode.
FT_ULong CharacterOf(char byte) {
    return static_cast<unsigned char>(byte);
}

}  // namespace

const char* DefaultFontFile() {
    return QERN_FONT_FILE;
}

// The half-built font is owned from the start, so the early returns release whatever was opened so
// far through the destructor.
std::unique_ptr<Font> Font::Open(const std::string& file, int pixels, std::string& error) {
    std::unique_ptr<Font> font(new Font());
    if (font->library.Get() == nullptr) {
        error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(font->library.Get(), file.c_str(), 0, &font->face) != 0) {
        // Keeps the destructor from releasing a face that was never opened.
        font->face = nullptr;
        error = "cannot read the font \"" + file + "\"";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(font->face) ||
        FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(pixels)) != 0) {
        error = "cannot use the font \"" + file + "\" at " + std::to_string(pixels) + " pixels";
        return nullptr;
    }
    // Read only after the pixel size is set, as these metrics belong to the chosen size.
    const FT_Size_Metrics& metrics = font->face->size->metrics;
    font->ascent = static_cast<int>(RoundToPixels(metrics.ascender));
    font->lineHeight = static_cast<int>(RoundToPixels(metrics.height));
    return font;
}

// This body runs before the members are destroyed, so the face is released while its library still
// exists.
Font::~Font() {
    if (face != nullptr) {
        FT_Done_Face(face);
    }
}

long Font::Walk(const std::string& text, long pen, bool render,
                const std::function<void(FT_GlyphSlot, long)>& each) const {
    FT_UInt previous = 0;
    for (char byte : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, CharacterOf(byte));
        // Glyph 0 stands for both the start of the text and a character the font lacks; neither is
        // kerned with what follows.
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning = {0, 0};
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
            pen += kerning.x;
        }
        previous = glyph;
        if (FT_Load_Glyph(face, glyph, render ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0) {
            // A glyph that fails to load is neither drawn nor advanced over, and the rest of the
            // text goes on.
            continue;
        }
        // Width passes no callback, which leaves `each` empty.
        if (each) {
            each(face->glyph, pen);
        }
        pen += face->glyph->advance.x;
    }
    return pen;
}

int Font::Width(const std::string& text) const {
    // Rounds once, over the whole text, so that rounding errors do not add up per character.
    return static_cast<int>(RoundToPixels(Walk(text, 0, false, nullptr)));
}

void Font::Draw(Canvas& canvas, int x, int y, const std::string& text, Colour colour) const {
    // Module coordinates may be anything an int holds: glyph positions are kept in long and
    // only pixels on the canvas reach it.
    if (y >= canvas.Height() || static_cast<long>(y) + lineHeight < 0 || x >= canvas.Width()) {
        return;
    }
    const long baseline = static_cast<long>(y) + ascent;
    Walk(text, static_cast<long>(x) * kUnitsPerPixel, true, [&](FT_GlyphSlot slot, long pen) {
        const FT_Bitmap& bitmap = slot->bitmap;
        const long left = RoundToPixels(pen) + slot->bitmap_left;
        // bitmap_top counts upwards from the baseline while y grows downwards, hence the
        // subtraction: y = 100, ascent 12 and bitmap_top 9 put the first row at 103.
        const long top = baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // Rows lie `pitch` bytes apart, which may differ from the bitmap's width.
            const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const long px = left + column;
                const long py = top + row;
                if (px >= 0 && py >= 0 && px < canvas.Width() && py < canvas.Height()) {
                    // FreeType's normal rendering gives one grey byte a pixel, 0 to 255, which is
                    // the coverage Blend takes.
                    canvas.Blend(static_cast<int>(px), static_cast<int>(py), colour, line[column]);
                }
            }
        }
    });
}

}  // namespace sim
