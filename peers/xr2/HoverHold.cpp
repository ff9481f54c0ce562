#include "peers/xr2/HoverHold.h"

#include <algorithm>
#include <cmath>

namespace xr2 {

namespace {

const double kProportional = 1.0;  // 1/s: a speed error of 1 m/s asks for 1 m/s^2
const double kLearning = 1.0;      // 1/s: how fast the estimate of what the engines miss follows
const double kMostMissing = 2.0;   // m/s^2: beyond this the engines are at an end anyway

}  // namespace

void HoverHold::Toggle() {
    on = !on;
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
