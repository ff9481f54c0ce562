// The HUD page on a terminal panel: the texts' pixel positions become rows and columns, in the
// order a reader reads them, so that a page drawn for a screen of pixels reads the same in a
// panel of characters.
#pragma once

#include <vector>

#include "host/Control.h"
#include "sim/interactive/TextPanel.h"

namespace sim {

// HUD pixels to a terminal column: the width the host gives a character.
extern const int kHudPixelsPerColumn;

// A width x height panel with the texts: one row for each height texts are drawn at, top to
// bottom, with a blank row where the page leaves a wider gap than between its lines; columns
// from the leftmost text. A text too long for the panel goes on over further rows. When the page
// has more rows than the panel, the gaps go first; what still does not fit is cut, and the last
// row says how many rows are missing.
TextPanel DrawHudRows(const std::vector<host::HudText>& texts, int width, int height);

}  // namespace sim
