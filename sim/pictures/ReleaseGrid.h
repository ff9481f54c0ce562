// The ground release grid beside a carrier's slot: the points where a landed carrier sets
// released cargo down, in the order it tries them. Four columns 5.0, 6.5, 8.0 and 9.5 m to the
// right of the slot's point, rows every 1.5 m forward as far as the area length reaches.
#pragma once

#include <vector>

#include "pictures/MapScene.h"

namespace sim {

// The area length a carrier uses unless it sets another, m.
extern const double kDefaultReleaseAreaLength;

// The distance between neighbouring points, across and forward, m.
extern const double kReleaseGridSpacing;

// The grid of the slot point `slot` (carrier frame, seen from above), row by row outward.
std::vector<GroundPoint> ReleaseGridPoints(GroundPoint slot,
                                           double areaLength = kDefaultReleaseAreaLength);

}  // namespace sim
