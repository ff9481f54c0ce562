// The XR-2's HUD page: the bay doors and how far they stand open, the tanks, the engines' levels,
// the hover hold and the keys.
#pragma once

#include "Orbitersdk.h"
#include "peers/xr2/BayDoors.h"
#include "peers/xr2/HoverHold.h"
#include "peers/xr2/Xr2Engines.h"

namespace xr2 {

// Draws the page for `vessel` on `skp`, laid out for the HUD area `hps`.
void DrawHud(const VESSEL& vessel, const BayDoors& doors, const Engines& engines,
             const HoverHold& hold, const HUDPAINTSPEC& hps, oapi::Sketchpad& skp);

}  // namespace xr2
