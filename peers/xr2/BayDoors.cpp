#include "BayDoors.h"

#include <algorithm>

namespace xr2 {

DoorState BayDoors::State() const {
    if (motion > 0) {
        return DOOR_OPENING;
    }
    if (motion < 0) {
        return DOOR_CLOSING;
    }
    return position >= 1.0 ? DOOR_OPEN : DOOR_CLOSED;
}

void BayDoors::Set(bool open) {
    position = open ? 1.0 : 0.0;
    motion = 0;
}

void BayDoors::Command(bool open) {
    const double end = open ? 1.0 : 0.0;
    motion = position == end ? 0 : (open ? 1 : -1);
}

void BayDoors::Toggle() {
    Command(!HeadedOpen());
}

void BayDoors::Advance(double seconds) {
    if (motion == 0 || seconds <= 0.0) {
        return;
    }
    position = std::clamp(position + motion * seconds / kSwingSeconds, 0.0, 1.0);
    if ((motion > 0 && position >= 1.0) || (motion < 0 && position <= 0.0)) {
        motion = 0;
    }
}

bool BayDoors::HeadedOpen() const {
    return motion != 0 ? motion > 0 : position >= 1.0;
}

}  // namespace xr2
