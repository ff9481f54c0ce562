/*
 * Turns key presses into thruster levels on the focus vessel and returns a short text of what
 * changed, empty when the key did nothing. Press looks the key up in a table and either steps an
 * engine group, toggles the attitude mode or fires an attitude group at full level. An engine
 * level stays as set, while an attitude firing is entered in bursts with its end time. BeforeStep
 * has to be called as simulation time advances, since it alone shuts those firings off again.
 */
#include "sim/interactive/FlightKeys.h"

#include <algorithm>
#include <cmath>

#include "host/Control.h"
#include "sim/script/ThrusterGroupNames.h"

namespace sim {

namespace {

const double kLevelStep = 0.1;     // an engine key's step
const double kBurstSeconds = 0.2;  // of simulation time: a terminal repeats a held key faster

enum class Action { MAIN_UP, MAIN_DOWN, MAIN_CUT, HOVER_UP, HOVER_DOWN, MODE, ATTITUDE };

struct FlightKey {
    DWORD code;
    bool shift;
    Action action;
    // THGROUP_USER stands for no group here too, as for key 9, which acts only in translation
    // mode.
    THGROUP_TYPE rotation;     // the group an attitude key fires in rotation mode
    THGROUP_TYPE translation;  // and in translation mode; THGROUP_USER for none
};

const FlightKey kKeys[] = {
    {OAPI_KEY_EQUALS, true, Action::MAIN_UP, THGROUP_USER, THGROUP_USER},  // '+'
    {OAPI_KEY_MINUS, false, Action::MAIN_DOWN, THGROUP_USER, THGROUP_USER},
    {OAPI_KEY_8, true, Action::MAIN_CUT, THGROUP_USER, THGROUP_USER},  // '*'
    {OAPI_KEY_0, false, Action::HOVER_UP, THGROUP_USER, THGROUP_USER},
    {OAPI_KEY_PERIOD, false, Action::HOVER_DOWN, THGROUP_USER, THGROUP_USER},
    {OAPI_KEY_SLASH, false, Action::MODE, THGROUP_USER, THGROUP_USER},
    {OAPI_KEY_2, false, Action::ATTITUDE, THGROUP_ATT_PITCHUP, THGROUP_ATT_UP},
    {OAPI_KEY_8, false, Action::ATTITUDE, THGROUP_ATT_PITCHDOWN, THGROUP_ATT_DOWN},
    {OAPI_KEY_4, false, Action::ATTITUDE, THGROUP_ATT_YAWLEFT, THGROUP_USER},
    {OAPI_KEY_6, false, Action::ATTITUDE, THGROUP_ATT_YAWRIGHT, THGROUP_ATT_FORWARD},
    {OAPI_KEY_1, false, Action::ATTITUDE, THGROUP_ATT_BANKLEFT, THGROUP_ATT_LEFT},
    {OAPI_KEY_3, false, Action::ATTITUDE, THGROUP_ATT_BANKRIGHT, THGROUP_ATT_RIGHT},
    {OAPI_KEY_9, false, Action::ATTITUDE, THGROUP_USER, THGROUP_ATT_BACK},
};

std::string Level(VESSEL& v, THGROUP_TYPE group) {
    char text[64];
    // Rounding first sends halves away from zero, so a level of 0.125 reads 13%, whatever way the
    // formatter would round 12.5.
    std::snprintf(text, sizeof text, "%s %.0f%%", ThrusterGroupName(group).c_str(),
                  std::round(v.GetThrusterGroupLevel(group) * 100));
    return text;
}

bool Has(VESSEL& v, THGROUP_TYPE group) {
    return group != THGROUP_USER && v.GetThrusterGroupHandle(group) != nullptr;
}

// Steps the group's level by DELTA; what it is now, or empty when the vessel lacks the group.
std::string Step(VESSEL& v, THGROUP_TYPE group, double delta) {
    if (!Has(v, group)) {
        return std::string();
    }
    // The clamp keeps the level within 0 to 1: 0.95 stepped by 0.1 ends at 1. The text is then
    // made from the level read back from the vessel.
    v.SetThrusterGroupLevel(group, std::clamp(v.GetThrusterGroupLevel(group) + delta, 0.0, 1.0));
    return Level(v, group);
}

// The main engine's key: down past zero raises the retro engine, and up lowers it first.
std::string Throttle(VESSEL& v, double delta) {
    const THGROUP_TYPE first = delta > 0 ? THGROUP_RETRO : THGROUP_MAIN;
    const THGROUP_TYPE then = delta > 0 ? THGROUP_MAIN : THGROUP_RETRO;
    // One press moves one engine only. With main at 0.05, a down press stops at 0, and the next
    // one raises retro to 0.1.
    if (Has(v, first) && v.GetThrusterGroupLevel(first) > 0) {
        return Step(v, first, -std::fabs(delta));
    }
    return Step(v, then, std::fabs(delta));
}

}  // namespace

std::string FlightKeys::Press(const KeyPress& key) {
    VESSEL* v = oapiGetFocusInterface();
    const bool shift = (key.modifiers & (host::MOD_SHIFT | host::MOD_RSHIFT)) != 0;
    // Either shift key counts as shift, but a key held with any other modifier is left alone.
    if (v == nullptr || (key.modifiers & ~(host::MOD_SHIFT | host::MOD_RSHIFT)) != 0) {
        return std::string();
    }
    for (const FlightKey& k : kKeys) {
        if (k.code != key.code || k.shift != shift) {
            continue;
        }
        switch (k.action) {
            case Action::MAIN_UP:
                return Throttle(*v, kLevelStep);
            case Action::MAIN_DOWN:
                return Throttle(*v, -kLevelStep);
            case Action::MAIN_CUT: {
                // A step of -1 reaches zero from any level.
                std::string main = Step(*v, THGROUP_MAIN, -1.0);
                std::string retro = Step(*v, THGROUP_RETRO, -1.0);
                return main.empty() ? retro : retro.empty() ? main : main + ", " + retro;
            }
            case Action::HOVER_UP:
                return Step(*v, THGROUP_HOVER, kLevelStep);
            case Action::HOVER_DOWN:
                return Step(*v, THGROUP_HOVER, -kLevelStep);
            case Action::MODE:
                return v->ToggleAttitudeMode() == RCS_LIN ? "attitude translation"
                                                          : "attitude rotation";
            case Action::ATTITUDE: {
                const int mode = v->GetAttitudeMode();
                // In any mode other than these two the group is THGROUP_USER, which Has rejects,
                // so the key does nothing.
                const THGROUP_TYPE group = mode == RCS_ROT   ? k.rotation
                                           : mode == RCS_LIN ? k.translation
                                                             : THGROUP_USER;
                if (!Has(*v, group)) {
                    return std::string();
                }
                v->SetThrusterGroupLevel(group, 1.0);
                // Pressing again before the end replaces the end time, so repeats prolong one
                // burst: presses at 10.0 and 10.1 s end it at 10.3 s.
                bursts[{v->GetHandle(), group}] = host::SimTime() + kBurstSeconds;
                return ThrusterGroupName(group) + " burst";
            }
        }
    }
    return std::string();
}

void FlightKeys::BeforeStep(double now) {
    for (auto it = bursts.begin(); it != bursts.end();) {
        const OBJHANDLE vessel = it->first.first;
        // The vessel may have been deleted since the key press, so its handle is checked before
        // use; a vanished vessel's entry is just dropped. Keying by vessel ends the burst on the
        // right one even after the focus has moved.
        VESSEL* v = oapiIsVessel(vessel) ? oapiGetVesselInterface(vessel) : nullptr;
        if (v != nullptr && now < it->second) {
            ++it;
            continue;
        }
        if (v != nullptr) {
            v->SetThrusterGroupLevel(it->first.second, 0.0);
        }
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = bursts.erase(it);
    }
}

}  // namespace sim
