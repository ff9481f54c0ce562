#include "sim/pictures/Shapes.h"

#include <algorithm>
#include <cmath>

#include FT_OUTLINE_H
#include FT_STROKER_H

namespace sim {

namespace {

const double kPi = 3.14159265358979323846;
const int kCircleCorners = 72;       // smooth at any radius a map draws
const double kUnitsPerPixel = 64.0;  // FreeType's 26.6 fixed point

struct SpanTarget {
    Canvas* canvas;
    Colour colour;
};

// FreeType counts rows from the bottom; the canvas from the top.
void BlendSpans(int y, int count, const FT_Span* spans, void* user) {
    auto* target = static_cast<SpanTarget*>(user);
    const int row = target->canvas->Height() - 1 - y;
    for (int i = 0; i < count; ++i) {
        for (int x = spans[i].x; x < spans[i].x + spans[i].len; ++x) {
            target->canvas->Blend(x, row, target->colour, spans[i].coverage);
        }
    }
}

FT_Vector ToUnits(const Canvas& canvas, PixelPoint p) {
    return {static_cast<FT_Pos>(std::lround(p.x * kUnitsPerPixel)),
            static_cast<FT_Pos>(std::lround((canvas.Height() - p.y) * kUnitsPerPixel))};
}

double Distance(PixelPoint a, PixelPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

PixelPoint Between(PixelPoint a, PixelPoint b, double fraction) {
    return {a.x + (b.x - a.x) * fraction, a.y + (b.y - a.y) * fraction};
}

// The picture with a margin of `margin` pixels around it: what a shape may reach and still show.
struct ClipArea {
    double left, top, right, bottom;

    ClipArea(const Canvas& canvas, double margin)
        : left(-margin),
          top(-margin),
          right(canvas.Width() + margin),
          bottom(canvas.Height() + margin) {}

    bool Holds(PixelPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }

    bool HoldsAll(const std::vector<PixelPoint>& points) const {
        for (const PixelPoint& p : points) {
            if (!Holds(p)) {
                return false;
            }
        }
        return true;
    }
};

// Which edges of the area a point lies beyond.
enum Beyond { kLeftOf = 1, kRightOf = 2, kAbove = 4, kBelow = 8 };

int BeyondEdges(PixelPoint p, const ClipArea& area) {
    return (p.x < area.left ? kLeftOf : 0) | (p.x > area.right ? kRightOf : 0) |
           (p.y < area.top ? kAbove : 0) | (p.y > area.bottom ? kBelow : 0);
}

bool IsFinite(PixelPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Cuts the segment from a to b to the area, as Cohen and Sutherland do: an end outside moves to
// where the segment crosses the edge it lies beyond, reckoned from that end, so that a side of
// any length keeps its course through the picture. False when nothing of it is inside, or an
// end is no number.
bool ClipSegment(PixelPoint& a, PixelPoint& b, const ClipArea& area) {
    // Each turn puts one end on an edge line; four of them bring both inside or show they are not.
    for (int turn = 0; turn < 8; ++turn) {
        if (!IsFinite(a) || !IsFinite(b)) {
            return false;
        }
        const int beyondA = BeyondEdges(a, area);
        const int beyondB = BeyondEdges(b, area);
        if ((beyondA | beyondB) == 0) {
            return true;
        }
        if ((beyondA & beyondB) != 0) {
            return false;  // both beyond the same edge
        }
        PixelPoint& end = beyondA != 0 ? a : b;
        const PixelPoint other = beyondA != 0 ? b : a;
        const int beyond = beyondA != 0 ? beyondA : beyondB;
        auto alongY = [&](double x) {
            return PixelPoint{x, end.y + (other.y - end.y) * ((x - end.x) / (other.x - end.x))};
        };
        auto alongX = [&](double y) {
            return PixelPoint{end.x + (other.x - end.x) * ((y - end.y) / (other.y - end.y)), y};
        };
        end = (beyond & kLeftOf)    ? alongY(area.left)
              : (beyond & kRightOf) ? alongY(area.right)
              : (beyond & kAbove)   ? alongX(area.top)
                                    : alongX(area.bottom);
    }
    return false;
}

bool SamePoint(PixelPoint a, PixelPoint b) {
    return a.x == b.x && a.y == b.y;
}

// The polygon cut to one edge of the area (Sutherland and Hodgman): `inside` tells a point's
// distance inside the edge, negative beyond it.
template <typename Inside>
std::vector<PixelPoint> CutToEdge(const std::vector<PixelPoint>& polygon, Inside inside) {
    std::vector<PixelPoint> cut;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PixelPoint a = polygon[i];
        const PixelPoint b = polygon[(i + 1) % polygon.size()];
        const double da = inside(a), db = inside(b);
        if (da >= 0.0) {
            cut.push_back(a);
        }
        if ((da >= 0.0) != (db >= 0.0)) {
            cut.push_back(Between(a, b, da / (da - db)));
        }
    }
    return cut;
}

}  // namespace

std::vector<PixelPoint> CirclePath(PixelPoint centre, double radius) {
    std::vector<PixelPoint> corners;
    for (int i = 0; i < kCircleCorners; ++i) {
        const double angle = 2 * kPi * i / kCircleCorners;
        corners.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return corners;
}

Shapes::Shapes(Canvas& target) : canvas(target) {}

void Shapes::Render(FT_Outline& outline, Colour colour) {
    SpanTarget target = {&canvas, colour};
    FT_Raster_Params params = {};
    params.source = &outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = BlendSpans;
    params.user = &target;
    params.clip_box = {0, 0, canvas.Width(), canvas.Height()};
    FT_Outline_Render(library.Get(), &outline, &params);
}

void Shapes::Fill(const std::vector<PixelPoint>& polygon, Colour colour) {
    const ClipArea area(canvas, 1.0);
    if (area.HoldsAll(polygon)) {
        FillInside(polygon, colour);
        return;
    }
    if (!std::all_of(polygon.begin(), polygon.end(), IsFinite)) {
        return;
    }
    std::vector<PixelPoint> cut = polygon;
    cut = CutToEdge(cut, [&](PixelPoint p) { return p.x - area.left; });
    cut = CutToEdge(cut, [&](PixelPoint p) { return area.right - p.x; });
    cut = CutToEdge(cut, [&](PixelPoint p) { return p.y - area.top; });
    cut = CutToEdge(cut, [&](PixelPoint p) { return area.bottom - p.y; });
    if (std::all_of(cut.begin(), cut.end(), IsFinite)) {
        FillInside(cut, colour);
    }
}

void Shapes::FillInside(const std::vector<PixelPoint>& polygon, Colour colour) {
    if (library.Get() == nullptr || polygon.size() < 3) {
        return;
    }
    std::vector<FT_Vector> points;
    for (const PixelPoint& p : polygon) {
        points.push_back(ToUnits(canvas, p));
    }
    std::vector<char> tags(points.size(), FT_CURVE_TAG_ON);
    short last = static_cast<short>(points.size() - 1);
    FT_Outline outline = {};
    outline.n_contours = 1;
    outline.n_points = static_cast<short>(points.size());
    outline.points = points.data();
    outline.tags = tags.data();
    outline.contours = &last;
    outline.flags = FT_OUTLINE_NONE;
    Render(outline, colour);
}

void Shapes::Stroke(const std::vector<PixelPoint>& path, bool closed, double width, Colour colour) {
    // Round ends reach half the width beyond a cut; the renderer clips them at the edge.
    const ClipArea area(canvas, width + 1.0);
    if (area.HoldsAll(path)) {
        StrokeInside(path, closed, width, colour);
        return;
    }
    if (path.size() == 1) {
        return;  // a dot outside
    }
    // The parts inside, each a path of its own: a segment that runs on from the last one's end
    // continues it.
    std::vector<PixelPoint> piece;
    const size_t segments = closed ? path.size() : path.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        PixelPoint from = path[i];
        PixelPoint to = path[(i + 1) % path.size()];
        if (!ClipSegment(from, to, area)) {
            StrokeInside(piece, false, width, colour);
            piece.clear();
            continue;
        }
        if (!SamePoint(from, path[i]) || piece.empty()) {
            StrokeInside(piece, false, width, colour);
            piece = {from};
        }
        piece.push_back(to);
        if (!SamePoint(to, path[(i + 1) % path.size()])) {
            StrokeInside(piece, false, width, colour);
            piece.clear();
        }
    }
    StrokeInside(piece, false, width, colour);
}

void Shapes::StrokeInside(const std::vector<PixelPoint>& path, bool closed, double width,
                          Colour colour) {
    // FreeType's stroker fails on segments of no length: repeated points are dropped, and a
    // path that shrinks to one point is a dot.
    std::vector<FT_Vector> corners;
    for (const PixelPoint& p : path) {
        const FT_Vector at = ToUnits(canvas, p);
        if (corners.empty() || at.x != corners.back().x || at.y != corners.back().y) {
            corners.push_back(at);
        }
    }
    if (closed && corners.size() > 1 && corners.front().x == corners.back().x &&
        corners.front().y == corners.back().y) {
        corners.pop_back();
    }
    if (corners.size() == 1) {
        FillInside(CirclePath(path[0], width / 2), colour);
        return;
    }
    FT_Stroker stroker = nullptr;
    if (library.Get() == nullptr || corners.empty() ||
        FT_Stroker_New(library.Get(), &stroker) != 0) {
        return;
    }
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(width / 2 * kUnitsPerPixel),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Stroker_BeginSubPath(stroker, &corners[0], !closed);
    for (size_t i = 1; i < corners.size(); ++i) {
        FT_Stroker_LineTo(stroker, &corners[i]);
    }
    FT_Stroker_EndSubPath(stroker);
    FT_UInt points = 0;
    FT_UInt contours = 0;
    FT_Outline outline = {};
    if (FT_Stroker_GetCounts(stroker, &points, &contours) == 0 &&
        FT_Outline_New(library.Get(), points, static_cast<FT_Int>(contours), &outline) == 0) {
        outline.n_points = 0;
        outline.n_contours = 0;
        FT_Stroker_Export(stroker, &outline);
        Render(outline, colour);
        FT_Outline_Done(library.Get(), &outline);
    }
    FT_Stroker_Done(stroker);
}

void Shapes::Dashed(const std::vector<PixelPoint>& path, bool closed, double width, double dash,
                    Colour colour) {
    std::vector<PixelPoint> corners = path;
    if (closed && !path.empty()) {
        corners.push_back(path[0]);
    }
    if (corners.size() < 2 || !(dash > 0) || !std::isfinite(dash)) {
        return;
    }
    // Only the part of each side inside the picture is walked dash by dash; the way along the
    // sides, inside or not, keeps the dashes in step from one side to the next.
    const ClipArea area(canvas, width + 1.0);
    const double period = 2 * dash;  // a dash and its gap
    double phase = 0.0;              // how far into a period the next side begins
    for (size_t i = 1; i < corners.size(); ++i) {
        const PixelPoint a = corners[i - 1];
        PixelPoint from = a;
        PixelPoint to = corners[i];
        const double length = Distance(a, to);
        if (length > 0.0 && ClipSegment(from, to, area)) {
            const double shown = Distance(from, to);
            double into = std::fmod(phase + Distance(a, from), period);
            if (!std::isfinite(into)) {
                into = 0.0;  // a side too long to measure: its dashes start afresh
            }
            // Each turn ends a dash or a gap, or the side: the count bounds the walk.
            const double turns = 2.0 * shown / dash + 4.0;
            for (double walked = 0.0, turn = 0.0; shown > 0.0 && walked < shown && turn < turns;
                 ++turn) {
                const bool drawing = into < dash;
                const double step = std::min((drawing ? dash : period) - into, shown - walked);
                if (drawing) {
                    StrokeInside({Between(from, to, walked / shown),
                                  Between(from, to, (walked + step) / shown)},
                                 false, width, colour);
                }
                walked += step;
                into = std::fmod(into + step, period);
            }
        }
        if (std::isfinite(length)) {
            phase = std::fmod(phase + length, period);
        }
    }
}

void Shapes::Circle(PixelPoint centre, double radius, double width, Colour colour) {
    Stroke(CirclePath(centre, radius), true, width, colour);
}

void Shapes::Disc(PixelPoint centre, double radius, Colour colour) {
    Fill(CirclePath(centre, radius), colour);
}

}  // namespace sim
