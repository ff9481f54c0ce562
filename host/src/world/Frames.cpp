/*
 * Carries places and directions between global axes, the turning body's axes, the local horizon
 * and a vessel's own frame. Matrices hold a frame's axes as columns, so mul takes a vector out of
 * that frame and tmul brings it back in. The horizon functions work in the body's axes, and
 * BodyRotationNow then turns the result to global, which makes such results good only for the
 * body's present attitude. Surface readings run the other way, taking off the body's position
 * first. Vessels and bodies are only read here.
 */
#include "host/src/world/Frames.h"

#include <algorithm>
#include <cmath>

#include "host/src/world/Bodies.h"
#include "host/src/world/World.h"

namespace host::detail {

// The body's y axis is its pole and longitude runs from x toward z. At longitude and latitude 0,
// east is (0, 0, 1), up (1, 0, 0) and north (0, 1, 0). East has no vertical part, so latitude does
// not enter.
VECTOR3 HorizonEast(double lng) {
    return _V(-std::sin(lng), 0, std::cos(lng));
}

VECTOR3 HorizonUp(double lng, double lat) {
    return _V(std::cos(lat) * std::cos(lng), std::sin(lat), std::cos(lat) * std::sin(lng));
}

VECTOR3 HorizonNorth(double lng, double lat) {
    return _V(-std::sin(lat) * std::cos(lng), std::cos(lat), -std::sin(lat) * std::sin(lng));
}

MATRIX3 FromColumns(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
    return _M(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}

VECTOR3 Column(const MATRIX3& m, int i) {
    return _V(m.data[i], m.data[3 + i], m.data[6 + i]);
}

MATRIX3 Transpose(const MATRIX3& m) {
    return _M(m.m11, m.m21, m.m31, m.m12, m.m22, m.m32, m.m13, m.m23, m.m33);
}

MATRIX3 HorizonFrame(double lng, double lat) {
    return FromColumns(HorizonEast(lng), HorizonUp(lng, lat), HorizonNorth(lng, lat));
}

MATRIX3 HorizonAxes(const Body& body, double lng, double lat) {
    return mul(BodyRotationNow(body), HorizonFrame(lng, lat));
}

VECTOR3 SurfacePosition(const Body& body, double lng, double lat, double radius) {
    return body.pos + mul(BodyRotationNow(body), HorizonUp(lng, lat)) * radius;
}

namespace {

MATRIX3 Rx(double t) {
    return _M(1, 0, 0, 0, std::cos(t), -std::sin(t), 0, std::sin(t), std::cos(t));
}
MATRIX3 Ry(double t) {
    return _M(std::cos(t), 0, std::sin(t), 0, 1, 0, -std::sin(t), 0, std::cos(t));
}
MATRIX3 Rz(double t) {
    return _M(std::cos(t), -std::sin(t), 0, std::sin(t), std::cos(t), 0, 0, 0, 1);
}

}  // namespace

// Multiplied out, m13 is -sin(y), m23 and m33 are cos(y) times sin(x) and cos(x), and m12 and m11
// are cos(y) times sin(z) and cos(z). ArotFromRotation reads the angles back from these five
// elements.
MATRIX3 RotationFromArot(const VECTOR3& arot) {
    return mul(mul(Rx(-arot.x), Ry(-arot.y)), Rz(-arot.z));
}

// The middle angle comes back within a quarter turn of zero. The clamp keeps an element that
// rounding pushed just past 1 from making asin return NaN.
VECTOR3 ArotFromRotation(const MATRIX3& R) {
    return _V(std::atan2(R.m23, R.m33), -std::asin(std::clamp(R.m13, -1.0, 1.0)),
              std::atan2(R.m12, R.m11));
}

VECTOR3 StateArot(const VesselRecord& v, bool landed) {
    return ArotFromRotation(landed ? mul(Transpose(BodyRotationNow(*v.body)), v.rot) : v.rot);
}

// Puts back on the left the body rotation that StateArot took off there. Angles saved for a landed
// vessel and applied later therefore give a pose that has turned with the ground.
MATRIX3 RotationFromStateArot(const Body& body, const VECTOR3& arot, bool landed) {
    const MATRIX3 rot = RotationFromArot(arot);
    return landed ? mul(BodyRotationNow(body), rot) : rot;
}

namespace {

// An orthonormal frame from a direction and a rotation reference: (dir, rot', dir x rot').
MATRIX3 PointFrame(const VECTOR3& dirIn, const VECTOR3& rotIn) {
    // A zero direction cannot be normalised, so +z stands in for it.
    VECTOR3 d = length(dirIn) > 0 ? unit(dirIn) : _V(0, 0, 1);
    VECTOR3 r = rotIn - d * dotp(rotIn, d);
    if (length(r) < 1e-12) {
        // Reference parallel to the direction: take any perpendicular.
        r = std::abs(d.x) < 0.9 ? _V(1, 0, 0) : _V(0, 1, 0);
        // The axis was picked to lie well away from d, so at least 0.43 of its length is left
        // after this projection and the normalising below is sound.
        r = r - d * dotp(r, d);
    }
    r = unit(r);
    return FromColumns(d, r, crossp(d, r));
}

}  // namespace

// Flipping two axes keeps the frame a proper rotation, where flipping one would mirror it. With
// both directions (0, 0, 1) and both references (0, 1, 0), the result is a half turn about y.
MATRIX3 MatedRotation(const VECTOR3& dir, const VECTOR3& rot, const VECTOR3& otherDir,
                      const VECTOR3& otherRot) {
    MATRIX3 own = PointFrame(dir, rot);
    // The other point looks back at this one: its direction and the third axis flip.
    MATRIX3 facing = FromColumns(-Column(own, 0), Column(own, 1), -Column(own, 2));
    return mul(facing, Transpose(PointFrame(otherDir, otherRot)));
}

// Heading 0 faces north with east to the right; a quarter turn faces east with south to the right.
// HeadingOf reads the same angle back.
MATRIX3 LevelRotation(const Body& body, double lng, double lat, double hdg) {
    VECTOR3 e = HorizonEast(lng), u = HorizonUp(lng, lat), n = HorizonNorth(lng, lat);
    VECTOR3 right = e * std::cos(hdg) - n * std::sin(hdg);
    VECTOR3 forward = n * std::cos(hdg) + e * std::sin(hdg);
    return mul(BodyRotationNow(body), FromColumns(right, u, forward));
}

double LengthOf(const VECTOR3& r) {
    const double plain = length(r);
    if (!std::isinf(plain)) {
        return plain;
    }
    // Scaling by the largest component keeps the squares in range: (3e200, 4e200, 0) becomes
    // (0.75, 1, 0) of length 1.25, giving 5e200. An infinite component is returned as it is, since
    // dividing by it would give NaN.
    const double largest = std::max({std::fabs(r.x), std::fabs(r.y), std::fabs(r.z)});
    return std::isinf(largest) ? largest : largest * length(r / largest);
}

void EquatorialPosition(const Body& body, const VECTOR3& global, double& lng, double& lat,
                        double& radius) {
    VECTOR3 r = tmul(BodyRotationNow(body), global - body.pos);
    radius = LengthOf(r);
    lng = std::atan2(r.z, r.x);
    // At the body's very centre the ratio would be 0 / 0, so latitude is set to 0.
    lat = radius > 0 ? std::asin(std::clamp(r.y / radius, -1.0, 1.0)) : 0.0;
}

bool InReferenceFrame(const VesselRecord& v, int frame, const VECTOR3& global, VECTOR3& out) {
    switch (frame) {
        case FRAME_GLOBAL:
            out = global;
            return true;
        case FRAME_LOCAL:
            out = tmul(v.rot, global);
            return true;
        case FRAME_REFLOCAL:
            out = tmul(BodyRotationNow(*v.body), global);
            return true;
        case FRAME_HORIZON: {
            double lng, lat, rad;
            EquatorialPosition(*v.body, v.pos, lng, lat, rad);
            out = tmul(HorizonAxes(*v.body, lng, lat), global);
            return true;
        }
        default:
            out = _V(0, 0, 0);
            return false;
    }
}

double HeadingOf(const VesselRecord& v) {
    double lng, lat, rad;
    EquatorialPosition(*v.body, v.pos, lng, lat, rad);
    VECTOR3 forward = tmul(BodyRotationNow(*v.body), Column(v.rot, 2));
    double h = std::atan2(dotp(forward, HorizonEast(lng)), dotp(forward, HorizonNorth(lng, lat)));
    if (h < 0) {
        h += PI2;
    }
    // Adding a full turn to a tiny negative angle can round to exactly 2 pi, which this folds to 0
    // to keep the range half open.
    return h >= PI2 ? 0.0 : h;
}

double AltitudeOf(const VesselRecord& v) {
    return LengthOf(v.pos - v.body->pos) - v.body->radius;
}

double LowestContactHeight(const VesselRecord& v) {
    if (v.touchdown.empty()) {
        return AltitudeOf(v) - v.size;
    }
    double lowest = 0;
    bool first = true;
    for (const TOUCHDOWNVTX& t : v.touchdown) {
        VECTOR3 g = mul(v.rot, t.pos) + v.pos;
        double h = length(g - v.body->pos) - v.body->radius;
        // The first point always sets the value; starting from 0 alone would hide heights that are
        // all above the surface.
        if (first || h < lowest) {
            lowest = h;
            first = false;
        }
    }
    return lowest;
}

// Looks only at y in the vessel's own frame, so its present attitude plays no part. Points at y
// -2.5, -2.5 and -2 give 2.5.
double LevelElevation(const VesselRecord& v) {
    if (v.touchdown.empty()) {
        return v.size;
    }
    double lowest = v.touchdown.front().pos.y;
    for (const TOUCHDOWNVTX& t : v.touchdown) {
        lowest = std::min(lowest, t.pos.y);
    }
    return -lowest;
}

}  // namespace host::detail
