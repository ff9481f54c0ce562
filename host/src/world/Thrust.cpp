#include "world/Thrust.h"

#include <algorithm>
#include <cmath>

#include "attachments/Attachments.h"
#include "files/Log.h"
#include "vessels/VesselState.h"
#include "world/Frames.h"

namespace host::detail {

namespace {

// What a structure's thrusters give, in the frame of the vessel that leads it, about its centre.
struct Load {
    VECTOR3 force;
    VECTOR3 torque;
    double mass;
};

Load StructureLoad(const VesselRecord& v) {
    if (!v.parts) {
        return {_V(0, 0, 0), _V(0, 0, 0), MassOf(v)};
    }
    const ThrusterSet& t = v.parts->thrusters;
    Load load{t.force, t.torque, MassOf(v)};
    for (const DockLink* link : v.parts->docks.links) {
        if (link->leader != &v) {
            continue;
        }
        Load behind = StructureLoad(*link->follower);
        VECTOR3 force = mul(link->rot, behind.force);
        load.force += force;
        load.torque += mul(link->rot, behind.torque) + crossp(link->pos, force);
        load.mass += behind.mass;
    }
    return load;
}

// Euler's equations about the principal axes, with the moments of inertia m PMI; an axis without
// a moment of inertia does not turn.
double AngularAcceleration(double torque, double mass, double pmi, double otherTerm) {
    return pmi > 0 && mass > 0 ? (torque / mass - otherTerm) / pmi : 0.0;
}

}  // namespace

VECTOR3 Gravity(const VesselRecord& v) {
    VECTOR3 r = v.pos - v.body->pos;
    double d = length(r);
    return d > 0 ? r * (-v.body->gm / (d * d * d)) : _V(0, 0, 0);
}

double MassOf(const VesselRecord& v) {
    double m = v.emptyMass;
    for (const PropellantRecord* p : v.propellants) {
        m += p->mass;
    }
    return m;
}

namespace {

// Burns v's firing thrusters for the step (v has parts).
void BurnThrusters(VesselRecord& v, double dt) {
    ThrusterSet& t = v.parts->thrusters;
    VECTOR3 thrust = _V(0, 0, 0), torque = _V(0, 0, 0);
    for (ThrusterRecord* th : t.firing) {
        double level = th->stepLevel >= 0 ? th->stepLevel : th->level;
        th->stepLevel = -1;
        double force = AvailableThrust(*th, level);
        if (force <= 0) {
            continue;
        }
        PropellantRecord& tank = *th->tank;
        double burnt = force / (th->isp * tank.efficiency) * dt;
        if (burnt > tank.mass) {
            force *= tank.mass / burnt;
            burnt = tank.mass;
        }
        tank.mass = std::max(0.0, tank.mass - burnt);
        VECTOR3 push = th->dir * force;
        thrust += push;
        torque += crossp(th->pos, push);
    }
    // The thrusters left without a level leave the firing ones.
    auto idle = [](ThrusterRecord* th) {
        th->firing = th->level > 0;
        return !th->firing;
    };
    t.firing.erase(std::remove_if(t.firing.begin(), t.firing.end(), idle), t.firing.end());
    t.thrust = thrust;
    t.thrustTorque = torque;
    t.force = thrust + t.addedForce;
    t.torque = torque + t.addedTorque;
    t.addedForce = t.addedTorque = _V(0, 0, 0);
}

}  // namespace

void BurnStructure(VesselRecord& v, double dt, std::uint64_t step) {
    if (!v.parts) {
        return;
    }
    ThrusterSet& t = v.parts->thrusters;
    if (t.burntInStep != step && v.alive && v.listed && !v.deleting) {
        t.burntInStep = step;
        BurnThrusters(v, dt);
    }
    for (const DockLink* link : v.parts->docks.links) {
        if (link->leader == &v) {
            BurnStructure(*link->follower, dt, step);
        }
    }
}

bool LiftsOff(VesselRecord& v) {
    if (!v.parts) {
        return false;
    }
    Load load = StructureLoad(v);
    VECTOR3 g = Gravity(v);
    double weight = load.mass * length(g);
    if (!(weight > 0) || !(dotp(mul(v.rot, load.force), -unit(g)) > weight)) {
        return false;
    }
    ClearGroundState(v);
    v.contact = true;  // until its first step takes it up
    return true;
}

void ApplyThrust(VesselRecord& v, double dt, const AirLoads& air) {
    const bool inAir = dotp(air.force, air.force) != 0 || dotp(air.torque, air.torque) != 0;
    if (!v.parts) {
        // Nothing turns it: the air only pushes it.
        const double mass = MassOf(v);
        if (inAir && mass > 0 && IsFinite(air.force)) {
            v.vel += mul(v.rot, air.force) * (dt / mass);
        }
        return;
    }
    ThrusterSet& t = v.parts->thrusters;
    if (!inAir && v.parts->docks.links.empty() && dotp(t.force, t.force) == 0 &&
        dotp(t.torque, t.torque) == 0 && dotp(t.angularVel, t.angularVel) == 0) {
        t.angularAcc = _V(0, 0, 0);
        return;  // nothing pushes it and it does not turn
    }
    Load load = StructureLoad(v);
    load.force += air.force;
    load.torque += air.torque;
    if (load.mass > 0) {
        VECTOR3 dv = mul(v.rot, load.force) * (dt / load.mass);
        if (IsFinite(dv)) {
            v.vel += dv;
        }
    }
    const VECTOR3& w = t.angularVel;
    const VECTOR3& pmi = v.pmi;
    VECTOR3 alpha =
        _V(AngularAcceleration(load.torque.x, load.mass, pmi.x, (pmi.z - pmi.y) * w.y * w.z),
           AngularAcceleration(load.torque.y, load.mass, pmi.y, (pmi.x - pmi.z) * w.z * w.x),
           AngularAcceleration(load.torque.z, load.mass, pmi.z, (pmi.y - pmi.x) * w.x * w.y));
    VECTOR3 turned = w + alpha * dt;
    MATRIX3 rot = TurnedBy(v.rot, turned * dt);
    if (!IsFinite(turned) || !IsFinite(alpha) || !IsFinite(rot)) {
        WriteLog("Host: the rotation of " + v.name +
                 " would leave it not finite; it stops turning");
        t.angularVel = t.angularAcc = _V(0, 0, 0);
        return;
    }
    t.angularAcc = alpha;
    t.angularVel = turned;
    v.rot = rot;
}

VECTOR3 SpinOf(const VesselRecord& v) {
    const VesselRecord& top = TopParent(v);
    if (!top.parts) {
        return _V(0, 0, 0);
    }
    return tmul(v.rot, mul(top.rot, top.parts->thrusters.angularVel));
}

void StopTurning(VesselRecord& v) {
    if (v.parts) {
        v.parts->thrusters.angularVel = _V(0, 0, 0);
    }
}

}  // namespace host::detail
