// The nearest unpacked cargo holding a breathable atmosphere, and whether the carrier is inside
// one.
#include "api/src/CargoApi.h"
#include "api/src/VesselWalk.h"

namespace QERN::internal {

namespace {

// InBreathableArea looks this far (edge distance, m), whatever breathableRange holds.
const double kBreathableAreaReach = 50.0;

}  // namespace

VESSEL* VesselAPI::GetNearestBreathable() {
    return NearestBreathable(breathableRange);
}

VESSEL* VesselAPI::NearestBreathable(double range) {
    if (!CanSearchNearby()) {
        return nullptr;
    }
    double best = range;
    VESSEL* nearest = nullptr;
    double distance = 0.0;  // of the vessel in hand
    // A later vessel at the best distance so far replaces the earlier one. In list order, with
    // the reach shrinking to the best found, rather than nearest first: a search that finds
    // nothing recognises every cargo in reach either way, and list order meets their records in
    // the order they lie in memory.
    const WalkOrigin origin(carrier);
    auto inReach = [&](OBJHANDLE vessel) {
        distance = EdgeDistance(origin, vessel);
        return IsWithin(distance, best);
    };
    ForEachCargo(inReach, [&](const CargoRef& cargo) {
        const CargoState state = ReadCargoState(cargo);
        if (state.unpacked && state.breathable) {
            best = distance;
            nearest = cargo.vessel;
        }
        return false;
    });
    return nearest;
}

bool VesselAPI::InBreathableArea() {
    if (!CanSearchNearby()) {
        return false;
    }
    VESSEL* nearest = NearestBreathable(kBreathableAreaReach);
    if (nearest == nullptr) {
        return false;
    }
    // Inside when the carrier's centre lies within the cargo's radius.
    VECTOR3 relative;
    nearest->GetRelativePos(carrier->GetHandle(), relative);
    return nearest->GetSize() >= length(relative);
}

}  // namespace QERN::internal
