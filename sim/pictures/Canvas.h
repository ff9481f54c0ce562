// A picture in memory: 8-bit RGB pixels, row by row from the top left, with blending of partly
// covered pixels (what the font and shape renderers hand over).
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

inline bool operator==(Colour a, Colour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A pixel position held as an int: one far outside any picture (or no number at all) becomes
// one that is still outside, well within what an int holds, so that offsets added to it cannot
// overflow.
int ToPixelIndex(double position);

class Canvas {
public:
    // A picture of pictureWidth x pictureHeight pixels (each at least 1) filled with `fill`.
    Canvas(int pictureWidth, int pictureHeight, Colour fill);

    int Width() const { return width; }
    int Height() const { return height; }

    // The pixel at (x, y); the background colour outside the picture.
    Colour At(int x, int y) const;

    // Mixes `colour` into the pixel at (x, y) by `coverage` (0 none, 255 full); pixels outside
    // the picture are left alone.
    void Blend(int x, int y, Colour colour, int coverage);

    // Fills the rectangle of w x h pixels from (x, y), clipped to the picture.
    void FillRect(int x, int y, int w, int h, Colour colour);

    // Three bytes (r, g, b) a pixel, rows from the top, no padding.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }

private:
    int width;
    int height;
    Colour background;
    std::vector<std::uint8_t> pixels;
};

}  // namespace sim
