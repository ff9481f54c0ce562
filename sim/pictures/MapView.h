// How the map lays its square of ground onto an output of pixels or terminal cells: the focus
// vessel at the centre, forward up, starboard to the right.
#pragma once

#include "pictures/MapScene.h"

namespace sim {

// How far from the focus vessel the map looks for vessels when no range is given, m.
extern const double kMapReach;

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

// The half span that shows every vessel, point and grid point of the scene: at least 10 m, and
// rounded up to a multiple of 5 m.
double FitHalfSpan(const MapScene& scene);

// A round distance between the map's grid lines for a half span: 1, 2 or 5 times a power of
// ten, giving at most six lines from the centre to an edge.
double GridStep(double halfSpan);

}  // namespace sim
