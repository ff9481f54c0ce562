#include "host/src/world/Contact.h"

#include <algorithm>
#include <cmath>

#include "host/src/world/Frames.h"

namespace host::detail {

namespace {

// A point is held at most this far below the surface.
const double kMaxDepth = 1.0;  // [m]
// Friction presses with the spring's force at this depth at most.
const double kFrictionDepth = 0.1;  // [m]
// Below this speed friction falls off with its square root.
const double kFullFrictionSpeed = 10.0;  // [m/s]
// The contact torque turns a vessel at most this far in a stage.
const double kMaxStageTurn = 10.0 * RAD;

inline double Friction(double mu, double pressing, double speed) {
    if (speed == 0) {
        return 0.0;
    }
    const double magnitude = std::fabs(speed);
    double f = mu * pressing;
    if (magnitude < kFullFrictionSpeed) {
        f *= std::sqrt(0.1 * magnitude);
    }
    return speed > 0 ? -f : f;
}

// The scale that holds a friction TOTAL to what stops the centre, moving at CENTRE along it,
// within the stage (STOPPING the mass over the stage step): only a total that opposes the
// centre's motion is held, and none acts along a direction the centre does not move in.
inline double FrictionScale(double total, double centre, double stopping) {
    if (centre == 0) {
        return 0.0;
    }
    const double cap = stopping * std::fabs(centre);
    if (total * centre < 0 && std::fabs(total) > cap) {
        return cap / std::fabs(total);
    }
    return 1.0;
}

}  // namespace

ContactFrame PrepareContact(const VesselRecord& v, const VECTOR3& bodySpin, double mass,
                            double stageStep, const double* brakes) {
    ContactFrame f;
    if (v.touchdown.size() < 3) {
        return f;
    }
    f.points = v.touchdown.data();
    f.count = static_cast<int>(std::min<size_t>(v.touchdown.size(), kMostPoints));
    f.centre = v.body->pos;
    f.radius = v.body->radius;
    f.radius2 = f.radius * f.radius;
    f.perDiameter = 0.5 / f.radius;
    // Past the rounding of g^2 - R^2: a point nearer may lie below, one farther surely does not.
    f.mayBeBelow = f.radius2 * 1e-12;
    // A point at a distance g from the centre lies |g| - R = R (sqrt(1 + 2q/R) - 1) deep with
    // q = (g^2 - R^2) / 2R, that is q - q^2/2R + q^3/2R^2 ...: within a millionth of the radius
    // the first two terms give it to a millionth of a millionth of the depth, below the root's
    // own rounding, and without a root.
    f.shallow = 1e-6 * f.radius;
    f.spin = bodySpin;
    for (int i = 0; i < f.count; ++i) {
        const TOUCHDOWNVTX& t = f.points[i];
        f.reach2[i] = dotp(t.pos, t.pos);
        f.muAlong[i] = i < 3 ? t.mu_lng : t.mu;
        if (brakes != nullptr && (i == 1 || i == 2)) {
            f.muAlong[i] += (t.mu - t.mu_lng) * brakes[i - 1];
        }
    }
    f.forward = v.touchdown[0].pos - (v.touchdown[1].pos + v.touchdown[2].pos) * 0.5;
    f.stopping = mass / stageStep;
    const double pmi[3] = {v.pmi.x, v.pmi.y, v.pmi.z};
    for (int j = 0; j < 3; ++j) {
        f.turnPerTorque.data[j] = pmi[j] > 0 ? 1.0 / (mass * pmi[j]) : 0.0;
    }
    const double most = kMaxStageTurn / (stageStep * stageStep);
    f.mostTurnRate2 = most * most;
    return f;
}

bool ContactLoads(const ContactFrame& f, const RigidState& s, ContactLoad& load) {
    load = ContactLoad{};
    if (f.count == 0) {
        return false;
    }
    const VECTOR3 rel = s.pos - f.centre;
    const double r2 = dotp(rel, rel);
    if (!(r2 > 0)) {
        return false;
    }
    // The centre's place seen from the vessel, UP: a point p lies g from the body's centre with
    // g^2 - R^2 = (r^2 - R^2) + 2 p.up + p^2.
    const VECTOR3 up = tmul(s.rot, rel);
    const double above = r2 - f.radius2;
    double depth[kMostPoints];
    bool any = false;
    for (int i = 0; i < f.count; ++i) {
        const double excess = above + 2 * dotp(f.points[i].pos, up) + f.reach2[i];
        depth[i] = 0;
        if (excess <= f.mayBeBelow) {
            const double q = excess * f.perDiameter;
            const double deep = q > -f.shallow ? q - q * q * f.perDiameter
                                               : std::sqrt(excess + f.radius2) - f.radius;
            depth[i] = std::max(deep, -kMaxDepth);
            any = any || depth[i] < 0;
        }
    }
    if (!any) {
        return false;
    }
    // The local vertical, the gear's forward direction in the horizon and the one across it, in
    // the vessel's frame; the centre's velocity over the turning surface. The forward direction
    // is found from UP before its length is known (forward r^2 - up (forward . up) is r^2 times
    // the projection), so that the two roots need not wait on each other.
    const VECTOR3 hn = up * (1.0 / std::sqrt(r2));
    VECTOR3 d1h = f.forward * r2 - up * dotp(f.forward, up);
    const double d1h2 = dotp(d1h, d1h);
    d1h = d1h2 > 0 ? d1h * (1.0 / std::sqrt(d1h2)) : _V(0, 0, 1);
    const VECTOR3 d2h = crossp(hn, d1h);
    const VECTOR3 centre = tmul(s.rot, s.vel - crossp(rel, f.spin));

    // The totals of the normal forces and of the friction along and across, and the points
    // weighted by each: the torque of forces along one direction d at points p is d x sum(f p).
    double pressed = 0, along = 0, across = 0;
    VECTOR3 pressedAt{}, alongAt{}, acrossAt{};
    for (int i = 0; i < f.count; ++i) {
        if (!(depth[i] < 0)) {
            continue;
        }
        const TOUCHDOWNVTX& t = f.points[i];
        const VECTOR3 gv = centre + crossp(t.pos, s.omega);
        const double normal = -depth[i] * t.stiffness - dotp(gv, hn) * t.damping;
        const double pressing = t.stiffness * std::min(-depth[i], kFrictionDepth);
        const double lng = Friction(f.muAlong[i], pressing, dotp(gv, d1h));
        const double lat = Friction(t.mu, pressing, dotp(gv, d2h));
        pressed += normal;
        along += lng;
        across += lat;
        pressedAt += t.pos * normal;
        alongAt += t.pos * lng;
        acrossAt += t.pos * lat;
    }
    const double lngScale = FrictionScale(along, dotp(centre, d1h), f.stopping);
    const double latScale = FrictionScale(across, dotp(centre, d2h), f.stopping);
    load.force = hn * pressed + d1h * (along * lngScale) + d2h * (across * latScale);
    load.torque =
        crossp(hn, pressedAt) + crossp(d1h, alongAt) * lngScale + crossp(d2h, acrossAt) * latScale;
    const VECTOR3 turn = _V(load.torque.x * f.turnPerTorque.x, load.torque.y * f.turnPerTorque.y,
                            load.torque.z * f.turnPerTorque.z);
    const double turn2 = dotp(turn, turn);
    if (turn2 > f.mostTurnRate2) {
        load.torque *= std::sqrt(f.mostTurnRate2 / turn2);
    }
    return true;
}

int ContactSubsteps(const VesselRecord& v, const RigidState& s, const VECTOR3& centre,
                    const VECTOR3& pmi, double mass, double dt, int substeps) {
    // Every motion of the points' springs and dampers moves as a damped oscillator whose
    // damping and stiffness per unit of mass are at most the sums LD and LK below (the traces of
    // the damping and stiffness over the mass and inertia, each point pressing along the
    // vertical N: along it, and about each axis by its arm N x p). Overdamped, such a motion
    // decays at a rate within LD, on the negative real axis; oscillating, it turns at sqrt(LK).
    // The stage step h follows both where h LD and h sqrt(LK) stay within these bounds, inside
    // the top level's region of stability (it reaches 5.0 along the negative real axis, 2.36 on
    // the imaginary one and more between).
    constexpr double kRealLimit = 4.0;
    constexpr double kImaginaryLimit = 2.0;
    constexpr int kMostSubsteps = 1000;
    const VECTOR3 rel = s.pos - v.body->pos;
    const double r = length(rel);
    if (!(mass > 0) || !(r > 0)) {
        return substeps;
    }
    const VECTOR3 n = tmul(s.rot, rel / r);
    const double inertia[3] = {pmi.x, pmi.y, pmi.z};
    double damping = 0, stiffness = 0;
    for (const TOUCHDOWNVTX& t : v.touchdown) {
        const VECTOR3 arm = crossp(n, t.pos - centre);
        double moved = 1.0;  // the normal velocity per unit of normal impulse, times the mass
        for (int j = 0; j < 3; ++j) {
            if (inertia[j] > 0) {
                moved += arm.data[j] * arm.data[j] / inertia[j];
            }
        }
        damping += t.damping * moved / mass;
        stiffness += t.stiffness * moved / mass;
    }
    const double need =
        std::ceil(std::max(dt * damping / kRealLimit, dt * std::sqrt(stiffness) / kImaginaryLimit));
    if (!(need > substeps)) {
        return substeps;
    }
    return need >= kMostSubsteps ? kMostSubsteps : static_cast<int>(need);
}

bool NearGround(VesselRecord& v, const VECTOR3& pos) {
    if (v.touchdownReach < 0) {
        double reach = 0;
        for (const TOUCHDOWNVTX& t : v.touchdown) {
            reach = std::max(reach, length(t.pos));
        }
        v.touchdownReach = reach;
    }
    return length(pos - v.body->pos) - v.body->radius <= v.touchdownReach;
}

bool AnyPointBelow(const VesselRecord& v, const RigidState& s) {
    const VECTOR3 rel = s.pos - v.body->pos;
    for (const TOUCHDOWNVTX& t : v.touchdown) {
        if (length(mul(s.rot, t.pos) + rel) < v.body->radius) {
            return true;
        }
    }
    return false;
}

bool BelowHorizon(const VesselRecord& v) {
    const VECTOR3 rel = v.pos - v.body->pos;
    const double r = length(rel);
    if (!(r > 0)) {
        return false;
    }
    const VECTOR3 up = rel / r;
    for (const TOUCHDOWNVTX& t : v.touchdown) {
        if (r + dotp(mul(v.rot, t.pos), up) < v.body->radius) {
            return true;
        }
    }
    return false;
}

bool GearStance(const VesselRecord& v, double mass, VECTOR3& tilt, double& height) {
    if (v.touchdown.size() < 3 || !(mass > 0)) {
        return false;
    }
    const TOUCHDOWNVTX* gear = v.touchdown.data();
    const double radius = v.body->radius;
    const double weight = v.body->gm * mass / (radius * radius);
    // The gear's plane: its normal, and each point's place in it.
    VECTOR3 mid = (gear[1].pos + gear[2].pos) * 0.5;
    VECTOR3 n = crossp(gear[0].pos - mid, gear[2].pos - gear[1].pos);
    if (!(length(n) > 0)) {
        return false;
    }
    n = unit(n);
    VECTOR3 ax = gear[2].pos - gear[1].pos;
    ax = unit(ax - n * dotp(ax, n));
    const VECTOR3 az = crossp(ax, n);
    // Compressions d: the springs carry the weight, with no moment about the centre.
    double m[3][4];
    for (int i = 0; i < 3; ++i) {
        const double k = gear[i].stiffness;
        m[0][i] = k;
        m[1][i] = k * dotp(gear[i].pos, ax);
        m[2][i] = k * dotp(gear[i].pos, az);
    }
    m[0][3] = weight;
    m[1][3] = m[2][3] = 0;
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r) {
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) {
                pivot = r;
            }
        }
        if (!(std::fabs(m[pivot][c]) > 0)) {
            return false;
        }
        std::swap(m[c], m[pivot]);
        for (int r = 0; r < 3; ++r) {
            if (r != c) {
                const double f = m[r][c] / m[c][c];
                for (int k = c; k < 4; ++k) {
                    m[r][k] -= f * m[c][k];
                }
            }
        }
    }
    VECTOR3 pressed[3];
    for (int i = 0; i < 3; ++i) {
        pressed[i] = gear[i].pos + n * (m[i][3] / m[i][i]);
    }
    const VECTOR3 pmid = (pressed[1] + pressed[2]) * 0.5;
    VECTOR3 up = crossp(pressed[0] - pmid, pressed[2] - pressed[1]);
    if (!(length(up) > 0)) {
        return false;
    }
    tilt = unit(up);
    height = dotp(tilt, -pressed[0]);
    return std::isfinite(height) && IsFinite(tilt);
}

}  // namespace host::detail
