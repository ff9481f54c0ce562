/*
 * Paints a scene seen from above onto a square canvas and writes its captions. DrawMapPicture
 * limits the span, builds the view and drives a MapPainter through the layers: grid lines, release
 * grid, links, vessels, then the two text bands. Nothing is sorted later, so the order of those
 * calls decides what covers what. Ground positions in metres pass through the one MapView to
 * become pixels, while sizes of marks and gaps are mostly given in pixels and do not grow with the
 * zoom.
 */
#include "sim/pictures/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "api/grid/ReleaseGridLayout.h"
#include "sim/pictures/Shapes.h"
#include "sim/pictures/SlotNumbers.h"

namespace sim {

const int kMapPictureSide = 1024;
const int kMapFontPixels = 13;

const Colour kMapBackground = {14, 22, 32};
const Colour kMapFocusColour = {255, 214, 64};
const Colour kMapLandedColour = {80, 200, 255};
const Colour kMapFlyingColour = {255, 140, 60};
const Colour kMapAttachedColour = {230, 110, 230};
const Colour kMapGridColour = {90, 230, 110};

namespace {

const Colour kGridLineColour = {32, 46, 62};
const Colour kAxisColour = {52, 70, 92};
const Colour kTextColour = {220, 228, 236};
const Colour kBandColour = {6, 10, 16};
const Colour kPointColour = {235, 235, 235};

const double kOutlineWidth = 2.0;     // [px]
const double kThinWidth = 1.0;        // [px]
const double kCentreDot = 2.5;        // [px]
const double kPointMark = 3.0;        // half the side of a child-side point's square [px]
const double kSlotMark = 5.0;         // the chosen slot's [px]
const double kGridCross = 0.3;        // half the width of a release grid point's cross [m]
const double kGridAreaMargin = 0.75;  // around the outer grid points: half their spacing [m]
const int kTextGap = 4;               // between a mark and its label [px]
const double kRoomForNumber = 24;     // between grid points that a point's number needs [px]

// %g drops needless zeros, so steps read "0.5 m" or "50 m".
std::string Metres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g m", value);
    return text;
}

// Draws lines through `shapes` and text through `font`, both onto the same canvas. It keeps
// references to the canvas, view and font, so these must outlive it.
class MapPainter {
public:
    MapPainter(Canvas& target, const MapView& mapView, const Font& labelFont)
        : canvas(target), shapes(target), view(mapView), font(labelFont) {}

    // `step` must be above 0. Lines are computed as i * step, not by adding up, so they do not
    // drift and i == 0 falls exactly on the axis. With half span 100 and step 20, span is 150 and
    // i runs from -7 to 7, giving lines from -140 to 140 m.
    void GridLines(double step) {
        const double span = view.HalfSpan() * 1.5;  // beyond the square, to the picture's edges
        for (int i = -static_cast<int>(span / step); i * step <= span; ++i) {
            const Colour colour = i == 0 ? kAxisColour : kGridLineColour;
            Line({i * step, -span}, {i * step, span}, kThinWidth, colour);
            Line({-span, i * step}, {span, i * step}, kThinWidth, colour);
        }
    }

    void ReleaseGrid(const MapScene& scene) {
        // The bounds below start from the first point, so there must be one.
        if (scene.releaseGrid.empty()) {
            return;
        }
        // Decided once for the whole grid from the spacing in pixels, so either all points are
        // numbered or none is.
        const bool numbered =
            QERN::internal::kReleaseGridSpacing * view.UnitsPerMetre() >= kRoomForNumber;
        // Starting from a real point and not from 0 keeps a grid that lies away from the origin
        // from having its frame stretched to it.
        double left = scene.releaseGrid.front().x, right = left;
        double back = scene.releaseGrid.front().z, front = back;
        for (size_t i = 0; i < scene.releaseGrid.size(); ++i) {
            const GroundPoint p = scene.releaseGrid[i];
            Line({p.x - kGridCross, p.z}, {p.x + kGridCross, p.z}, kOutlineWidth, kMapGridColour);
            Line({p.x, p.z - kGridCross}, {p.x, p.z + kGridCross}, kOutlineWidth, kMapGridColour);
            // Numbers in the order the points are tried, where there is room between them.
            if (numbered) {
                const OutputPoint at = view.Where(p);
                font.Draw(canvas, ToPixelIndex(at.x) + kTextGap, ToPixelIndex(at.y),
                          std::to_string(i + 1), kMapGridColour);
            }
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            back = std::min(back, p.z);
            front = std::max(front, p.z);
        }
        // Widens the frame on all four sides, so that even a single point or row gets an area: x
        // from 3 to 6 becomes 2.25 to 6.75.
        left -= kGridAreaMargin;
        right += kGridAreaMargin;
        back -= kGridAreaMargin;
        front += kGridAreaMargin;
        // The corners are given in order around the rectangle; another order would make the closed
        // outline cross itself.
        shapes.Dashed({Pixel({left, back}), Pixel({right, back}), Pixel({right, front}),
                       Pixel({left, front})},
                      true, kThinWidth, 6, kMapGridColour);
    }

    // The circle uses DrawnSize and not the raw size, as the terminal map does, and the heading
    // line is scaled by the same value, so a forward vector of length 1 ends on the circle.
    void Vessel(const MapVessel& vessel, const MapScene& scene) {
        const Colour colour = ColourOf(vessel);
        const OutputPoint centre = view.Where(vessel.centre);
        const double size = DrawnSize(vessel.size, view.HalfSpan());
        const double radius = size * view.UnitsPerMetre();
        shapes.Circle(Pixel(vessel.centre), radius, kOutlineWidth, colour);
        shapes.Disc(Pixel(vessel.centre), kCentreDot, colour);
        // A zero forward vector means there is no heading to show, so the line is left out.
        if (vessel.forward.x != 0 || vessel.forward.z != 0) {
            Line(vessel.centre,
                 {vessel.centre.x + vessel.forward.x * size,
                  vessel.centre.z + vessel.forward.z * size},
                 kOutlineWidth, colour);
        }
        for (size_t i = 0; i < vessel.childPoints.size(); ++i) {
            ChildPoint(vessel, static_cast<int>(i), scene);
        }
        // The label sits off the outline's upper right, clear of the heading line of a vessel
        // facing forward.
        const double off = radius * std::sqrt(0.5);
        // `off` is the circle's 45 degree point, about 0.707 of the radius: 28 pixels right and up
        // for a radius of 40. The position is made a bounded int before the gap is added, so the
        // sum cannot overflow.
        const int x = ToPixelIndex(centre.x + off) + kTextGap;
        // Draw takes the top of the text line, so it is raised by one line height to end level
        // with that point.
        const int y = ToPixelIndex(centre.y - off) - font.LineHeight();
        font.Draw(canvas, x, y, MapLabel(vessel), colour);
    }

    // Finds the parent by name and draws from the point the child occupies to the child's centre.
    // The index is checked at both ends before it is used, so a negative or too large one draws
    // nothing, as does a parent that is not in the scene.
    void Link(const MapVessel& child, const MapScene& scene) {
        for (const MapVessel& parent : scene.vessels) {
            if (parent.name == child.parent && child.parentPoint >= 0 &&
                child.parentPoint < static_cast<int>(parent.childPoints.size())) {
                Line(parent.childPoints[child.parentPoint], child.centre, kOutlineWidth,
                     kMapAttachedColour);
            }
        }
    }

    void Band(int y, int height) { canvas.FillRect(0, y, canvas.Width(), height, kBandColour); }

    void Text(int x, int y, const std::string& text) { font.Draw(canvas, x, y, text, kTextColour); }

private:
    PixelPoint Pixel(GroundPoint p) const {
        const OutputPoint at = view.Where(p);
        return {at.x, at.y};
    }

    void Line(GroundPoint from, GroundPoint to, double width, Colour colour) {
        shapes.Stroke({Pixel(from), Pixel(to)}, false, width, colour);
    }

    void ChildPoint(const MapVessel& vessel, int index, const MapScene& scene) {
        const PixelPoint at = Pixel(vessel.childPoints[index]);
        // scene.slot refers to the focus vessel's points, so the same index on another vessel must
        // not be highlighted. The chosen square has a side of 10 pixels, the others 6.
        const bool chosen = vessel.focus && index == scene.slot;
        const double half = chosen ? kSlotMark : kPointMark;
        const Colour colour = chosen ? kMapGridColour : kPointColour;
        shapes.Stroke({{at.x - half, at.y - half},
                       {at.x + half, at.y - half},
                       {at.x + half, at.y + half},
                       {at.x - half, at.y + half}},
                      true, kThinWidth, colour);
        // Only the focus vessel's points are numbered; those of other vessels are plain squares.
        if (vessel.focus) {
            font.Draw(canvas, ToPixelIndex(at.x + half) + 2,
                      ToPixelIndex(at.y + half) - font.Ascent() / 2, SlotNumber(index), colour);
        }
    }

    // Same priority as the terminal map's StyleOf: focus, then attached, then landed or flying.
    static Colour ColourOf(const MapVessel& vessel) {
        if (vessel.focus) {
            return kMapFocusColour;
        }
        if (!vessel.parent.empty()) {
            return kMapAttachedColour;
        }
        return vessel.landed ? kMapLandedColour : kMapFlyingColour;
    }

    Canvas& canvas;
    Shapes shapes;
    const MapView& view;
    const Font& font;
};

// Takes the first vessel flagged as focus; "-" stands in when there is none.
std::string FocusName(const MapScene& scene) {
    for (const MapVessel& vessel : scene.vessels) {
        if (vessel.focus) {
            return vessel.name;
        }
    }
    return "-";
}

}  // namespace

// For a riding vessel the text about its parent replaces the flying note, even when it is not
// landed.
std::string MapLabel(const MapVessel& vessel) {
    if (!vessel.parent.empty()) {
        return vessel.name + RidingOn(vessel);
    }
    return vessel.name + (vessel.landed ? "" : " (flying)");
}

// `halfSpan` must be the one the picture is drawn with, or the stated step would not match the
// lines. The parts after the first appear only when they apply, as in "grid lines every 10 m   1
// vessel off the map".
std::string MapFooter(const MapScene& scene, double halfSpan) {
    std::string footer = "grid lines every " + Metres(GridStep(halfSpan));
    if (scene.slot >= 0) {
        footer +=
            "   " + ReleaseGridCaption(scene) + " (area " + Metres(scene.releaseAreaLength) + ")";
    }
    if (scene.fartherCount > 0) {
        footer += "   " + std::to_string(scene.fartherCount) + " vessel" +
                  (scene.fartherCount == 1 ? "" : "s") + " off the map";
    }
    if (!scene.leftOut.empty()) {
        footer += "   " + std::to_string(scene.leftOut.size()) + " left out, not finite";
    }
    return footer;
}

// DrawMapPicture uses this same view, so a caller with the same span, within the limits, gets the
// pixel positions the picture has.
MapView MapPictureView(double halfSpan) {
    return MapView(halfSpan, kMapPictureSide, kMapPictureSide);
}

Canvas DrawMapPicture(const MapScene& scene, double span, const Font& font) {
    // Within the spans a map may show, whatever the caller asks (no number is the least).
    const double halfSpan = span > kMostMapHalfSpan     ? kMostMapHalfSpan
                            : span >= kLeastMapHalfSpan ? span
                                                        : kLeastMapHalfSpan;
    Canvas canvas(kMapPictureSide, kMapPictureSide, kMapBackground);
    const MapView view = MapPictureView(halfSpan);
    MapPainter painter(canvas, view, font);
    painter.GridLines(GridStep(halfSpan));
    painter.ReleaseGrid(scene);
    // Links go before the vessels, so that outlines, dots and slot squares cover the line ends.
    for (const MapVessel& vessel : scene.vessels) {
        if (!vessel.parent.empty()) {
            painter.Link(vessel, scene);
        }
    }
    // Free vessels first, so that what rides on them is drawn on top.
    for (bool attached : {false, true}) {
        for (const MapVessel& vessel : scene.vessels) {
            // In the first pass this picks vessels with an empty parent, in the second those with
            // one.
            if (vessel.parent.empty() != attached) {
                painter.Vessel(vessel, scene);
            }
        }
    }
    const int band = font.LineHeight() + 2 * kTextGap;
    // The bands are filled after the map, hiding what lies under them, so that the heading and
    // footer stay readable. Each is one text line high plus a gap of 4 pixels above and below.
    painter.Band(0, band);
    painter.Text(kTextGap * 2, kTextGap,
                 "Around " + FocusName(scene) + ", seen from above: forward up, starboard right");
    painter.Band(kMapPictureSide - band, band);
    painter.Text(kTextGap * 2, kMapPictureSide - band + kTextGap, MapFooter(scene, halfSpan));
    return canvas;
}

}  // namespace sim
