// One frame of simulation: pre-step callbacks, thrust, motion of free vessels, post-step
// callbacks.
#include "world/Motion.h"

#include <cmath>
#include <cstdint>

#include "attachments/Attachments.h"
#include "attachments/Docking.h"
#include "files/Log.h"
#include "scenarios/Bases.h"
#include "vessels/VesselLife.h"
#include "vessels/VesselState.h"
#include "world/Bodies.h"
#include "world/Frames.h"
#include "world/Thrust.h"

namespace host::detail {

namespace {

// The simulator lands a vessel that has rested in contact longer than this, so that a module
// that captures ground contact acts first; it looks at most this often.
const double kRestBeforeLanding = 5.0;     // s
const double kLandingCheckInterval = 0.1;  // s
const double kTimeTolerance = 1e-9;        // s: sums of steps carry rounding
// A lowest point at most this high above the surface touches it.
const double kContactTolerance = 1e-6;  // m

// What a step may change of a free vessel, kept to be restored when the step would not be finite.
struct Motion {
    VECTOR3 pos, vel;
    MATRIX3 rot;
};

// Rest in ground contact and, after long enough, landing: the host's own check, as the
// simulator makes it.
void Rest(VesselRecord& v, bool touching, double dt) {
    if (!touching) {
        v.contact = false;
        v.restTime = 0;
        v.sinceLandingCheck = 0;
        return;
    }
    v.vel = SurfaceVelocity(*v.body, v.pos - v.body->pos);
    StopTurning(v);
    v.restTime = v.contact ? v.restTime + dt : 0.0;
    v.contact = true;
    v.sinceLandingCheck += dt;
    if (v.sinceLandingCheck < kLandingCheckInterval - kTimeTolerance) {
        return;
    }
    v.sinceLandingCheck = 0;
    if (v.restTime > kRestBeforeLanding + kTimeTolerance) {
        SetLanded(v);  // as it rests: no levelling
        double lng, lat, radius;
        EquatorialPosition(*v.body, v.pos, lng, lat, radius);
        FindPadAt(*v.body, lng, lat, v.base, v.pad);
    }
}

// Semi-implicit Euler: the velocity first, under gravity, the air and the thrust of the vessel's
// structure (which also turn it), then the position with the new velocity.
void Move(VesselRecord& v, double dt) {
    const Motion before{v.pos, v.vel, v.rot};
    // The air's loads join the frame's forces, taken from the state at the frame's start.
    const AirLoads air = ComputeAirLoads(v, dt);
    v.vel += Gravity(v) * dt;
    ApplyThrust(v, dt, air);
    v.pos += v.vel * dt;
    if (!IsFinite(v.pos) || !IsFinite(v.vel) || !IsFinite(v.rot)) {
        WriteLog("Host: vessel " + v.name +
                 ": the step would leave its state not finite; it stops where it was");
        v.pos = before.pos;
        v.rot = before.rot;
        v.vel = _V(0, 0, 0);
        StopTurning(v);
        return;
    }

    double h = LowestContactHeight(v);
    bool touching = h <= kContactTolerance;
    if (touching && h < 0) {
        // Stopped on the surface: lifted along the local vertical so the lowest point rests on it.
        v.pos += unit(v.pos - v.body->pos) * (-h);
    }
    Rest(v, touching, dt);
    PlaceChildren(v);
}

// How each body turns over the step: global directions at its start to those at its end.
struct BodyTurn {
    const Body* body;
    MATRIX3 turn;
};

const MATRIX3& TurnOver(std::vector<BodyTurn>& turns, const Body& body, double t0, double t1) {
    for (const BodyTurn& t : turns) {
        if (t.body == &body) {
            return t.turn;
        }
    }
    turns.push_back({&body, mul(BodyRotation(body, t1), Transpose(BodyRotation(body, t0)))});
    return turns.back().turn;
}

// A landed vessel keeps its place on its turning body, and moves with the surface there.
void CarryWithSurface(VesselRecord& v, const MATRIX3& turn) {
    const Body& body = *v.body;
    v.pos = body.pos + mul(turn, v.pos - body.pos);
    v.rot = mul(turn, v.rot);
    v.vel = SurfaceVelocity(body, v.pos - body.pos);
    PlaceChildren(v);
}

// Thrust and motion of one vessel in the step numbered STEP. The burns and the motions share one
// pass over the list, which gives what a pass of every burn and then one of every motion would:
// a burn touches nothing a motion changes, and a motion reads no burn but those of its own
// structure, which burns first (BurnStructure burns each vessel once, whichever of its
// structure comes first in the list).
void Advance(VesselRecord& v, double dt, std::uint64_t step, std::vector<BodyTurn>& turns,
             double t0) {
    if (!v.parts) {
        // Nothing pushes it, it cannot lift off, and no dock holds it.
        if (ParentOf(v) == nullptr) {
            if (v.landed) {
                CarryWithSurface(v, TurnOver(turns, *v.body, t0, t0 + dt));
            } else {
                Move(v, dt);
            }
        }
        return;
    }
    BurnStructure(v, dt, step);
    if (StructureParent(v) == nullptr) {
        if (!v.landed || LiftsOff(v)) {
            Move(v, dt);
        } else {
            CarryWithSurface(v, TurnOver(turns, *v.body, t0, t0 + dt));
        }
    }
}

// A pass of the step asks ahead of it for what it will read of the vessels it comes to, as the
// walks by index do (ListedVessel), and no more: at 100,000 vessels a step costs the lines it
// meets. Each answers the vessel at place I of LIST (I within it): the compiler drops a call to
// a function that only prefetches.
using Fetch = VesselRecord* (*)(const std::vector<VesselRecord*>& list, size_t i);

// A pass of the step does little for most vessels, so it asks further ahead than a walk by
// index (kRecordsAhead, kInterfacesAhead) for the record's first line and the interface object:
// nearer, a pass at 100,000 vessels waits on memory.
constexpr size_t kStepRecordsAhead = 128;
constexpr size_t kStepInterfacesAhead = 64;

// For the callbacks: the first line of the record, and the interface object of a vessel with a
// module (the plain one of a vessel without is never read: it has no callbacks).
VesselRecord* FetchForCallbacks(const std::vector<VesselRecord*>& list, size_t i) {
#if defined(__GNUC__)
    if (i + kStepRecordsAhead < list.size()) {
        __builtin_prefetch(list[i + kStepRecordsAhead]);
    }
    if (i + kStepInterfacesAhead < list.size()) {
        const VesselRecord* ahead = list[i + kStepInterfacesAhead];
        if (!ahead->hostOwned) {
            __builtin_prefetch(ahead->iface);
        }
    }
#endif
    return list[i];
}

#if defined(__GNUC__)
// Asks for every line of the BYTES bytes from P.
void PrefetchBytes(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64) {
        __builtin_prefetch(c + at);
    }
    __builtin_prefetch(c + bytes - 1);
}
#endif

// For thrust and motion, in stages, each reading what the one before asked for: the first line
// of the record; what a step reads of the vessel's parts (its dock links and its thrusters' step
// fields, which lie together at their start); the list of its firing thrusters; what a step reads
// of those (the start of each).
constexpr size_t kPartsAhead = 8;
constexpr size_t kFiringAhead = 4;
constexpr size_t kThrustersAhead = 2;

VesselRecord* FetchForMotion(const std::vector<VesselRecord*>& list, size_t i) {
#if defined(__GNUC__)
    const size_t n = list.size();
    if (i + kStepRecordsAhead < n) {
        __builtin_prefetch(list[i + kStepRecordsAhead]);
    }
    if (i + kPartsAhead < n) {
        if (const VesselParts* parts = list[i + kPartsAhead]->parts.get()) {
            const char* end = reinterpret_cast<const char*>(&parts->thrusters.burntInStep + 1);
            PrefetchBytes(parts, static_cast<size_t>(end - reinterpret_cast<const char*>(parts)));
        }
    }
    if (i + kFiringAhead < n) {
        const VesselParts* parts = list[i + kFiringAhead]->parts.get();
        if (parts != nullptr && !parts->thrusters.firing.empty()) {
            __builtin_prefetch(parts->thrusters.firing.data());
        }
    }
    if (i + kThrustersAhead < n) {
        if (const VesselParts* parts = list[i + kThrustersAhead]->parts.get()) {
            for (const ThrusterRecord* th : parts->thrusters.firing) {
                PrefetchBytes(th, kThrusterStepBytes);
            }
        }
    }
#endif
    return list[i];
}

template <Fetch fetch, typename F>
void ForEachListed(F&& f) {
    const std::vector<VesselRecord*>& list = TheWorld().list;
    // The list may grow while callbacks run; vessels created now take part from the next pass.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        VesselRecord* v = fetch(list, i);
        if (v->alive && !v->deleting) {
            f(*v);
        }
    }
}

}  // namespace

void StepWorld(double dt) {
    World& w = TheWorld();
    double simt = w.simTime + dt;
    double mjd = w.startMjd + simt / 86400.0;
    w.simStep = dt;
    ForEachListed<FetchForCallbacks>([&](VesselRecord& v) {
        if (VESSEL2* v2 = AsVessel2(&v)) {
            Guarded("clbkPreStep", &v, [&] { v2->clbkPreStep(simt, dt, mjd); });
        }
    });
    const std::uint64_t step = ++w.steps;
    std::vector<BodyTurn> turns;
    ForEachListed<FetchForMotion>([&](VesselRecord& v) { Advance(v, dt, step, turns, w.simTime); });
    w.bodyTime = simt;
    ForEachListed<FetchForCallbacks>([&](VesselRecord& v) {
        if (VESSEL2* v2 = AsVessel2(&v)) {
            Guarded("clbkPostStep", &v, [&] { v2->clbkPostStep(simt, dt, mjd); });
        }
    });
    w.simTime = simt;
    w.bodyTime = simt;
    FinishDeletions();
}

}  // namespace host::detail
