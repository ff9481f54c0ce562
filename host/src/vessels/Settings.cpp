// What a vessel sets that the headless world has no use for, kept where a query reads it back,
// and the flight recorder, which never plays back headless.
#include <algorithm>
#include <cmath>

#include "host/src/files/Log.h"
#include "host/src/vessels/ThrusterParts.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Thrust.h"

using namespace host::detail;

namespace {

SettingsSet* SettingsOf(void* vessel, const char* call) {
    VesselRecord* v = SelfRecord(vessel, call);
    return v != nullptr ? &PartsOf(*v).settings : nullptr;
}

}  // namespace

bool VESSEL::Playback() const {
    SelfRecord(vessel, "Playback");
    return false;
}

void VESSEL::RecordEvent(const char* /*event_type*/, const char* /*event*/) const {
    SelfRecord(vessel, "RecordEvent");  // no recording runs headless
}

void VESSEL::SetClipRadius(double rad) const {
    if (SettingsSet* s = SettingsOf(vessel, "SetClipRadius")) {
        s->clipRadius = rad;
    }
}

bool VESSEL::SetGravityGradientDamping(double damp) const {
    SettingsSet* s = SettingsOf(vessel, "SetGravityGradientDamping");
    if (s == nullptr) {
        return false;
    }
    s->gravityGradientDamping = damp;
    return true;
}

void VESSEL::SetVisibilityLimit(double /*vislimit*/, double /*spotlimit*/) const {
    SelfRecord(vessel, "SetVisibilityLimit");
}

void VESSEL::SetAlbedoRGB(const VECTOR3& /*albedo*/) const {
    SelfRecord(vessel, "SetAlbedoRGB");
}

void VESSEL::SetControlSurfaceLevel(AIRCTRL_TYPE type, double level, bool /*direct*/) const {
    SetControlSurfaceLevel(type, level);
}

int VESSEL::GetDamageModel() const {
    SelfRecord(vessel, "GetDamageModel");
    return 0;
}

void VESSEL::SetNosewheelSteering(bool activate) const {
    if (SettingsSet* s = SettingsOf(vessel, "SetNosewheelSteering")) {
        s->nosewheelSteering = activate;
    }
}

void VESSEL::SetMaxWheelbrakeForce(double /*f*/) const {
    SelfRecord(vessel, "SetMaxWheelbrakeForce");
}

void VESSEL::SetWheelbrakeLevel(double level, int which, bool /*permanent*/) const {
    SettingsSet* s = SettingsOf(vessel, "SetWheelbrakeLevel");
    if (s == nullptr) {
        return;
    }
    if (std::isnan(level)) {
        // Clamping keeps a NaN, which the contact's friction would carry into the state.
        WriteLog("Host: SetWheelbrakeLevel: a level that is not a number; the brakes keep theirs");
        return;
    }
    level = std::clamp(level, 0.0, 1.0);
    // 0 sets both brakes, 1 the left, 2 the right.
    if (which != 2) {
        s->wheelbrake[0] = level;
    }
    if (which != 1) {
        s->wheelbrake[1] = level;
    }
}

double VESSEL::GetWheelbrakeLevel(int which) const {
    SettingsSet* s = SettingsOf(vessel, "GetWheelbrakeLevel");
    if (s == nullptr) {
        return 0.0;
    }
    return which == 1   ? s->wheelbrake[0]
           : which == 2 ? s->wheelbrake[1]
                        : 0.5 * (s->wheelbrake[0] + s->wheelbrake[1]);
}

void VESSEL::SetHoverHoldAltitude(double /*alt*/, bool /*terrainalt*/) {
    SelfRecord(vessel, "SetHoverHoldAltitude");  // no autopilot runs headless
}

void VESSEL::TriggerRedrawArea(int panel_id, int vc_id, int area_id) {
    oapiTriggerRedrawArea(panel_id, vc_id, area_id);
}

void VESSEL::TriggerPanelRedrawArea(int panel_id, int area_id) {
    oapiTriggerPanelRedrawArea(panel_id, area_id);
}

void VESSEL::SetDefaultPropellantResource(PROPELLANT_HANDLE ph) const {
    VesselRecord* v = SelfRecord(vessel, "SetDefaultPropellantResource");
    if (v == nullptr) {
        return;
    }
    if (std::find(v->propellants.begin(), v->propellants.end(), ph) == v->propellants.end()) {
        WriteLog("Host: SetDefaultPropellantResource: not a tank of " + v->name);
        return;
    }
    PartsOf(*v).settings.defaultPropellant = ph;
}

double VESSEL::GetPropellantFlowrate(PROPELLANT_HANDLE ph) const {
    VesselRecord* v = SelfRecord(vessel, "GetPropellantFlowrate");
    if (v == nullptr || v->parts == nullptr) {
        return 0.0;
    }
    // What the tank's thrusters draw at their present levels, as the next step burns it.
    double rate = 0.0;
    for (ThrusterRecord* th : v->parts->thrusters.thrusters) {
        if (th->tank == ph && th->tank != nullptr) {
            // Fuel flows at the vacuum thrust, whatever the air does to the push.
            const double force = AvailableThrust(*th, EffectiveLevel(*th));
            if (force > 0) {
                rate += force / (th->isp * th->tank->efficiency);
            }
        }
    }
    return rate;
}
