#include "api/src/VesselWalk.h"

#include <cstring>

namespace QERN::internal {

namespace {

const char kCargoClassPrefix[] = "QERN";

}  // namespace

bool HasCargoClass(VESSEL* vessel) {
    const char* className = vessel->GetClassNameA();
    return className != nullptr &&
           std::strncmp(className, kCargoClassPrefix, sizeof kCargoClassPrefix - 1) == 0;
}

double EdgeDistance(const WalkOrigin& from, VESSEL* vessel) {
    VECTOR3 global;
    vessel->GetGlobalPos(global);
    return length(global - from.pos) - vessel->GetSize();
}

std::vector<Reached> CargoClassWithin(VESSEL* from, double range) {
    std::vector<Reached> found;
    const WalkOrigin origin(from);
    ForEachVessel([&](VESSEL* vessel) {
        if (HasCargoClass(vessel)) {
            const double distance = EdgeDistance(origin, vessel);
            if (IsWithin(distance, range)) {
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
