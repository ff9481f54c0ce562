#include "pictures/Shapes.h"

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
        Disc(path[0], width / 2, colour);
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
    if (corners.empty() || dash <= 0) {
        return;
    }
    std::vector<PixelPoint> piece = {corners[0]};  // the dash being drawn
    bool drawing = true;
    double left = dash;  // length left of the current dash or gap
    for (size_t i = 1; i < corners.size(); ++i) {
        PixelPoint from = corners[i - 1];
        double length = Distance(from, corners[i]);
        while (length > left) {
            const PixelPoint cut = Between(from, corners[i], left / length);
            if (drawing) {
                piece.push_back(cut);
                Stroke(piece, false, width, colour);
            }
            piece = {cut};
            drawing = !drawing;
            length -= left;
            from = cut;
            left = dash;
        }
        left -= length;
        if (drawing) {
            piece.push_back(corners[i]);
        }
    }
    if (drawing && piece.size() > 1) {
        Stroke(piece, false, width, colour);
    }
}

void Shapes::Circle(PixelPoint centre, double radius, double width, Colour colour) {
    Stroke(CirclePath(centre, radius), true, width, colour);
}

void Shapes::Disc(PixelPoint centre, double radius, Colour colour) {
    Fill(CirclePath(centre, radius), colour);
}

}  // namespace sim
