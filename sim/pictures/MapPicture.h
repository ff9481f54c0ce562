// The map as a picture: the vessels around the focus vessel seen from above, each as an outline
// of its size with its heading, name and child-side points, attachments as links, and the
// release grid of the chosen slot.
#pragma once

#include <string>

#include "sim/pictures/Canvas.h"
#include "sim/pictures/Font.h"
#include "sim/pictures/MapScene.h"
#include "sim/pictures/MapView.h"

namespace sim {

// The picture's side in pixels (it is square) and its label font size.
extern const int kMapPictureSide;
extern const int kMapFontPixels;

// Colours: the focus vessel, other vessels landed and flying, attached vessels, the release grid.
extern const Colour kMapBackground;
extern const Colour kMapFocusColour;
extern const Colour kMapLandedColour;
extern const Colour kMapFlyingColour;
extern const Colour kMapAttachedColour;
extern const Colour kMapGridColour;

// The label beside a vessel: its name, what it rides on ("Crate1 on Rack slot 5") or that it
// flies.
std::string MapLabel(const MapVessel& vessel);

// The line below the picture: the grid lines' spacing, the release grid's slot and area, what
// is off the map or left out.
std::string MapFooter(const MapScene& scene, double halfSpan);

// The view a picture of `halfSpan` metres uses (for finding things in it).
MapView MapPictureView(double halfSpan);

// The scene on a map of `halfSpan` metres from the centre to the edges, kept within
// kLeastMapHalfSpan and kMostMapHalfSpan.
Canvas DrawMapPicture(const MapScene& scene, double halfSpan, const Font& font);

}  // namespace sim
