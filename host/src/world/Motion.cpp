// One frame of simulation: pre-step callbacks, the frame's forces, motion of free vessels and
// landed ones with their bodies, post-step callbacks.
#include "host/src/world/Motion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/src/attachments/Attachments.h"
#include "host/src/attachments/Docking.h"
#include "host/src/files/Log.h"
#include "host/src/vessels/VesselLife.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Air.h"
#include "host/src/world/Composite.h"
#include "host/src/world/Contact.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Integrator.h"
#include "host/src/world/Landed.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

namespace {

// What a step may change of a free vessel, kept to be restored when the step would not be finite.
struct Motion {
    VECTOR3 pos, vel;
    MATRIX3 rot;
};

// The ground velocity over which a vessel's first touchdown in a step may sink: faster, the
// whole ground velocity is scaled down to it, as the simulator does.
double MaxSinkRate(double dt) {
    return 0.1 * 10 / dt;
}

// The state of a rigid body's point at CENTRE (its own frame) from the state S of its origin, and
// back.
RigidState AtPoint(const RigidState& s, const VECTOR3& centre) {
    RigidState p = s;
    p.pos += mul(s.rot, centre);
    p.vel += mul(s.rot, crossp(centre, s.omega));
    return p;
}
RigidState FromPoint(const RigidState& p, const VECTOR3& centre) {
    return AtPoint(p, -centre);
}

// What a frame's loads give per unit of mass, in the leading vessel's frame.
struct FrameRates {
    VECTOR3 accel, tau;
};

FrameRates RatesOf(const Load& load, double mass) {
    if (!(mass > 0)) {
        return {_V(0, 0, 0), _V(0, 0, 0)};
    }
    return {load.force / mass, load.torque / mass};
}

// The frame before's rates of the structure led by v, which the midpoint method's first stage
// takes as the simulator's do: null where it did not fly that frame leading the same structure
// (its first frame, or one after landing, docking or undocking), where the frame's own stand in.
const FrameRates* RatesBefore(const VesselRecord& v, const Load& load, std::uint64_t step,
                              FrameRates& kept) {
    if (!v.parts) {
        return nullptr;
    }
    const ThrusterSet& t = v.parts->thrusters;
    if (t.ratesStep == 0 || t.ratesStep + 1 != step || t.ratesMembers != load.members) {
        return nullptr;
    }
    kept = {t.ratesAccel, t.ratesTau};
    return &kept;
}

// One frame's integration of the free structure led by v, one body as BODY gives it, from the
// state S of its centre of mass, under the frame's rates NOW (its loads in the leader's frame
// about that centre, once a frame, per unit of mass) with gravity and, in CONTACT, the ground at
// every stage, the body turning at BODYSPIN; STILL is the frame's level for a vessel that does
// not turn. The midpoint method's first stage takes the rates of BEFORE where that is given. The
// last stage's angular acceleration lands in ALPHA.
void Integrate(const VesselRecord& v, const Composite& body, RigidState& s, const FrameRates& now,
               const FrameRates* before, double dt, bool contact, const VECTOR3& bodySpin,
               const Level& still, VECTOR3& alpha) {
    s.omega = ClampedSpin(s.omega);
    const GravitySources sources = SourcesAt(s.pos, *v.body);
    const double mass = body.mass;
    // The leader's centre, where its touchdown points are taken from, stands off the centre of
    // mass of a docked structure.
    const bool offset = dotp(body.centre, body.centre) > 0;
    const double* brakes = v.parts ? v.parts->settings.wheelbrake : nullptr;
    const double w = length(s.omega);
    Level level = !contact && w == 0 ? still : ChooseLevel(dt, w, contact);
    if (contact) {
        level.substeps = ContactSubsteps(v, s, body.centre, body.pmi, mass, dt, level.substeps);
    }
    if (level.method != Method::RK2) {
        before = nullptr;
    }
    const double h = dt / level.substeps;
    const FrameRates& first = before != nullptr ? *before : now;
    const bool pushed = dotp(now.accel, now.accel) > 0 || dotp(first.accel, first.accel) > 0;
    // Without a turn, a torque or the ground, the orientation stays as it is.
    const bool turns = contact || dotp(now.tau, now.tau) > 0 || dotp(first.tau, first.tau) > 0 ||
                       dotp(s.omega, s.omega) > 0;
    const ContactFrame ground =
        contact && mass > 0 ? PrepareContact(v, bodySpin, mass, h, brakes) : ContactFrame{};
    const double perMass = mass > 0 ? 1.0 / mass : 0.0;
    const Inertia inertia = InertiaOf(body.pmi);
    bool atStart = true;
    auto rates = [&](const RigidState& at, double) {
        const FrameRates& f = atStart ? first : now;
        atStart = false;
        RigidRates r;
        r.acc = GravityAt(sources, at.pos);
        if (pushed) {
            r.acc += mul(at.rot, f.accel);
        }
        VECTOR3 torque = f.tau;
        ContactLoad pressed;
        const RigidState* origin = &at;  // where the leader's touchdown points are taken from
        RigidState moved;
        if (offset) {
            moved = FromPoint(at, body.centre);
            origin = &moved;
        }
        if (ground.count > 0 && ContactLoads(ground, *origin, pressed)) {
            r.acc += mul(at.rot, pressed.force) * perMass;
            if (offset) {
                pressed.torque -= crossp(pressed.force, body.centre);
            }
            torque += pressed.torque * perMass;
        }
        r.alpha = turns ? EulerAcceleration(torque, inertia, at.omega) : _V(0, 0, 0);
        alpha = r.alpha;
        return r;
    };
    for (int i = 0; i < level.substeps; ++i) {
        RungeKuttaStep(s, h, level.method, rates, turns);
    }
}

// The free structure led by v moved through the frame of the step numbered STEP: a step that
// meets the ground first is made again with contact, its sink rate held; then the landed test.
void Fly(VesselRecord& v, double dt, double simt, std::uint64_t step, const BodyTurn& turn,
         const Level& still) {
    Load load = StructureLoad(v);
    // A docked structure moves as one body about its centre of mass.
    const bool docked = LeadsFollowers(v);
    const Composite body = docked ? CompositeOf(v, true) : Composite{load.mass, {}, v.pmi};
    if (docked) {
        load.torque -= crossp(load.force, body.centre);  // about the centre of mass
    }
    const FrameRates now = RatesOf(load, body.mass);
    const Motion before{v.pos, v.vel, v.rot};
    const bool turns = v.parts != nullptr;
    RigidState s{v.pos, v.vel, v.rot, turns ? v.parts->thrusters.angularVel : _V(0, 0, 0)};
    if (docked) {
        s = AtPoint(s, body.centre);
    }
    const RigidState start = s;
    // Where the leader stands in the state of the centre of mass.
    auto origin = [&](const RigidState& at) { return docked ? FromPoint(at, body.centre) : at; };
    VECTOR3 alpha = _V(0, 0, 0);
    bool contact = v.contact;
    FrameRates kept;
    const FrameRates* ratesBefore = RatesBefore(v, load, step, kept);
    Integrate(v, body, s, now, ratesBefore, dt, contact, turn.spin, still, alpha);
    const bool near = contact || NearGround(v, origin(s).pos);
    if (!contact && near && AnyPointBelow(v, origin(s))) {
        s = start;
        const VECTOR3 surface = crossp(s.pos - v.body->pos, turn.spin);
        VECTOR3 ground = s.vel - surface;
        const double sink = -dotp(ground, unit(s.pos - v.body->pos));
        if (sink > MaxSinkRate(dt)) {
            ground *= MaxSinkRate(dt) / sink;
            s.vel = surface + ground;
        }
        contact = true;
        Integrate(v, body, s, now, ratesBefore, dt, contact, turn.spin, still, alpha);
    }
    s = origin(s);
    if (!IsFinite(s.pos) || !IsFinite(s.vel) || !IsFinite(s.rot) || !IsFinite(s.omega) ||
        !IsFinite(alpha)) {
        WriteLog("Host: vessel " + v.name +
                 ": the step would leave its state not finite; it stops where it was");
        v.pos = before.pos;
        v.rot = before.rot;
        v.vel = _V(0, 0, 0);
        StopTurning(v);
        PlaceChildren(v);  // what it carries stops with it
        return;
    }
    v.pos = s.pos;
    v.vel = s.vel;
    v.rot = s.rot;
    if (turns) {
        v.parts->thrusters.angularVel = s.omega;
        v.parts->thrusters.angularAcc = alpha;
    } else if (dotp(s.omega, s.omega) > 0) {
        // The ground turned a vessel that had nothing turning it yet.
        PartsOf(v).thrusters.angularVel = s.omega;
        v.parts->thrusters.angularAcc = alpha;
    }
    if (v.parts) {
        ThrusterSet& t = v.parts->thrusters;
        t.ratesAccel = now.accel;
        t.ratesTau = now.tau;
        t.ratesStep = step;
        t.ratesMembers = load.members;
    }
    v.contact = near && AnyPointBelow(v, s);
    if (v.contact || v.restTiming) {
        CheckRest(v, v.contact && BelowHorizon(v), Thrusting(v), simt, turn.to);
    }
    if (v.landed) {
        v.vel = crossp(v.pos - v.body->pos, turn.spin);
        StopTurning(v);
    }
    PlaceChildren(v);
}

// A centre whose squared distance from its body's exceeds the square of this part more than a
// height R over its centre lies above R for certain, whatever the rounding of the exact tests
// (a root and a difference): those are asked only nearer.
constexpr double kClearlyAbove = 1 + 1e-9;

// Whether the centre at D from its body's lies clearly higher than R over that centre.
inline bool ClearlyAbove(const VECTOR3& d, double r) {
    const double at = r * kClearlyAbove;
    return r > 0 && dotp(d, d) > at * at;
}

// Whether v is outside its body's air: InAtmosphere's answer, the root left out far above it.
[[gnu::always_inline]] inline bool OutOfAir(const VesselRecord& v) {
    const Atmosphere& a = v.body->atmosphere;
    return a.kind == Atmosphere::Kind::None ||
           ClearlyAbove(v.pos - v.body->pos, v.body->radius + a.altitudeLimit) || !InAtmosphere(v);
}

// Whether v has nothing but gravity on it in a frame whose level for a vessel that does not turn
// is STILL: no parts (so no thrust, added force, dock or turning), no air, no ground, no parent,
// and the midpoint method. Most vessels of a crowded world are such.
[[gnu::always_inline]] inline bool OnlyFalls(const VesselRecord& v, const Level& still) {
    return v.listed && !v.parts && !v.landed && !v.contact && !v.restTiming &&
           still.method == Method::RK2 && ParentOf(v) == nullptr && OutOfAir(v);
}

// Whether a new place and velocity are both finite for certain: their sum is (a sum that
// overflows says no, and the full step tests each). The orientation, which a fall leaves as it is
// and which every call that sets it refuses to make anything but finite, is not read: it lies on
// another line of the record.
bool SurelyFinite(const VECTOR3& pos, const VECTOR3& vel) {
    const double sum = ((pos.x + pos.y) + (pos.z + vel.x)) + (vel.y + vel.z);
    return sum - sum == 0.0;
}

// The midpoint steps of the frame of a vessel that only falls, of H seconds each, under GRAVITY.
template <typename Gravity>
void Midpoints(VECTOR3& pos, VECTOR3& vel, int substeps, double h, Gravity&& gravity) {
    for (int i = 0; i < substeps; ++i) {
        const VECTOR3 a0 = gravity(pos);
        const VECTOR3 midPos = pos + vel * (0.5 * h);
        const VECTOR3 midVel = vel + a0 * (0.5 * h);
        const VECTOR3 a1 = gravity(midPos);
        pos += midVel * h;
        vel += a1 * h;
    }
}

// The frame of a vessel that only falls (OnlyFalls), with Fly's arithmetic less what is zero:
// substeps of H seconds at the level STILL, its gravity SOLE's where that is given and pulls from
// its body alone (GravityAt's sum of one term, which adds nothing to the zero of the frame's
// pull). False, and v untouched, when it ends near the ground or not finite, where Fly must take
// it.
[[gnu::always_inline]] inline bool Fall(VesselRecord& v, const Level& still, double h,
                                        const GravitySources* sole) {
    VECTOR3 pos = v.pos, vel = v.vel;
    if (sole != nullptr && sole->bodies[0] == v.body) {
        const VECTOR3 centre = v.body->pos;
        const double gm = v.body->gm;
        Midpoints(pos, vel, still.substeps, h, [&](const VECTOR3& at) {
            const VECTOR3 d = centre - at;
            const double r2 = dotp(d, d);
            return r2 > 0 ? d * (gm / (r2 * std::sqrt(r2))) : _V(-0.0, -0.0, -0.0);
        });
    } else {
        const GravitySources sources = SourcesAt(v.pos, *v.body);
        Midpoints(pos, vel, still.substeps, h,
                  [&](const VECTOR3& at) { return GravityAt(sources, at); });
    }
    if (!SurelyFinite(pos, vel)) {
        return false;
    }
    const bool clear =
        v.touchdownReach >= 0 && ClearlyAbove(pos - v.body->pos, v.body->radius + v.touchdownReach);
    if (!clear && NearGround(v, pos)) {
        return false;
    }
    v.pos = pos;
    v.vel = vel;
    if (v.childLinks > 0) {
        PlaceChildren(v);  // without parts it has no dock followers
    }
    return true;
}

// Whether the frame's forces of the structure led by v act on it: any force or torque frees a
// landed vessel.
bool ForcesAct(const VesselRecord& v) {
    const Load load = StructureLoad(v);
    return dotp(load.force, load.force) > 0 || dotp(load.torque, load.torque) > 0;
}

// How each body turns over the step, worked out once for every vessel on it.
class BodyTurns {
public:
    BodyTurns(double from, double to) : t0(from), t1(to) {
        for (const Body* b : TheWorld().bodies) {
            turns.push_back(TurnOf(*b, t0, t1));
        }
    }
    const BodyTurn& Of(const Body& body) {
        for (const BodyTurn& t : turns) {
            if (t.body == &body) {
                return t;
            }
        }
        turns.push_back(TurnOf(body, t0, t1));  // a body of an earlier system
        return turns.back();
    }

private:
    double t0, t1;
    std::vector<BodyTurn> turns;
};

// Forces and motion of one vessel in the step numbered STEP, from PREVIOUS to SIMT. The
// gathering and the motions share one pass over the list, which gives what a pass of every
// gathering and then one of every motion would: a gathering touches nothing a motion changes,
// and a motion reads no forces but those of its own structure, which gather first
// (GatherFrameForces gathers each vessel once, whichever of its structure comes first in the
// list).
[[gnu::noinline]] void AdvanceWithForces(VesselRecord& v, double dt, double simt,
                                         std::uint64_t step, BodyTurns& turns, const Level& still);

[[gnu::always_inline]] inline void Advance(VesselRecord& v, double dt, double simt,
                                           std::uint64_t step, BodyTurns& turns, const Level& still,
                                           double stillStep, const GravitySources* sole) {
    if (OnlyFalls(v, still)) {
        // What gathering its forces would do: no loads of the air are left on it.
        if (dotp(v.lift, v.lift) > 0 || dotp(v.drag, v.drag) > 0) {
            v.lift = v.drag = _V(0, 0, 0);
        }
        if (!Fall(v, still, stillStep, sole)) {
            Fly(v, dt, simt, step, turns.Of(*v.body), still);
        }
        return;
    }
    if (v.landed && !v.parts && ParentOf(v) == nullptr) {
        // Without parts it gathers no forces, none frees it, and it leads no structure but
        // the vessels hanging from it.
        CarryLanded(v, turns.Of(*v.body));
        if (v.childLinks > 0) {
            PlaceChildren(v);
        }
        return;
    }
    AdvanceWithForces(v, dt, simt, step, turns, still);
}

// Every other vessel's frame: out of line, so that the pass over vessels that only fall or stand
// stays small whatever the compiler makes of the rest.
void AdvanceWithForces(VesselRecord& v, double dt, double simt, std::uint64_t step,
                       BodyTurns& turns, const Level& still) {
    GatherFrameForces(v, dt, step);
    if (StructureParent(v) != nullptr) {
        return;  // its parent or dock partner places it
    }
    if (v.landed) {
        // A force frees it; this frame it still moves as landed, and the force is lost.
        const bool freed = v.parts && ForcesAct(v);
        CarryLanded(v, turns.Of(*v.body));
        if (freed) {
            ClearGroundState(v);
            StopTurning(v);
            v.contact = true;
        }
        PlaceChildren(v);
        return;
    }
    Fly(v, dt, simt, step, turns.Of(*v.body), still);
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

// For the callbacks, over the vessels that have them: the first line of the record, and the
// interface object.
VesselRecord* FetchForCallbacks(const std::vector<VesselRecord*>& list, size_t i) {
#if defined(__GNUC__)
    if (i + kStepRecordsAhead < list.size()) {
        __builtin_prefetch(list[i + kStepRecordsAhead]);
    }
    if (i + kStepInterfacesAhead < list.size()) {
        __builtin_prefetch(list[i + kStepInterfacesAhead]->iface);
    }
#endif
    return list[i];
}

// Whether the object V2's clbkPreStep and clbkPostStep are VESSEL2's own, which do nothing: its
// class overrides neither. Known where the compiler tells the function a virtual call reaches
// (GCC's bound member functions; a member function's constant converts to the function itself);
// elsewhere every callback counts as doing something.
void StepCallbacksOf(VESSEL2* v2, bool& preStep, bool& postStep) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Function = void (*)(VESSEL2*, double, double, double);
    preStep = reinterpret_cast<Function>(v2->*(&VESSEL2::clbkPreStep)) !=
              reinterpret_cast<Function>(&VESSEL2::clbkPreStep);
    postStep = reinterpret_cast<Function>(v2->*(&VESSEL2::clbkPostStep)) !=
               reinterpret_cast<Function>(&VESSEL2::clbkPostStep);
#pragma GCC diagnostic pop
#else
    (void)v2;
    preStep = postStep = true;
#endif
}

// The vessels whose step callbacks do something, made again when the list changed since.
void FindStepCallers(World& w) {
    if (w.stepCallersOf == w.listChanges) {
        return;
    }
    w.preStepCallers.clear();
    w.postStepCallers.clear();
    if (w.moduleVessels > 0) {
        for (VesselRecord* v : w.list) {
            if (VESSEL2* v2 = AsVessel2(v)) {
                bool preStep, postStep;
                StepCallbacksOf(v2, preStep, postStep);
                if (preStep) {
                    w.preStepCallers.push_back(v);
                }
                if (postStep) {
                    w.postStepCallers.push_back(v);
                }
            }
        }
    }
    w.stepCallersOf = w.listChanges;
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
        // The record's first line and the lines of what a step reads after it: velocity,
        // orientation, links and attachment lists and a landed vessel's pose on its body.
        const VesselRecord* ahead = list[i + kStepRecordsAhead];
        __builtin_prefetch(ahead);
        __builtin_prefetch(&ahead->vel);
        __builtin_prefetch(&ahead->parent);
        __builtin_prefetch(&ahead->groundPos);
        __builtin_prefetch(&ahead->groundRot.m33);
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

// Whether v places other vessels: dock followers or attached children.
bool Carries(const VesselRecord& v) {
    return LeadsFollowers(v) ||
           std::any_of(v.childPoints.begin(), v.childPoints.end(),
                       [](const AttachmentRecord* c) { return c->peer != nullptr; });
}

// Each vessel of LIST (the listed ones, or a part of them) not marked for deletion.
template <Fetch fetch, typename F>
void ForEachListed(const std::vector<VesselRecord*>& list, F&& f) {
    // The list may grow while callbacks run; vessels created now take part from the next pass.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        VesselRecord* v = fetch(list, i);
        if (v->alive && !v->deleting) {
            f(*v);
        }
    }
}

// Each vessel the step moves: those ForEachListed gives, then each of the first MARKED vessels
// marked for deletion that places others, which it still does until the frame ends. One loop
// with one call of F, so that the pass the step makes over every vessel stays as lean as it was.
template <typename F>
void ForEachMoving(size_t marked, F&& f) {
    World& w = TheWorld();
    const std::vector<VesselRecord*>& list = w.list;
    const size_t n = list.size();
    for (size_t i = 0;; ++i) {
        VesselRecord* v;
        if (i < n && i < list.size()) {
            v = FetchForMotion(list, i);
            if (!v->alive || v->deleting) {
                continue;
            }
        } else if (i - n < marked && i - n < w.pendingDeletion.size()) {
            v = w.pendingDeletion[i - n];
            if (!v->alive || !v->deleting || !Carries(*v)) {
                continue;
            }
        } else {
            break;
        }
        f(*v);
    }
}

}  // namespace

void StepWorld(double dt) {
    World& w = TheWorld();
    double simt = w.simTime + dt;
    double mjd = w.startMjd + simt / 86400.0;
    w.simStep = dt;
    // The callers are found from the list as it stands before each pass (a vessel a callback
    // makes takes part from the next pass on), and stay the same during it.
    FindStepCallers(w);
    ForEachListed<FetchForCallbacks>(w.preStepCallers, [&](VesselRecord& v) {
        VESSEL2* v2 = static_cast<VESSEL2*>(v.iface);
        Guarded("clbkPreStep", &v, [&] { v2->clbkPreStep(simt, dt, mjd); });
    });
    const std::uint64_t step = ++w.steps;
    BodyTurns turns(w.simTime, simt);
    // The vessels move to the step's end, where their places on the turning bodies are read.
    w.bodyTime = simt;
    const Level still = ChooseLevel(dt, 0, false);
    const double stillStep = dt / still.substeps;
    // In a world of one body, what pulls a vessel of it is the same wherever it is.
    GravitySources sole;
    const bool one = w.bodies.size() == 1;
    if (one) {
        sole = SourcesAt(w.bodies.front()->pos, *w.bodies.front());
    }
    // Marked before the pass: those the pass leaves out.
    const size_t marked = w.pendingDeletion.size();
    ForEachMoving(marked, [&](VesselRecord& v) {
        Advance(v, dt, simt, step, turns, still, stillStep, one ? &sole : nullptr);
    });
    FindStepCallers(w);
    ForEachListed<FetchForCallbacks>(w.postStepCallers, [&](VesselRecord& v) {
        VESSEL2* v2 = static_cast<VESSEL2*>(v.iface);
        Guarded("clbkPostStep", &v, [&] { v2->clbkPostStep(simt, dt, mjd); });
    });
    w.simTime = simt;
    w.bodyTime = simt;
    FinishDeletions();
}

}  // namespace host::detail
