// The interactive mode's screen: the HUD page and the map side by side, the map's legend and the
// latest events under the map, a help line at the bottom; a plain notice when the terminal is
// too small for that.
#pragma once

#include <string>
#include <vector>

#include "host/Control.h"
#include "sim/interactive/TextPanel.h"
#include "sim/pictures/MapScene.h"

namespace sim {

// The smallest terminal the screen is laid out on.
extern const int kMinColumns;
extern const int kMinRows;

struct ScreenState {
    std::string focusName;           // empty without a focus vessel
    double simTime = 0;              // [s]
    std::vector<host::HudText> hud;  // the focus vessel's HUD texts
    MapScene scene;
    double halfSpan = 0;              // around the focus vessel on the map [m]
    std::vector<std::string> events;  // oldest first: "12.3 s  sound 6 FILE"
};

// The whole screen for a terminal of columns x rows.
TextPanel DrawScreen(const ScreenState& state, int columns, int rows);

}  // namespace sim
