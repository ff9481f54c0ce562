// One frame of simulation: pre-step callbacks, thrust, motion of free vessels, post-step
// callbacks.
#include "world/Motion.h"

#include <cmath>

#include "attachments/Attachments.h"
#include "attachments/Docking.h"
#include "vessels/VesselLife.h"
#include "vessels/VesselState.h"
#include "world/Frames.h"
#include "world/Thrust.h"

namespace host::detail {

namespace {

// The simulator lands a vessel that has rested in contact this long, so that a module that
// captures ground contact acts first.
const double kRestBeforeLanding = 5.0;
const double kContactTolerance = 1e-6;

void Move(VesselRecord& v, double dt) {
    VECTOR3 r = v.pos - v.body->pos;
    double d = length(r);
    if (d > 0) {
        v.vel += r * (-v.body->gm / (d * d * d)) * dt;
    }
    ApplyThrust(v, dt);
    v.pos += v.vel * dt;

    double h = LowestContactHeight(v);
    bool touching = h <= kContactTolerance;
    if (touching) {
        // Stopped on the surface: lifted along the local vertical so the lowest point rests on it.
        VECTOR3 up = unit(v.pos - v.body->pos);
        if (h < 0) {
            v.pos += up * (-h);
        }
        v.vel = _V(0, 0, 0);
        StopTurning(v);
        v.restTime = v.contact ? v.restTime + dt : 0.0;
        v.contact = true;
    } else {
        v.contact = false;
        v.restTime = 0;
    }
    PlaceChildren(v);
    if (v.contact && v.restTime >= kRestBeforeLanding - 1e-9) {
        SetLanded(v);  // as it rests: no levelling
    }
}

template <typename F>
void ForEachListed(F&& f) {
    World& w = TheWorld();
    // The list may grow while callbacks run; vessels created now take part from the next frame.
    size_t n = w.list.size();
    for (size_t i = 0; i < n && i < w.list.size(); ++i) {
        VesselRecord* v = w.list[i];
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
