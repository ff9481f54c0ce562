// Geometry of the world: surface points, local horizon axes, orientations and the rotation
// angles (arot) that stand for them. Longitude and latitude are the turning body's own
// (world/Bodies.h), taken at the world's simulation time.
#pragma once

#include <cmath>

#include "Orbitersdk.h"

namespace host::detail {

struct Body;
struct VesselRecord;

// Axes of the local horizon at longitude lng, latitude lat (radians), in the body's own axes.
VECTOR3 HorizonEast(double lng);
VECTOR3 HorizonUp(double lng, double lat);
VECTOR3 HorizonNorth(double lng, double lat);

// The horizon frame as a matrix with east, up, north as columns, in the body's own axes.
MATRIX3 HorizonFrame(double lng, double lat);

// The same in global directions, as the body stands now.
MATRIX3 HorizonAxes(const Body& body, double lng, double lat);

// The global position of the point at (lng, lat) RADIUS from the body's centre, as it stands now.
VECTOR3 SurfacePosition(const Body& body, double lng, double lat, double radius);

// Orientation from rotation angles: R = Rx(-ax) Ry(-ay) Rz(-az); and back.
MATRIX3 RotationFromArot(const VECTOR3& arot);
VECTOR3 ArotFromRotation(const MATRIX3& R);

// The rotation angles a state record or a scenario gives a vessel: of its orientation in its
// body's own axes when it is landed (a landed pose stays with the turning surface, and a module
// computes it from longitude, latitude and heading alone), in global axes when it flies.
VECTOR3 StateArot(const VesselRecord& v, bool landed);
MATRIX3 RotationFromStateArot(const Body& body, const VECTOR3& arot, bool landed);

// The orientation, in a vessel's frame, of another vessel whose point (otherDir, otherRot) meets
// the vessel's point (dir, rot): directions opposite, rotation references parallel. Attachment
// points and docks meet so.
MATRIX3 MatedRotation(const VECTOR3& dir, const VECTOR3& rot, const VECTOR3& otherDir,
                      const VECTOR3& otherRot);

// Whether every component is a finite number.
// Inline: every step asks it of every vessel.
inline bool IsFinite(const VECTOR3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const MATRIX3& m) {
    for (double d : m.data) {
        if (!std::isfinite(d)) {
            return false;
        }
    }
    return true;
}

// A vessel standing upright at (lng, lat) of BODY with heading hdg, as the body stands now:
// right, up, forward as global columns.
MATRIX3 LevelRotation(const Body& body, double lng, double lat, double hdg);

MATRIX3 Transpose(const MATRIX3& m);
MATRIX3 FromColumns(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
VECTOR3 Column(const MATRIX3& m, int i);

// The length of R, finite for every finite R whose length a double holds (the square of a
// coordinate beyond 1e154 overflows: the plain length of a vessel's place near the limits of a
// double was infinite).
double LengthOf(const VECTOR3& r);

// Surface coordinates of a global position relative to a body, as it stands now.
void EquatorialPosition(const Body& body, const VECTOR3& global, double& lng, double& lat,
                        double& radius);

// A global direction or velocity in the axes of FRAME (a REFFRAME: global, the vessel's own, its
// body's own, or its local horizon); false for another value.
bool InReferenceFrame(const VesselRecord& v, int frame, const VECTOR3& global, VECTOR3& out);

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
