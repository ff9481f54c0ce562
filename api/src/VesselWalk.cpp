/*
 * Measures and filters vessels for the nearby searches: a walk over the host's list keeps those
 * whose class prefix and edge distance fit, for the caller to try afterwards.
 */
#include "VesselWalk.h"

#include <cstring>

namespace QERN::internal {

namespace {

const char kCargoClassPrefix[] = "QERN";

}  // namespace

bool HasCargoClass(VESSEL* vessel) {
    const char* className = vessel->GetClassNameA();
    // Leaving out the terminating null makes this a prefix test; with it, only the bare prefix
    // would match.
    return className != nullptr &&
           std::strncmp(className, kCargoClassPrefix, sizeof kCargoClassPrefix - 1) == 0;
}

double EdgeDistance(VESSEL* from, VESSEL* vessel) {
    VECTOR3 relative;
    vessel->GetRelativePos(from->GetHandle(), relative);
    return length(relative) - vessel->GetSize();
}

std::vector<Reached> CargoClassWithin(VESSEL* from, double range) {
    std::vector<Reached> found;
    ForEachVessel([&](VESSEL* vessel) {
        if (HasCargoClass(vessel)) {
            const double distance = EdgeDistance(from, vessel);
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
