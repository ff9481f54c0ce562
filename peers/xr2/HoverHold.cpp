#include "peers/xr2/HoverHold.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace xr2 {

namespace {

const double kProportional = 1.0;  // 1/s: a speed error of 1 m/s asks for 1 m/s^2
const double kLearning = 1.0;      // 1/s: how fast the estimate of what the engines miss follows
const double kMostMissing = 2.0;   // m/s^2: beyond this the engines are at an end anyway
// The level hold: an attitude error of 1 rad asks for 1 rad/s^2 back, a turning of 1 rad/s for
// 2 rad/s^2 against it, critically damped; the jets' levels follow without overshoot.
const double kAttitudeGain = 1.0;  // 1/s^2
const double kTurnGain = 2.0;      // 1/s
// The drift hold: a speed over the ground of 1 m/s asks for 0.5 m/s^2 against it.
const double kDriftGain = 0.5;  // 1/s

// A pair of attitude jet groups pushing the vessel both ways along one of its axes.
struct PushAxis {
    int axis;  // 0 x (sideways), 2 z (forward)
    THGROUP_TYPE positive, negative;
};
const PushAxis kPushAxes[] = {
    {0, THGROUP_ATT_RIGHT, THGROUP_ATT_LEFT},
    {2, THGROUP_ATT_FORWARD, THGROUP_ATT_BACK},
};

// A pair of attitude jet groups turning the vessel both ways about one of its axes.
struct TurnAxis {
    int axis;  // 0 x (pitch), 1 y (yaw), 2 z (bank)
    THGROUP_TYPE positive, negative;
};
const TurnAxis kTurnAxes[] = {
    {0, THGROUP_ATT_PITCHUP, THGROUP_ATT_PITCHDOWN},
    {1, THGROUP_ATT_YAWLEFT, THGROUP_ATT_YAWRIGHT},
    {2, THGROUP_ATT_BANKRIGHT, THGROUP_ATT_BANKLEFT},
};

// The moment about `axis` of `group`'s jets at full level, N m: M = F x r in the vessel's frame.
double GroupMoment(const VESSEL& vessel, THGROUP_TYPE group, int axis) {
    double moment = 0;
    for (DWORD i = 0; i < vessel.GetGroupThrusterCount(group); ++i) {
        THRUSTER_HANDLE th = vessel.GetGroupThruster(group, i);
        VECTOR3 pos, dir;
        vessel.GetThrusterRef(th, pos);
        vessel.GetThrusterDir(th, dir);
        moment += crossp(dir * vessel.GetThrusterMax(th), pos).data[axis];
    }
    return moment;
}

// The push along `axis` of `group`'s jets at full level, N.
double GroupPush(const VESSEL& vessel, THGROUP_TYPE group, int axis) {
    double push = 0;
    for (DWORD i = 0; i < vessel.GetGroupThrusterCount(group); ++i) {
        THRUSTER_HANDLE th = vessel.GetGroupThruster(group, i);
        VECTOR3 dir;
        vessel.GetThrusterDir(th, dir);
        push += dir.data[axis] * vessel.GetThrusterMax(th);
    }
    return push;
}

// Adds the level of `group`'s jets, `level`, to each of its jets in `levels`.
void AddLevel(const VESSEL& vessel, THGROUP_TYPE group, double level,
              std::map<THRUSTER_HANDLE, double>& levels) {
    for (DWORD i = 0; i < vessel.GetGroupThrusterCount(group); ++i) {
        levels[vessel.GetGroupThruster(group, i)] += level;
    }
}

// Turns the vessel back to level and stops its turning: the pitch and the bank each change at the
// angular velocity about x and z when near level (pitching up is +x, banking right +z); the
// heading is only held from turning. It stops the drift over the ground too: sideways always,
// forward and back while the main and retro engines are off, for then the pilot drives it. The
// turning Earth sets a vessel held level drifting toward the equator. A jet serves groups of
// several axes, so its level is the sum of what each axis asks of it.
void HoldLevel(VESSEL& vessel) {
    VECTOR3 omega, pmi, ground;
    vessel.GetAngularVel(omega);
    vessel.GetPMI(pmi);
    vessel.GetGroundspeedVector(FRAME_LOCAL, ground);
    const double mass = vessel.GetMass();
    const double angle[3] = {vessel.GetPitch(), 0.0, vessel.GetBank()};
    std::map<THRUSTER_HANDLE, double> levels;
    for (const TurnAxis& turn : kTurnAxes) {
        AddLevel(vessel, turn.positive, 0.0, levels);
        AddLevel(vessel, turn.negative, 0.0, levels);
        const double wanted = -kAttitudeGain * angle[turn.axis] - kTurnGain * omega.data[turn.axis];
        const double moment = mass * pmi.data[turn.axis] * wanted;
        const THGROUP_TYPE use = moment >= 0 ? turn.positive : turn.negative;
        const double most = std::fabs(GroupMoment(vessel, use, turn.axis));
        AddLevel(vessel, use, most > 0 ? std::fabs(moment) / most : 0.0, levels);
    }
    const bool driven = vessel.GetThrusterGroupLevel(THGROUP_MAIN) > 0 ||
                        vessel.GetThrusterGroupLevel(THGROUP_RETRO) > 0;
    for (const PushAxis& push : kPushAxes) {
        AddLevel(vessel, push.positive, 0.0, levels);
        AddLevel(vessel, push.negative, 0.0, levels);
        if (push.axis == 2 && driven) {
            continue;
        }
        const double force = -mass * kDriftGain * ground.data[push.axis];
        const THGROUP_TYPE use = force >= 0 ? push.positive : push.negative;
        const double most = std::fabs(GroupPush(vessel, use, push.axis));
        AddLevel(vessel, use, most > 0 ? std::fabs(force) / most : 0.0, levels);
    }
    for (const auto& [jet, level] : levels) {
        vessel.SetThrusterLevel(jet, std::clamp(level, 0.0, 1.0));
    }
}

// Lets the jets the level hold works go.
void ReleaseLevel(VESSEL& vessel) {
    for (const TurnAxis& turn : kTurnAxes) {
        vessel.SetThrusterGroupLevel(turn.positive, 0.0);
        vessel.SetThrusterGroupLevel(turn.negative, 0.0);
    }
    for (const PushAxis& push : kPushAxes) {
        vessel.SetThrusterGroupLevel(push.positive, 0.0);
        vessel.SetThrusterGroupLevel(push.negative, 0.0);
    }
}

}  // namespace

void HoverHold::Toggle(VESSEL& vessel) {
    on = !on;
    if (!on) {
        ReleaseLevel(vessel);
    }
    wanted = 0;
    missing = 0;
    measured = false;
}

void HoverHold::Adjust(int steps) {
    wanted = std::clamp(wanted + steps * kSpeedStep, -kMostSpeed, kMostSpeed);
}

void HoverHold::Update(VESSEL& vessel, double dt) {
    if (!on || !(dt > 0)) {
        return;
    }
    UpdateHover(vessel, dt);
    HoldLevel(vessel);
}

void HoverHold::UpdateHover(VESSEL& vessel, double dt) {
    const double speed = VerticalSpeed(vessel);
    // What the last step's push fell short of the acceleration it asked for: thrust the air
    // takes, a weight the feed forward does not know, the ground holding it up.
    if (measured) {
        const double got = (speed - lastSpeed) / dt;
        missing =
            std::clamp(missing + kLearning * (lastAsked - got) * dt, -kMostMissing, kMostMissing);
    }
    const double asked = kProportional * (wanted - speed);
    lastSpeed = speed;
    lastAsked = asked;
    measured = true;

    // The hover engines push along the vessel's y axis: for an upward acceleration a they must
    // give (|W| + m a) |W| / (-W.y), more the more it leans; upside down nothing holds it.
    VECTOR3 weight;
    vessel.GetWeightVector(weight);
    const double along = -weight.y;
    double force = 0;
    if (along > 0) {
        const double w = length(weight);
        force = (w + vessel.GetMass() * (asked + missing)) * w / along;
    }
    double most = 0;
    THGROUP_HANDLE group = vessel.GetThrusterGroupHandle(THGROUP_HOVER);
    for (DWORD i = 0; group != nullptr && i < vessel.GetGroupThrusterCount(group); ++i) {
        most += vessel.GetThrusterMax(vessel.GetGroupThruster(group, i));
    }
    const double level = most > 0 ? std::clamp(force / most, 0.0, 1.0) : 0.0;
    vessel.SetThrusterGroupLevel(group, level);
}

double VerticalSpeed(const VESSEL& vessel) {
    OBJHANDLE body = vessel.GetSurfaceRef();
    if (body == nullptr) {
        return 0;
    }
    VECTOR3 pos, vel;
    vessel.GetRelativePos(body, pos);
    vessel.GetRelativeVel(body, vel);
    const double r = length(pos);
    return r > 0 ? dotp(pos, vel) / r : 0;
}

}  // namespace xr2
