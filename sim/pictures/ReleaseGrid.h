// The ground release grid beside a carrier's slot as the map shows it: the points where a landed
// carrier sets released cargo down, in the order it tries them (the cargo API's own grid).
#pragma once

#include <vector>

#include "QernVessel.h"
#include "sim/pictures/MapScene.h"

namespace sim {

// The grid of the slot point `slot` (carrier frame, seen from above) within `areaLength`
// metres forward, row by row outward; none for a length that is no finite number.
std::vector<GroundPoint> ReleaseGridPoints(
    GroundPoint slot, double areaLength = QERN::Vessel::kDefaultReleaseAreaLength);

}  // namespace sim
