/*
 * Holds the pixels as three bytes each in one row-major vector, and clips reading, blending and
 * filling to the picture. Renderers pass positions through ToPixelIndex before doing integer
 * arithmetic on them, then hand over single pixels with their coverage.
 */
#include "sim/pictures/Canvas.h"

#include <algorithm>

namespace sim {

namespace {

// Beyond any picture's side (Canvas sides are far smaller), with room for offsets of the same
// size on either side before an int overflows.
const double kFarOutside = 1 << 24;

}  // namespace

// Limits the position to 16777216 either way before the cast, since casting a double that an int
// cannot hold is undefined. The negated comparison also catches NaN. Values in between lose their
// fraction towards zero: 7.9 gives 7 and -0.5 gives 0.
int ToPixelIndex(double position) {
    if (!(position > -kFarOutside)) {
        return -static_cast<int>(kFarOutside);  // NaN too
    }
    return static_cast<int>(std::min(position, kFarOutside));
}

// The buffer is sized from the members, already raised to at least 1, and multiplied as size_t so
// that the product does not overflow an int.
Canvas::Canvas(int pictureWidth, int pictureHeight, Colour fill)
    : width(std::max(pictureWidth, 1)),
      height(std::max(pictureHeight, 1)),
      background(fill),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    FillRect(0, 0, width, height, fill);
}

// Outside the picture this is the fill given at construction, whatever has been drawn since.
Colour Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return background;
    }
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

void Canvas::Blend(int x, int y, Colour colour, int coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) {
        return;
    }
    const int a = std::min(coverage, 255);
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
    const std::uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) {
        // A weighted mean, with 127 added to round the division: 200 over 100 at coverage 64 gives
        // 32027 / 255 = 125. Coverage 255 gives exactly the source, and the result stays within a
        // byte.
        const int mixed = (source[i] * a + pixels[at + i] * (255 - a) + 127) / 255;
        pixels[at + i] = static_cast<std::uint8_t>(mixed);
    }
}

// The right and bottom edges come from the unclipped x and y, so a rectangle starting outside
// loses its hidden part: x = -5 with w = 20 fills columns 0 to 14. A zero or negative size fills
// nothing. x + w and y + h must fit in an int.
void Canvas::FillRect(int x, int y, int w, int h, Colour colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + w, width);
    const int bottom = std::min(y + h, height);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(width) + column) * 3;
            pixels[at] = colour.r;
            pixels[at + 1] = colour.g;
            pixels[at + 2] = colour.b;
        }
    }
}

}  // namespace sim
