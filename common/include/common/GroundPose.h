// The pose of a vessel resting level on a planet's surface.
#pragma once

#include "Orbitersdk.h"

namespace QERN::internal {

// Rx(ax) * Ry(ay) * Rz(az), row by row.
MATRIX3 GetRotationMatrix(double ax, double ay, double az);

// Fills `arot` and `vrot.x` (the elevation, set to `height`) of a landed state from its surface
// longitude, latitude and heading; nothing else is read or written. A null status is ignored.
void SetGroundRotation(VESSELSTATUS2* status, double height);

}  // namespace QERN::internal
