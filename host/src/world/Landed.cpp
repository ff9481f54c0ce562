#include "host/src/world/Landed.h"

#include <cmath>

#include "host/src/scenarios/Bases.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Contact.h"
#include "host/src/world/Frames.h"

namespace host::detail {

namespace {

const double kRestBeforeLanding = 5.0;  // [s]
const double kRestWindow = 0.1;         // [s]
const double kTimeTolerance = 1e-9;     // s: sums of steps carry rounding
// A vessel at rest moves less than this, squared over the window [m^2/s], and turns less than
// this over it [rad/s].
const double kRestMove = 1e-4;
const double kRestTurn = 1e-4;

// The angle of the turn from A to B.
double TurnAngle(const MATRIX3& a, const MATRIX3& b) {
    const MATRIX3 d = mul(Transpose(a), b);
    const VECTOR3 axis = _V(d.m32 - d.m23, d.m13 - d.m31, d.m21 - d.m12);
    return std::atan2(0.5 * length(axis), 0.5 * (d.m11 + d.m22 + d.m33 - 1));
}

}  // namespace

BodyTurn TurnOf(const Body& body, double t0, double t1) {
    return {&body, BodyRotation(body, t0), BodyRotation(body, t1), BodyAngularVelocity(body)};
}

void CarryLanded(VesselRecord& v, const BodyTurn& turn) {
    const Body& body = *v.body;
    if (!v.groundHeld) {
        v.groundPos = tmul(turn.from, v.pos - body.pos);
        v.groundRot = mul(Transpose(turn.from), v.rot);
        v.groundHeld = true;
    }
    const VECTOR3 rel = mul(turn.to, v.groundPos);
    v.pos = body.pos + rel;
    v.rot = mul(turn.to, v.groundRot);
    v.vel = crossp(rel, turn.spin);  // the surface's velocity there
}

void CheckRest(VesselRecord& v, bool touching, bool thrusting, double simt, const MATRIX3& pose) {
    if (!touching || thrusting) {
        v.restTiming = false;
        return;
    }
    const VECTOR3 pos = tmul(pose, v.pos - v.body->pos);
    const MATRIX3 rot = mul(Transpose(pose), v.rot);
    if (!v.restTiming) {
        v.restTiming = true;
        v.restStart = simt;
        v.restPos = pos;
        v.restRot = rot;
        return;
    }
    const double since = simt - v.restStart;
    if (since < kRestWindow - kTimeTolerance) {
        return;
    }
    const VECTOR3 moved = pos - v.restPos;
    const bool moving =
        dotp(moved, moved) / since > kRestMove || TurnAngle(v.restRot, rot) / since > kRestTurn;
    v.restPos = pos;
    v.restRot = rot;
    if (moving) {
        v.restStart = simt;
    } else if (since > kRestBeforeLanding + kTimeTolerance) {
        SetLanded(v);  // as it rests
        double lng, lat, radius;
        EquatorialPosition(*v.body, v.pos, lng, lat, radius);
        FindPadAt(*v.body, lng, lat, v.base, v.pad);
    }
}

void StandOnGear(const VesselRecord& v, double mass, double lng, double lat, double hdg,
                 MATRIX3& rot, VECTOR3& rel) {
    const MATRIX3 level = LevelRotation(*v.body, lng, lat, hdg);
    VECTOR3 tilt;
    double height;
    if (!GearStance(v, mass, tilt, height)) {
        rot = level;
        rel = SurfacePosition(*v.body, lng, lat, v.body->radius + LevelElevation(v)) - v.body->pos;
        return;
    }
    // The turn that puts the gear's normal on the vessel's up axis.
    const VECTOR3 up = _V(0, 1, 0);
    const VECTOR3 k = crossp(tilt, up);
    const double c = dotp(tilt, up);
    const MATRIX3 K = _M(0, -k.z, k.y, k.z, 0, -k.x, -k.y, k.x, 0);
    MATRIX3 turn = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
    if (c > -1 + 1e-12) {
        const MATRIX3 K2 = mul(K, K);
        for (int e = 0; e < 9; ++e) {
            turn.data[e] += K.data[e] + K2.data[e] / (1 + c);
        }
    }
    // The vessel's frame turned so that its gear's normal stands on the local vertical.
    rot = mul(level, turn);
    rel = SurfacePosition(*v.body, lng, lat, v.body->radius + height) - v.body->pos;
}

}  // namespace host::detail
