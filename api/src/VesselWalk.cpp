/*
 * Gathers the cargo-class vessels in reach without acting on them, so that they can be tried
 * afterwards, and tells whether a vessel's point is free.
 */
#include "api/src/VesselWalk.h"

namespace QERN::internal {

std::vector<Reached> CargoClassWithin(VESSEL* from, double range) {
    std::vector<Reached> found;
    const WalkOrigin origin(from);
    ForEachVessel([&](VESSEL* vessel) {
        if (HasCargoClass(vessel)) {
            const double distance = EdgeDistance(origin, vessel->GetHandle());
            if (IsWithin(distance, range)) {
                // The size before the push numbers the entries 0, 1, 2, which TryNearestFirst
                // needs to settle equal distances.
                found.push_back({distance, found.size(), vessel});
            }
        }
        return false;
    });
    return found;
}

bool HangsFromNothing(VESSEL* vessel, ATTACHMENTHANDLE point) {
    return point == nullptr || vessel->GetAttachmentStatus(point) == nullptr;
}

}  // namespace QERN::internal
