// Where the ground release grid beside a slot lies: four points to a row outward from the
// carrier (to its right), then the next row forward, as far as the carrier's release area
// length reaches. The release sets cargo down on it; pictures of a carrier draw it from here.
#pragma once

#include "Orbitersdk.h"

namespace QERN::internal {

// The first point lies this far to the right of the slot's point [m].
const double kReleaseFirstPointOffset = 5.0;
// Between the points of a row and between rows; also the free radius around a landed cargo [m].
const double kReleaseGridSpacing = 1.5;
const int kReleasePointsPerRow = 4;
// The band beside the slot where landed cargo stands in the grid's way, right of the slot's
// point: from one spacing before the first column to one spacing past the last [m].
const double kReleaseBandNear = kReleaseFirstPointOffset - kReleaseGridSpacing;
const double kReleaseBandFar =
    kReleaseFirstPointOffset + kReleasePointsPerRow * kReleaseGridSpacing;

// Point `index` of the grid of the slot point P (carrier frame: x to the right, z forward), at
// P's height; 0 is the first point tried.
inline VECTOR3 ReleaseGridPoint(const VECTOR3& P, int index) {
    const int row = index / kReleasePointsPerRow;
    const int column = index % kReleasePointsPerRow;
    return _V(P.x + kReleaseFirstPointOffset + column * kReleaseGridSpacing, P.y,
              P.z + row * kReleaseGridSpacing);
}

// True when a grid point `forward` metres ahead of the slot's point lies within the area length;
// a point at no number is not beyond it.
inline bool InReleaseArea(double forward, double areaLength) {
    return !(forward > areaLength);
}

}  // namespace QERN::internal
