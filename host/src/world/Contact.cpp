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

double Friction(double mu, double pressing, double speed) {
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
// within the stage: only a total that opposes the centre's motion is held, and none acts along a
// direction the centre does not move in.
double FrictionScale(double total, double centre, double mass, double stageStep) {
    if (centre == 0) {
        return 0.0;
    }
    const double cap = mass * std::fabs(centre) / stageStep;
    if (total * centre < 0 && std::fabs(total) > cap) {
        return cap / std::fabs(total);
    }
    return 1.0;
}

}  // namespace

bool ContactLoads(const VesselRecord& v, const RigidState& s, const VECTOR3& groundVel, double mass,
                  double stageStep, ContactLoad& load, const double* brakes) {
    load = ContactLoad{};
    if (v.touchdown.size() < 3) {
        return false;
    }
    const Body& body = *v.body;
    const VECTOR3 rel = s.pos - body.pos;
    const double r = length(rel);
    if (!(r > 0)) {
        return false;
    }
    double depth[64];
    const size_t n = std::min<size_t>(v.touchdown.size(), 64);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const VECTOR3 g = mul(s.rot, v.touchdown[i].pos) + rel;
        depth[i] = std::max(length(g) - body.radius, -kMaxDepth);
        any = any || depth[i] < 0;
    }
    if (!any) {
        return false;
    }
    // The local vertical, the gear's forward direction in the horizon and the one across it, in
    // the vessel's frame.
    const VECTOR3 hn = tmul(s.rot, rel / r);
    const VECTOR3& p0 = v.touchdown[0].pos;
    const VECTOR3 forward = p0 - (v.touchdown[1].pos + v.touchdown[2].pos) * 0.5;
    VECTOR3 d1h = forward - hn * dotp(forward, hn);
    d1h = length(d1h) > 0 ? unit(d1h) : _V(0, 0, 1);
    const VECTOR3 d2h = crossp(hn, d1h);
    const VECTOR3 centre = tmul(s.rot, groundVel);

    double normal[64], lng[64], lat[64];
    double lngTotal = 0, latTotal = 0;
    for (size_t i = 0; i < n; ++i) {
        if (depth[i] >= 0) {
            continue;
        }
        const TOUCHDOWNVTX& t = v.touchdown[i];
        const VECTOR3 gv = centre + crossp(t.pos, s.omega);
        normal[i] = -depth[i] * t.stiffness - dotp(gv, hn) * t.damping;
        const double pressing = t.stiffness * std::min(-depth[i], kFrictionDepth);
        double muLng = i < 3 ? t.mu_lng : t.mu;
        if (brakes != nullptr && (i == 1 || i == 2)) {
            muLng += (t.mu - t.mu_lng) * brakes[i - 1];
        }
        lng[i] = Friction(muLng, pressing, dotp(gv, d1h));
        lat[i] = Friction(t.mu, pressing, dotp(gv, d2h));
        lngTotal += lng[i];
        latTotal += lat[i];
    }
    const double lngScale = FrictionScale(lngTotal, dotp(centre, d1h), mass, stageStep);
    const double latScale = FrictionScale(latTotal, dotp(centre, d2h), mass, stageStep);
    for (size_t i = 0; i < n; ++i) {
        if (depth[i] >= 0) {
            continue;
        }
        const VECTOR3 f = hn * normal[i] + d1h * (lng[i] * lngScale) + d2h * (lat[i] * latScale);
        load.force += f;
        load.torque += crossp(f, v.touchdown[i].pos);
    }
    if (mass > 0) {
        const VECTOR3 alpha = EulerAcceleration(load.torque / mass, v.pmi, _V(0, 0, 0));
        const double turn = length(alpha) * stageStep * stageStep;
        if (turn > kMaxStageTurn) {
            load.torque *= kMaxStageTurn / turn;
        }
    }
    return true;
}

int ContactSubsteps(const VesselRecord& v, double mass, double dt, int substeps) {
    // The stiffest motion of the points' springs and dampers, along the vertical and about each
    // axis, and the largest stage step h, as h times its rate, that follows it without growing:
    // well inside the methods' stable range, as a touchdown switches the springs on within a
    // stage.
    constexpr double kStableRate = 1.0;
    constexpr int kMostSubsteps = 1000;
    if (!(mass > 0)) {
        return substeps;
    }
    double damping = 0, spring = 0;
    double axisDamping[3] = {}, axisSpring[3] = {};
    for (const TOUCHDOWNVTX& t : v.touchdown) {
        damping += t.damping;
        spring += t.stiffness;
        const double p2 = dotp(t.pos, t.pos);
        const double arm[3] = {p2 - t.pos.x * t.pos.x, p2 - t.pos.y * t.pos.y,
                               p2 - t.pos.z * t.pos.z};
        for (int j = 0; j < 3; ++j) {
            axisDamping[j] += t.damping * arm[j];
            axisSpring[j] += t.stiffness * arm[j];
        }
    }
    double rate = std::max(damping, std::sqrt(spring * mass)) / mass;
    const double pmi[3] = {v.pmi.x, v.pmi.y, v.pmi.z};
    for (int j = 0; j < 3; ++j) {
        if (pmi[j] > 0) {
            const double inertia = mass * pmi[j];
            rate = std::max(rate,
                            std::max(axisDamping[j] / inertia, std::sqrt(axisSpring[j] / inertia)));
        }
    }
    const double need = std::ceil(dt * rate / kStableRate);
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
