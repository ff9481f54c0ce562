// Anti-aliased lines, outlines and filled shapes on a canvas. FreeType's stroker turns paths into
// outlines and its outline renderer rasterises them, so no rasteriser of our own is involved.
#pragma once

#include <vector>

#include "sim/pictures/Canvas.h"
#include "sim/pictures/FreeTypeLibrary.h"

namespace sim {

struct PixelPoint {
    double x = 0;  // pixels from the left
    double y = 0;  // pixels from the top
};

// Every shape is clipped to the picture before it is drawn, so that any part of it may lie
// anywhere, however far outside: only what can show costs anything. Points that are no number
// are left out, with the lines that reach them.
class Shapes {
public:
    explicit Shapes(Canvas& target);

    // The polygon's inside, by the non-zero winding rule.
    void Fill(const std::vector<PixelPoint>& polygon, Colour colour);

    // A line `width` pixels wide along the path, with round ends and joins; `closed` joins the
    // last point back to the first.
    void Stroke(const std::vector<PixelPoint>& path, bool closed, double width, Colour colour);

    // The same, drawn in dashes of `dash` pixels with gaps of the same length.
    void Dashed(const std::vector<PixelPoint>& path, bool closed, double width, double dash,
                Colour colour);

    // A circle's outline and a filled disc.
    void Circle(PixelPoint centre, double radius, double width, Colour colour);
    void Disc(PixelPoint centre, double radius, Colour colour);

private:
    // Fill and Stroke of shapes that lie within the picture's clip area.
    void FillInside(const std::vector<PixelPoint>& polygon, Colour colour);
    void StrokeInside(const std::vector<PixelPoint>& path, bool closed, double width,
                      Colour colour);
    void Render(FT_Outline& outline, Colour colour);

    Canvas& canvas;
    FreeTypeLibrary library;
};

// The corners of a regular polygon close to a circle, for Fill and Stroke.
std::vector<PixelPoint> CirclePath(PixelPoint centre, double radius);

}  // namespace sim
