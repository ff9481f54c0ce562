#include "sim/pictures/MapView.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

const double kMinHalfSpan = 10.0;     // m: a single small vessel still shows its surroundings
const double kSpanRounding = 5.0;     // [m]
const double kMargin = 1.1;           // room beyond the outermost thing shown
const double kGridMarkRadius = 0.5;   // how far a grid point's mark reaches [m]
const int kMaxGridLines = 6;          // from the centre to an edge
const double kLargestGridStep = 1e7;  // beyond any map of ground around a vessel [m]
// A drawn vessel's centre lies within about 1.5 half spans of the map's centre, and the map's
// corners 1.5 half spans from it: an outline of a larger radius than this many half spans never
// crosses the map.
const double kOutlineOffTheMap = 4.0;

}  // namespace

const double kMapReach = 100.0;
const double kLeastMapHalfSpan = 1.0;
const double kMostMapHalfSpan = 10000.0;

MapView::MapView(double span, double width, double height, double unitAspect)
    : halfSpan(span), aspect(unitAspect), centre{width / 2, height / 2} {
    perMetre = std::min(width / (2 * span), height * unitAspect / (2 * span));
}

OutputPoint MapView::Where(GroundPoint point) const {
    return {centre.x + point.x * perMetre, centre.y - point.z * perMetre / aspect};
}

double FitHalfSpan(const MapScene& scene) {
    double extent = 0;
    auto cover = [&extent](GroundPoint p, double radius) {
        extent = std::max({extent, std::fabs(p.x) + radius, std::fabs(p.z) + radius});
    };
    for (const MapVessel& vessel : scene.vessels) {
        cover(vessel.centre, vessel.size);
        for (const GroundPoint& point : vessel.childPoints) {
            cover(point, 0);
        }
    }
    for (const GroundPoint& point : scene.releaseGrid) {
        cover(point, kGridMarkRadius);
    }
    const double wanted = std::max(extent * kMargin, kMinHalfSpan);
    return std::min(std::ceil(wanted / kSpanRounding) * kSpanRounding, kMostMapHalfSpan);
}

double DrawnSize(double size, double halfSpan) {
    return std::min(size, kOutlineOffTheMap * halfSpan);
}

double GridStep(double halfSpan) {
    double power = 1;
    for (; power < kLargestGridStep; power *= 10) {
        for (double factor : {1.0, 2.0, 5.0}) {
            if (halfSpan / (factor * power) <= kMaxGridLines) {
                return factor * power;
            }
        }
    }
    return power;
}

}  // namespace sim
