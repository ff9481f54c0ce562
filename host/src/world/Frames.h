// Geometry of the static world: surface points, local horizon axes, orientations and the rotation
// angles (arot) that stand for them.
#pragma once

#include "Orbitersdk.h"

namespace host::detail {

struct Body;
struct VesselRecord;

// Axes of the local horizon at longitude lng, latitude lat (radians), in global directions.
VECTOR3 HorizonEast(double lng);
VECTOR3 HorizonUp(double lng, double lat);
VECTOR3 HorizonNorth(double lng, double lat);

// The horizon frame as a matrix with east, up, north as columns.
MATRIX3 HorizonFrame(double lng, double lat);

// Orientation from rotation angles: R = Rx(-ax) Ry(-ay) Rz(-az); and back.
MATRIX3 RotationFromArot(const VECTOR3& arot);
VECTOR3 ArotFromRotation(const MATRIX3& R);

// The orientation, in a vessel's frame, of another vessel whose point (otherDir, otherRot) meets
// the vessel's point (dir, rot): directions opposite, rotation references parallel. Attachment
// points and docks meet so.
MATRIX3 MatedRotation(const VECTOR3& dir, const VECTOR3& rot, const VECTOR3& otherDir,
                      const VECTOR3& otherRot);

// Whether every component is a finite number.
bool IsFinite(const VECTOR3& v);
bool IsFinite(const MATRIX3& m);

// Orientation R turned by `angle` (axis times angle in radians) about the vessel's own axes.
MATRIX3 TurnedBy(const MATRIX3& R, const VECTOR3& angle);

// A vessel standing upright at (lng, lat) with heading hdg: right, up, forward as columns.
MATRIX3 LevelRotation(double lng, double lat, double hdg);

MATRIX3 Transpose(const MATRIX3& m);
MATRIX3 FromColumns(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
VECTOR3 Column(const MATRIX3& m, int i);

// The length of R, finite for every finite R whose length a double holds (the square of a
// coordinate beyond 1e154 overflows: the plain length of a vessel's place near the limits of a
// double was infinite).
double LengthOf(const VECTOR3& r);

// Surface coordinates of a global position relative to a body.
void EquatorialPosition(const Body& body, const VECTOR3& global, double& lng, double& lat,
                        double& radius);

// Heading (0 to 2 pi) of a vessel's forward axis in its local horizon.
double HeadingOf(const VesselRecord& v);

// Height of the vessel's centre above its body's surface.
double AltitudeOf(const VesselRecord& v);

// Lowest height of a touchdown point above the surface; for a vessel without touchdown points,
// the height of its centre less its size.
double LowestContactHeight(const VesselRecord& v);

// Elevation of the centre when standing level on the touchdown points (its size without any).
double LevelElevation(const VesselRecord& v);

}  // namespace host::detail
