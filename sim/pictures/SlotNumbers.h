// Slots as a pilot reads them, in every picture and text of the map: numbered from 1, as
// carriers' HUD pages number them, where the host (and a script's `map --slot`) counts the
// child-side points they stand on from 0.
#pragma once

#include <string>

#include "sim/pictures/MapScene.h"

namespace sim {

// The slot a pilot reads for the child-side point `point` (0 is "1").
std::string SlotNumber(int point);

// What a vessel rides on: " on Rack slot 5", or " on Rack" when its point is not known; empty
// for a free vessel.
std::string RidingOn(const MapVessel& vessel);

// "release grid of slot 5" for the scene's grid; empty when it shows none.
std::string ReleaseGridCaption(const MapScene& scene);

}  // namespace sim
