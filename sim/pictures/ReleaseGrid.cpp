#include "sim/pictures/ReleaseGrid.h"

#include <cmath>

#include "api/grid/ReleaseGridLayout.h"

namespace sim {

std::vector<GroundPoint> ReleaseGridPoints(GroundPoint slot, double areaLength) {
    using QERN::internal::ReleaseGridPoint;
    std::vector<GroundPoint> points;
    if (!std::isfinite(areaLength)) {
        return points;
    }
    // The extent is measured from a slot point at the origin: it holds wherever the slot lies.
    const VECTOR3 origin = _V(0, 0, 0);
    const VECTOR3 point = _V(slot.x, 0, slot.z);
    for (int index = 0;
         QERN::internal::InReleaseArea(ReleaseGridPoint(origin, index).z, areaLength); ++index) {
        const VECTOR3 p = ReleaseGridPoint(point, index);
        points.push_back({p.x, p.z});
    }
    return points;
}

}  // namespace sim
