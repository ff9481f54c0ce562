// The nearest unpacked cargo holding a breathable atmosphere, and whether the carrier is inside
// one.
#include "CargoApi.h"
#include "VesselWalk.h"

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
    // A later vessel at the best distance replaces an earlier one.
    std::vector<Reached> found = CargoClassWithin(carrier, range);
    VESSEL* nearest = nullptr;
    TryNearestFirst(found, [&](VESSEL* vessel) {
        const CargoRef cargo = GetCargoRef(vessel);
        if (!cargo.IsCargo()) {
            return Tried::NOT_A_CANDIDATE;
        }
        const CargoState state = ReadCargoState(cargo);
        if (!state.unpacked || !state.breathable) {
            return Tried::NOT_A_CANDIDATE;
        }
        nearest = cargo.vessel;
        return Tried::TAKEN;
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
