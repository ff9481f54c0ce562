#include "peers/xr2/BayDoors.h"

namespace xr2 {

namespace {

// A swing made of many steps adds up their rounding; what is left of it below this is done.
const double kSwingTolerance = 1e-9;

}  // namespace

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
    position += motion * seconds / kSwingSeconds;
    if (motion > 0 && position >= 1.0 - kSwingTolerance) {
        Set(true);
    } else if (motion < 0 && position <= kSwingTolerance) {
        Set(false);
    }
}

bool BayDoors::HeadedOpen() const {
    return motion != 0 ? motion > 0 : position >= 1.0;
}

}  // namespace xr2
