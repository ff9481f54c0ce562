/*
 * Words a map's slots and parents for a reader; both captions number slots through SlotNumber.
 */
#include "sim/pictures/SlotNumbers.h"

namespace sim {

std::string SlotNumber(int point) {
    return std::to_string(point + 1);
}

std::string RidingOn(const MapVessel& vessel) {
    if (vessel.parent.empty()) {
        return std::string();
    }
    std::string text = " on " + vessel.parent;
    // Point 0 counts as known: point 4 adds " slot 5", a negative one nothing.
    if (vessel.parentPoint >= 0) {
        text += " slot " + SlotNumber(vessel.parentPoint);
    }
    return text;
}

std::string ReleaseGridCaption(const MapScene& scene) {
    return scene.slot >= 0 ? "release grid of slot " + SlotNumber(scene.slot) : std::string();
}

}  // namespace sim
