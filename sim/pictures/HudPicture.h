// The HUD as the pilot sees it: every text the focus vessel drew, at its pixel position, in the
// HUD's font and colour, on a HUD area of the size it was drawn for.
#pragma once

#include <vector>

#include "host/Control.h"
#include "sim/pictures/Canvas.h"
#include "sim/pictures/Font.h"

namespace sim {

// The HUD's text font size in pixels and its colours.
extern const int kHudFontPixels;
extern const Colour kHudTextColour;
extern const Colour kHudBackground;

// A width x height picture with each text's line top left corner at its (x, y).
Canvas DrawHudPicture(const std::vector<host::HudText>& texts, int width, int height,
                      const Font& font);

}  // namespace sim
