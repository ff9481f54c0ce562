// One frame of simulation: pre-step callbacks, thrust, motion of free vessels, post-step
// callbacks.
#include "world/Motion.h"

#include <cmath>

#include "attachments/Attachments.h"
#include "attachments/Docking.h"
#include "files/Log.h"
#include "scenarios/Bases.h"
#include "vessels/VesselLife.h"
#include "vessels/VesselState.h"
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
    v.vel = _V(0, 0, 0);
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

// Semi-implicit Euler: the velocity first, under gravity and the thrust of the vessel's
// structure (which also turns it), then the position with the new velocity.
void Move(VesselRecord& v, double dt) {
    const Motion before{v.pos, v.vel, v.rot};
    v.vel += Gravity(v) * dt;
    ApplyThrust(v, dt);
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

template <typename F>
void ForEachListed(F&& f) {
    World& w = TheWorld();
    // The list may grow while callbacks run; vessels created now take part from the next frame.
    size_t n = w.list.size();
    for (size_t i = 0; i < n && i < w.list.size(); ++i) {
        VesselRecord* v = ListedVessel(w.list, i);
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
    ForEachListed([&](VesselRecord& v) {
        if (VESSEL2* v2 = AsVessel2(&v)) {
            Guarded("clbkPreStep", &v, [&] { v2->clbkPreStep(simt, dt, mjd); });
        }
    });
    ForEachListed([&](VesselRecord& v) { BurnThrusters(v, dt); });
    ForEachListed([&](VesselRecord& v) {
        if (StructureParent(v) == nullptr && (!v.landed || LiftsOff(v))) {
            Move(v, dt);
        }
    });
    ForEachListed([&](VesselRecord& v) {
        if (VESSEL2* v2 = AsVessel2(&v)) {
            Guarded("clbkPostStep", &v, [&] { v2->clbkPostStep(simt, dt, mjd); });
        }
    });
    w.simTime = simt;
    FinishDeletions();
}

}  // namespace host::detail
