#include "pictures/ReleaseGrid.h"

namespace sim {

namespace {

const double kFirstColumn = 5.0;  // m to the right of the slot's point
const int kColumns = 4;

}  // namespace

const double kDefaultReleaseAreaLength = 4.0;
const double kReleaseGridSpacing = 1.5;

std::vector<GroundPoint> ReleaseGridPoints(GroundPoint slot, double areaLength) {
    std::vector<GroundPoint> points;
    for (int row = 0; row * kReleaseGridSpacing <= areaLength; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            points.push_back({slot.x + kFirstColumn + column * kReleaseGridSpacing,
                              slot.z + row * kReleaseGridSpacing});
        }
    }
    return points;
}

}  // namespace sim
