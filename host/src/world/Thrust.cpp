#include "host/src/world/Thrust.h"

#include <algorithm>
#include <cmath>

#include "host/src/attachments/Attachments.h"
#include "host/src/files/Log.h"
#include "host/src/vessels/ThrusterParts.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Air.h"
#include "host/src/world/AirLoads.h"
#include "host/src/world/Frames.h"

namespace host::detail {

namespace {

// A body pulls a vessel when its pull is at least this part of all bodies' pull.
const double kWeakestSource = 1e-6;

}  // namespace

GravitySources SourcesAt(const VECTOR3& pos, const Body& ref) {
    GravitySources s;
    const std::vector<Body*>& bodies = TheWorld().bodies;
    if (bodies.size() == 1 && bodies.front() == &ref) {
        s.bodies[s.count++] = &ref;  // a world of one body: it alone pulls
        return s;
    }
    double pull[kMaxGravitySources] = {};
    double total = 0;
    for (const Body* b : bodies) {
        const VECTOR3 d = b->pos - pos;
        total += b->gm / dotp(d, d);
    }
    for (const Body* b : bodies) {
        const VECTOR3 d = b->pos - pos;
        const double g = b->gm / dotp(d, d);
        if (!(g >= kWeakestSource * total)) {
            continue;
        }
        // Kept strongest first; a full list drops its weakest.
        int at;
        if (s.count < kMaxGravitySources) {
            at = s.count++;
        } else if (g > pull[kMaxGravitySources - 1]) {
            at = kMaxGravitySources - 1;
        } else {
            continue;
        }
        while (at > 0 && pull[at - 1] < g) {
            pull[at] = pull[at - 1];
            s.bodies[at] = s.bodies[at - 1];
            --at;
        }
        pull[at] = g;
        s.bodies[at] = b;
    }
    for (int i = 0; i < s.count; ++i) {
        const VECTOR3 d = s.bodies[i]->pos - ref.pos;
        const double r2 = dotp(d, d);
        if (s.bodies[i] != &ref && r2 > 0) {
            s.frame += d * (s.bodies[i]->gm / (r2 * std::sqrt(r2)));
        }
    }
    return s;
}

VECTOR3 Gravity(const VesselRecord& v) {
    return GravityAt(SourcesAt(v.pos, *v.body), v.pos);
}

double MassOf(const VesselRecord& v) {
    double m = v.emptyMass;
    for (const PropellantRecord* p : v.propellants) {
        m += p->mass;
    }
    return m;
}

Load StructureLoad(const VesselRecord& v) {
    if (!v.parts) {
        return {_V(0, 0, 0), _V(0, 0, 0), MassOf(v)};
    }
    const ThrusterSet& t = v.parts->thrusters;
    Load load{t.force, t.torque, t.stepMass};
    for (const DockLink* link : v.parts->docks.links) {
        if (link->leader != &v) {
            continue;
        }
        Load behind = StructureLoad(*link->follower);
        VECTOR3 force = mul(link->rot, behind.force);
        load.force += force;
        load.torque += mul(link->rot, behind.torque) + crossp(force, link->pos);
        load.mass += behind.mass;
        load.members += behind.members;
    }
    return load;
}

namespace {

// Burns v's firing thrusters for the frame and gathers its forces (v has parts), with the air's
// AIR.
void GatherOwnForces(VesselRecord& v, double dt, const AirLoads& air) {
    ThrusterSet& t = v.parts->thrusters;
    t.stepMass = MassOf(v);
    const double p = t.firing.empty() ? 0.0 : AmbientPressure(v);
    VECTOR3 thrust = _V(0, 0, 0), torque = _V(0, 0, 0);
    for (ThrusterRecord* th : t.firing) {
        const double level = EffectiveLevel(*th);
        th->stepLevel = 0;
        const PropellantRecord* tank = th->tank;
        if (tank == nullptr || !tank->alive || tank->mass <= 0) {
            th->level = 0;  // a dry tank stops its thrusters
            continue;
        }
        double force = AvailableThrust(*th, level, p);
        if (force <= 0) {
            continue;
        }
        PropellantRecord& fuel = *th->tank;
        // The flow is that of the vacuum thrust, whatever the pressure.
        double burnt = level * th->maxThrust / (th->isp * fuel.efficiency) * dt;
        if (burnt > fuel.mass) {
            // The host's own rule: a tank that runs dry within the frame gives thrust only for
            // the propellant it held.
            force *= fuel.mass / burnt;
            burnt = fuel.mass;
        }
        fuel.mass = std::max(0.0, fuel.mass - burnt);
        VECTOR3 push = th->dir * force;
        thrust += push;
        torque += crossp(push, th->pos);
    }
    // The thrusters left without a level leave the firing ones.
    auto idle = [](ThrusterRecord* th) {
        th->firing = th->level > 0;
        return !th->firing;
    };
    t.firing.erase(std::remove_if(t.firing.begin(), t.firing.end(), idle), t.firing.end());
    t.thrust = thrust;
    t.thrustTorque = torque;
    t.force = thrust + t.addedForce + air.force;
    t.torque = torque + t.addedTorque + air.torque;
    t.addedForce = t.addedTorque = _V(0, 0, 0);
}

}  // namespace

namespace {

// The air's loads on v, none far above its body's air.
AirLoads AirLoadsOn(VesselRecord& v, double dt) {
    const Atmosphere& a = v.body->atmosphere;
    if (a.kind == Atmosphere::Kind::None || !(AltitudeOf(v) <= a.altitudeLimit)) {
        if (dotp(v.lift, v.lift) > 0 || dotp(v.drag, v.drag) > 0) {
            v.lift = v.drag = _V(0, 0, 0);
        }
        return {};
    }
    return ComputeAirLoads(v, dt);
}

}  // namespace

void GatherFrameForces(VesselRecord& v, double dt, std::uint64_t step) {
    if (!v.parts) {
        // Only the air pushes it: it takes parts to hold the loads once the air has any.
        if (v.landed || !v.alive || !v.listed || v.deleting) {
            return;
        }
        const AirLoads air = AirLoadsOn(v, dt);
        if (dotp(air.force, air.force) == 0 && dotp(air.torque, air.torque) == 0) {
            return;
        }
        PartsOf(v).thrusters.burntInStep = step;
        GatherOwnForces(v, dt, air);
        return;
    }
    ThrusterSet& t = v.parts->thrusters;
    if (t.burntInStep != step && v.alive && v.listed) {
        t.burntInStep = step;
        if (!v.deleting) {
            GatherOwnForces(v, dt, AirLoadsOn(v, dt));
        } else {
            // Going at the frame's end, it burns and pushes nothing, though the structure it is
            // part of still carries its mass: none of its last frame's loads is left to count.
            t.stepMass = MassOf(v);
            t.thrust = t.thrustTorque = t.force = t.torque = _V(0, 0, 0);
        }
    }
    for (const DockLink* link : v.parts->docks.links) {
        if (link->leader == &v) {
            GatherFrameForces(*link->follower, dt, step);
        }
    }
}

bool Thrusting(const VesselRecord& v) {
    return v.parts && dotp(v.parts->thrusters.thrust, v.parts->thrusters.thrust) > 0;
}

VECTOR3 SpinOf(const VesselRecord& v) {
    const VesselRecord& top = TopParent(v);
    if (!top.parts) {
        return _V(0, 0, 0);
    }
    // Goes from the top's axes to global ones, then by the transpose of v.rot into v's own.
    return tmul(v.rot, mul(top.rot, top.parts->thrusters.angularVel));
}

VECTOR3 SpinRateOf(const VesselRecord& v) {
    const VesselRecord& top = TopParent(v);
    if (!top.parts) {
        return _V(0, 0, 0);
    }
    const VECTOR3& rate = top.parts->thrusters.angularAcc;
    return &top == &v ? rate : tmul(v.rot, mul(top.rot, rate));
}

void StopTurning(VesselRecord& v) {
    if (v.parts) {
        v.parts->thrusters.angularVel = _V(0, 0, 0);
    }
}

}  // namespace host::detail
