#include "host/src/world/Composite.h"

#include <cmath>

#include "host/src/attachments/Attachments.h"
#include "host/src/attachments/Docking.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

namespace {

double PartMass(const VesselRecord& v, bool frame) {
    return frame && v.parts ? v.parts->thrusters.stepMass : MassOf(v);
}

// For each axis, the sum of the squares of a vector's two other components.
VECTOR3 SquaresAcross(const VECTOR3& p) {
    return _V(p.y * p.y + p.z * p.z, p.z * p.z + p.x * p.x, p.x * p.x + p.y * p.y);
}

// What a structure's centre and moments are made of: its mass, its first moment, and its second
// moments about the leader's centre along the leader's axes.
struct Sums {
    double mass = 0;
    VECTOR3 first{};
    VECTOR3 second{};
};

// Adds v, standing at POS with its axes ROT in the leader's frame, and what is docked behind it.
// The six masses m/6 at POS +- d_k e_k (e_k its axes) add m (POS's squares across an axis) and,
// for each axis k, m/3 d_k^2 (e_k's squares across it): the terms across cancel in the pairs.
void Add(const VesselRecord& v, const VECTOR3& pos, const MATRIX3& rot, bool frame, Sums& s) {
    const double m = PartMass(v, frame);
    const VECTOR3& i = v.pmi;
    const double spread[3] = {1.5 * std::fabs(-i.x + i.y + i.z), 1.5 * std::fabs(i.x - i.y + i.z),
                              1.5 * std::fabs(i.x + i.y - i.z)};
    s.mass += m;
    s.first += pos * m;
    s.second += SquaresAcross(pos) * m;
    for (int k = 0; k < 3; ++k) {
        s.second += SquaresAcross(Column(rot, k)) * (m / 3 * spread[k]);
    }
    if (!v.parts) {
        return;
    }
    for (const DockLink* link : v.parts->docks.links) {
        if (link->leader == &v) {
            Add(*link->follower, pos + mul(rot, link->pos), mul(rot, link->rot), frame, s);
        }
    }
}

VECTOR3 AngularVelOf(const VesselRecord& v) {
    return v.parts ? v.parts->thrusters.angularVel : _V(0, 0, 0);
}

// The centre of mass of the structure taken as M through member AT, global.
VECTOR3 CentreOf(const VesselRecord& at, const StructureMotion& m) {
    return at.pos + mul(at.rot, m.centre);
}

}  // namespace

bool Weighable(double mass) {
    return mass > 0 && std::isfinite(mass);
}

bool LeadsFollowers(const VesselRecord& v) {
    if (!v.parts) {
        return false;
    }
    for (const DockLink* link : v.parts->docks.links) {
        if (link->leader == &v) {
            return true;
        }
    }
    return false;
}

Composite CompositeOf(const VesselRecord& leader, bool frame) {
    if (!LeadsFollowers(leader)) {
        return {PartMass(leader, frame), _V(0, 0, 0), leader.pmi};
    }
    Sums s;
    Add(leader, _V(0, 0, 0), _M(1, 0, 0, 0, 1, 0, 0, 0, 1), frame, s);
    if (!Weighable(s.mass)) {
        // No centre to be had (an infinite mass makes every first moment infinite or not a
        // number): the structure turns about its leader's centre, as a vessel of that mass would.
        return {s.mass, _V(0, 0, 0), leader.pmi};
    }
    Composite c;
    c.mass = s.mass;
    c.centre = s.first / s.mass;
    // About the centre: the parallel axes' terms taken away.
    c.pmi = s.second / s.mass - SquaresAcross(c.centre);
    return c;
}

VECTOR3 PointVelocity(const VesselRecord& v, const VECTOR3& vel, const VECTOR3& local,
                      const VECTOR3& omega) {
    return vel + mul(v.rot, crossp(local, omega));
}

StructureMotion MotionOf(const VesselRecord& member) {
    const VesselRecord* root = &member;
    while (const VesselRecord* leader = DockLeaderOf(*root)) {
        root = leader;
    }
    const Composite c = CompositeOf(*root, false);
    const VECTOR3 omega = AngularVelOf(*root);
    StructureMotion m;
    m.mass = c.mass;
    const VECTOR3 centre = root->pos + mul(root->rot, c.centre);
    m.centre = tmul(member.rot, centre - member.pos);
    m.vel = PointVelocity(*root, root->vel, c.centre, omega);
    m.spin = mul(root->rot, _V(c.pmi.x * omega.x, c.pmi.y * omega.y, c.pmi.z * omega.z) * c.mass);
    return m;
}

void JoinMotions(VesselRecord& leader, const VesselRecord& atA, const StructureMotion& a,
                 const VesselRecord& atB, const StructureMotion& b) {
    const double both = a.mass + b.mass;
    const Composite c = CompositeOf(leader, false);
    if (!Weighable(both) || !Weighable(c.mass)) {
        return;  // no momentum to share: each keeps the motion it had
    }
    const VECTOR3 vel = (a.vel * a.mass + b.vel * b.mass) / both;
    const VECTOR3 centre = leader.pos + mul(leader.rot, c.centre);
    // Each part's own spin and its motion about the common centre (m v x r in the frame's sense
    // of the cross product, whose rate is the torque F x r).
    VECTOR3 spin = a.spin + b.spin;
    spin += crossp(a.vel - vel, CentreOf(atA, a) - centre) * a.mass;
    spin += crossp(b.vel - vel, CentreOf(atB, b) - centre) * b.mass;
    const VECTOR3 local = tmul(leader.rot, spin);
    auto rate = [&](double l, double pmi) { return pmi > 0 ? l / (c.mass * pmi) : 0.0; };
    const VECTOR3 omega =
        _V(rate(local.x, c.pmi.x), rate(local.y, c.pmi.y), rate(local.z, c.pmi.z));
    leader.vel = PointVelocity(leader, vel, c.centre, -omega);
    PartsOf(leader).thrusters.angularVel = omega;
    PlaceChildren(leader);
}

}  // namespace host::detail
