// How the map lays its square of ground onto an output of pixels or terminal cells: the focus
// vessel at the centre, forward up, starboard to the right.
#pragma once

#include "sim/pictures/MapScene.h"

namespace sim {

// How far from the focus vessel the map looks for vessels when no range is given, m.
extern const double kMapReach;

// The metres from the centre to the nearest edge that a map may show: below the least, a map of
// a metre's fraction shows nothing of use; above the most, ten kilometres of ground on 1024
// pixels is already blurred.
extern const double kLeastMapHalfSpan;
extern const double kMostMapHalfSpan;

struct OutputPoint {
    double x = 0;  // output units from the left
    double y = 0;  // output units from the top
};

class MapView {
public:
    // Shows at least `halfSpan` metres around the centre in every direction on an output of
    // width x height units, where a unit is `unitAspect` times as tall as it is wide (1 for
    // pixels, about 2 for terminal cells).
    MapView(double halfSpan, double width, double height, double unitAspect = 1.0);

    OutputPoint Where(GroundPoint point) const;

    // Output units across one metre, horizontally.
    double UnitsPerMetre() const { return perMetre; }

    // The metres from the centre to the nearest edge.
    double HalfSpan() const { return halfSpan; }

private:
    double halfSpan;
    double perMetre;
    double aspect;
    OutputPoint centre;
};

// The half span that shows every vessel, point and grid point of the scene: at least 10 m,
// rounded up to a multiple of 5 m, and at most kMostMapHalfSpan.
double FitHalfSpan(const MapScene& scene);

// The size a vessel is drawn at on a map of `halfSpan`, m: its own, or, for a vessel so large
// that its outline lies off the map wherever its centre stands on it, a bound that draws the same
// (nothing of the outline) and keeps every position drawn within what an output can address.
double DrawnSize(double size, double halfSpan);

// A round distance between the map's grid lines for a half span: 1, 2 or 5 times a power of
// ten, giving at most six lines from the centre to an edge.
double GridStep(double halfSpan);

}  // namespace sim
