// The map on a terminal panel: each vessel as a marker at its centre with its outline where it
// spans several cells, the focus vessel's child-side points as the digits of the slots they
// make (the first point is slot 1, as carriers' HUD pages count), the release grid as '+', and
// a legend naming the markers.
#pragma once

#include "sim/interactive/TextPanel.h"
#include "sim/pictures/MapScene.h"
#include "sim/pictures/MapView.h"

namespace sim {

// A terminal cell is about twice as tall as it is wide.
extern const double kCellAspect;

// The marker of the vessel at `position` in the scene: '@' for the focus vessel, then 'a' to
// 'z' and 'A' to 'Z' in list order, '*' beyond.
char MapMarker(const MapScene& scene, size_t position);

// The scene on a width x height panel showing `halfSpan` metres around the focus vessel.
TextPanel DrawTerminalMap(const MapScene& scene, double halfSpan, int width, int height);

// The rows the legend of `scene` has.
int MapLegendRows(const MapScene& scene);

// The legend: what each slot of the focus vessel holds ("slots 1:b 2:-"), a row for each vessel
// ("a Crate1 12 m", "b Crate2 on Rack1 slot 1"), the grid and what is off the map, as many as
// `height` rows hold.
TextPanel DrawMapLegend(const MapScene& scene, int width, int height);

}  // namespace sim
