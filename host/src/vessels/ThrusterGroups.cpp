// Thruster groups of a vessel, and the control modes that choose among them.
#include <algorithm>
#include <numeric>

#include "host/src/files/Log.h"
#include "host/src/vessels/ThrusterParts.h"
#include "host/src/vessels/VesselParts.h"

using namespace host::detail;

namespace {

// The lookup goes through the store that Parts() holds, not through one vessel's set, so it does
// not settle whose group it is. OwnGroup adds that check for deletion.
ThrusterGroupRecord* LiveGroup(THGROUP_HANDLE h, const char* call) {
    return LivePart(Parts().groups, h, call, "thruster group");
}

// Relies on the standard types being consecutive in the enum. It also guards the indexing of the
// `standard` array, so a type has to pass here before it is used as an index.
bool IsStandard(THGROUP_TYPE type) {
    return type >= THGROUP_MAIN && type <= THGROUP_ATT_BACK;
}

// The vessel's group of a standard type; null when it has none (as for any other type).
ThrusterGroupRecord* TypedGroup(void* vessel, THGROUP_TYPE type, const char* call) {
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr || !IsStandard(type)) {
        return nullptr;
    }
    return PartsOf(*v).thrusters.standard[type];
}

// Takes group G out of its vessel, with its thrusters when `withThrusters`; false for no group.
bool DropGroup(ThrusterGroupRecord* g, bool withThrusters) {
    if (g == nullptr) {
        return false;
    }
    ThrusterSet& set = PartsOf(*g->owner).thrusters;
    // The slot is emptied only while it still points at this group, so a different group
    // registered under the same type would keep its place.
    if (IsStandard(g->type) && set.standard[g->type] == g) {
        set.standard[g->type] = nullptr;
    }
    // Does nothing for a group that is not in the user list, so no test of the type is needed.
    set.user.erase(std::remove(set.user.begin(), set.user.end(), g), set.user.end());
    g->alive = false;
    if (withThrusters) {
        // Walked as a copy, so that the loop does not depend on the group's own list staying
        // unchanged while RemoveThruster runs.
        const std::vector<ThrusterRecord*> thrusters = g->thrusters;
        for (ThrusterRecord* t : thrusters) {
            if (t->alive) {
                RemoveThruster(*t);
            }
        }
    }
    return true;
}

// Group G of the vessel behind VESSEL, or null with a log line when it is another's.
ThrusterGroupRecord* OwnGroup(void* vessel, THGROUP_HANDLE h, const char* call) {
    VesselRecord* v = SelfRecord(vessel, call);
    ThrusterGroupRecord* g = LiveGroup(h, call);
    return v != nullptr ? OwnedBy(g, *v, call, "thruster group") : nullptr;
}

// A null group counts as empty, which lets the callers pass a lookup's result straight in.
DWORD CountOf(const ThrusterGroupRecord* g) {
    return g != nullptr ? static_cast<DWORD>(g->thrusters.size()) : 0;
}

THRUSTER_HANDLE ThrusterOf(const ThrusterGroupRecord* g, DWORD idx) {
    return g != nullptr && idx < g->thrusters.size() ? g->thrusters[idx] : nullptr;
}

void SetGroupLevel(ThrusterGroupRecord* g, double level, const char* call) {
    // The level is checked once before the loop, so a refused value leaves the whole group as it
    // was instead of changing part of it.
    if (g != nullptr && LevelGiven(level, call)) {
        for (ThrusterRecord* t : g->thrusters) {
            SetLevel(*t, level);
        }
    }
}

// Each thruster is moved from its own level, not from the group's mean, so differences within the
// group carry over: levels 0.2 and 0.6 with a dlevel of 0.1 ask for 0.3 and 0.7. With `stepOnly`
// the increment is added to stepLevel instead of level.
void IncGroupLevel(ThrusterGroupRecord* g, double dlevel, bool stepOnly, const char* call) {
    if (g == nullptr || !LevelGiven(dlevel, call)) {
        return;
    }
    for (ThrusterRecord* t : g->thrusters) {
        if (stepOnly) {
            SetStepLevel(*t, t->stepLevel + dlevel);
        } else {
            SetLevel(*t, t->level + dlevel);
        }
    }
}

// A plain average of the effective levels, not weighted by thrust: 1.0 and 0.5 give 0.75 whatever
// the sizes of the engines. The empty group is answered first, as it would otherwise divide by
// zero.
double MeanLevel(const ThrusterGroupRecord* g) {
    if (g == nullptr || g->thrusters.empty()) {
        return 0.0;
    }
    double sum =
        std::accumulate(g->thrusters.begin(), g->thrusters.end(), 0.0,
                        [](double s, const ThrusterRecord* t) { return s + EffectiveLevel(*t); });
    return sum / static_cast<double>(g->thrusters.size());
}

// MODE set to WANTED, the module told through TELL when that changes it.
template <typename Mode, typename Callback>
void ChangeMode(VesselRecord& v, Mode& mode, Mode wanted, const char* what, Callback&& tell) {
    if (mode != wanted) {
        // Stored before the module is told, so a callback that queries the mode sees the new one,
        // and one that sets the same mode again stops at the comparison above. Where AsVessel2
        // gives null, the mode still changes, without a call.
        mode = wanted;
        if (VESSEL2* v2 = AsVessel2(&v)) {
            Guarded(what, &v, [&] { tell(*v2); });
        }
    }
}

}  // namespace

// Bad arguments refuse the whole group, while an unusable entry in the list is merely skipped. The
// group can therefore come back with fewer thrusters than `nth`, or with none.
THGROUP_HANDLE VESSEL::CreateThrusterGroup(THRUSTER_HANDLE* th, int nth, THGROUP_TYPE thgt) const {
    const char* call = "CreateThrusterGroup";
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return nullptr;
    }
    auto refuse = [&](const std::string& why) -> THGROUP_HANDLE {
        WriteLog("Host: CreateThrusterGroup of " + v->name + ": " + why + "; no group made");
        return nullptr;
    };
    // A count of 0 is accepted even with a null list and makes an empty group.
    if (nth < 0 || (nth > 0 && th == nullptr)) {
        return refuse(nth < 0 ? "a negative thruster count" : "a null thruster list");
    }
    // Tested before Make(), so a refused call leaves no record behind, and the type is known to be
    // a valid index when the slot is filled below.
    if (!IsStandard(thgt) && thgt != THGROUP_USER) {
        return refuse("unknown group type " + std::to_string(static_cast<int>(thgt)));
    }
    ThrusterGroupRecord* g = Parts().groups.Make();
    g->owner = v;
    g->type = thgt;
    for (int i = 0; i < nth; ++i) {
        ThrusterRecord* t = LiveThruster(th[i], call);
        if (t == nullptr) {
            continue;
        }
        if (t->owner != v) {
            WriteLog("Host: CreateThrusterGroup of " + v->name + ": thruster " + std::to_string(i) +
                     " belongs to " + t->owner->name + ", left out");
            continue;
        }
        // A thruster listed twice is entered once; otherwise IncGroupLevel would raise it twice
        // and MeanLevel would count it double.
        if (std::find(g->thrusters.begin(), g->thrusters.end(), t) == g->thrusters.end()) {
            g->thrusters.push_back(t);
        }
    }
    ThrusterSet& set = PartsOf(*v).thrusters;
    if (thgt == THGROUP_USER) {
        set.user.push_back(g);
    } else {
        if (set.standard[thgt] != nullptr) {
            // Only the former group record is retired; its thrusters are not removed.
            set.standard[thgt]->alive = false;  // replaced
        }
        set.standard[thgt] = g;
    }
    return g;
}

// The handle alone selects the group and the type is ignored. The caller's handle is nulled only
// on success, so a refused deletion leaves it as it was.
bool VESSEL::DelThrusterGroup(THGROUP_HANDLE& thg, THGROUP_TYPE /*thgt*/, bool delth) const {
    if (!DelThrusterGroup(thg, delth)) {
        return false;
    }
    thg = nullptr;
    return true;
}

bool VESSEL::DelThrusterGroup(THGROUP_HANDLE thg, bool delth) const {
    return DropGroup(OwnGroup(vessel, thg, "DelThrusterGroup"), delth);
}

// No ownership check is needed here, since the group comes from the vessel's own slot.
bool VESSEL::DelThrusterGroup(THGROUP_TYPE thgt, bool delth) const {
    return DropGroup(TypedGroup(vessel, thgt, "DelThrusterGroup"), delth);
}

THGROUP_HANDLE VESSEL::GetThrusterGroupHandle(THGROUP_TYPE thgt) const {
    return TypedGroup(vessel, thgt, "GetThrusterGroupHandle");
}

THGROUP_HANDLE VESSEL::GetUserThrusterGroupHandleByIndex(DWORD idx) const {
    VesselRecord* v = SelfRecord(vessel, "GetUserThrusterGroupHandleByIndex");
    if (v == nullptr) {
        return nullptr;
    }
    const std::vector<ThrusterGroupRecord*>& user = PartsOf(*v).thrusters.user;
    // Counts user groups only, in order of creation; deleting one moves the later ones down by an
    // index.
    return idx < user.size() ? user[idx] : nullptr;
}

DWORD VESSEL::GetUserThrusterGroupCount() const {
    VesselRecord* v = SelfRecord(vessel, "GetUserThrusterGroupCount");
    return v != nullptr ? static_cast<DWORD>(PartsOf(*v).thrusters.user.size()) : 0;
}

bool VESSEL::ThrusterGroupDefined(THGROUP_TYPE thgt) const {
    return TypedGroup(vessel, thgt, "ThrusterGroupDefined") != nullptr;
}

DWORD VESSEL::GetGroupThrusterCount(THGROUP_HANDLE thg) const {
    return CountOf(LiveGroup(thg, "GetGroupThrusterCount"));
}

DWORD VESSEL::GetGroupThrusterCount(THGROUP_TYPE thgt) const {
    return CountOf(TypedGroup(vessel, thgt, "GetGroupThrusterCount"));
}

THRUSTER_HANDLE VESSEL::GetGroupThruster(THGROUP_HANDLE thg, DWORD idx) const {
    return ThrusterOf(LiveGroup(thg, "GetGroupThruster"), idx);
}

THRUSTER_HANDLE VESSEL::GetGroupThruster(THGROUP_TYPE thgt, DWORD idx) const {
    return ThrusterOf(TypedGroup(vessel, thgt, "GetGroupThruster"), idx);
}

void VESSEL::SetThrusterGroupLevel(THGROUP_HANDLE thg, double level) const {
    SetGroupLevel(LiveGroup(thg, "SetThrusterGroupLevel"), level, "SetThrusterGroupLevel");
}

void VESSEL::SetThrusterGroupLevel(THGROUP_TYPE thgt, double level) const {
    SetGroupLevel(TypedGroup(vessel, thgt, "SetThrusterGroupLevel"), level,
                  "SetThrusterGroupLevel");
}

void VESSEL::IncThrusterGroupLevel(THGROUP_HANDLE thg, double dlevel) const {
    IncGroupLevel(LiveGroup(thg, "IncThrusterGroupLevel"), dlevel, false, "IncThrusterGroupLevel");
}

void VESSEL::IncThrusterGroupLevel(THGROUP_TYPE thgt, double dlevel) const {
    IncGroupLevel(TypedGroup(vessel, thgt, "IncThrusterGroupLevel"), dlevel, false,
                  "IncThrusterGroupLevel");
}

void VESSEL::IncThrusterGroupLevel_SingleStep(THGROUP_HANDLE thg, double dlevel) const {
    IncGroupLevel(LiveGroup(thg, "IncThrusterGroupLevel_SingleStep"), dlevel, true,
                  "IncThrusterGroupLevel_SingleStep");
}

void VESSEL::IncThrusterGroupLevel_SingleStep(THGROUP_TYPE thgt, double dlevel) const {
    IncGroupLevel(TypedGroup(vessel, thgt, "IncThrusterGroupLevel_SingleStep"), dlevel, true,
                  "IncThrusterGroupLevel_SingleStep");
}

double VESSEL::GetThrusterGroupLevel(THGROUP_HANDLE thg) const {
    return MeanLevel(LiveGroup(thg, "GetThrusterGroupLevel"));
}

double VESSEL::GetThrusterGroupLevel(THGROUP_TYPE thgt) const {
    return MeanLevel(TypedGroup(vessel, thgt, "GetThrusterGroupLevel"));
}

double VESSEL::GetManualControlLevel(THGROUP_TYPE /*thgt*/, DWORD /*mode*/,
                                     DWORD /*device*/) const {
    return 0.0;  // no pilot's hand on a stick headless
}

int VESSEL::GetAttitudeMode() const {
    VesselRecord* v = SelfRecord(vessel, "GetAttitudeMode");
    return v != nullptr ? PartsOf(*v).thrusters.attitudeMode : RCS_NONE;
}

bool VESSEL::SetAttitudeMode(int mode) const {
    VesselRecord* v = SelfRecord(vessel, "SetAttitudeMode");
    // Relies on RCS_NONE and RCS_LIN being the ends of the mode range. A value outside it changes
    // nothing and returns false, whereas asking for the present mode returns true without calling
    // the module.
    if (v == nullptr || mode < RCS_NONE || mode > RCS_LIN) {
        return false;
    }
    ChangeMode(*v, PartsOf(*v).thrusters.attitudeMode, mode, "clbkRCSMode",
               [&](VESSEL2& v2) { v2.clbkRCSMode(mode); });
    return true;
}

int VESSEL::ToggleAttitudeMode() const {
    // Any mode other than RCS_ROT goes to RCS_ROT, so toggling from RCS_NONE switches the attitude
    // thrusters on in rotation.
    int mode = GetAttitudeMode() == RCS_ROT ? RCS_LIN : RCS_ROT;
    SetAttitudeMode(mode);
    // Read back instead of returning `mode`, so the answer is the mode in force even if the set
    // failed or the module's callback chose another.
    return GetAttitudeMode();
}

int VESSEL::GetADCtrlMode() const {
    VesselRecord* v = SelfRecord(vessel, "GetADCtrlMode");
    return v != nullptr ? static_cast<int>(PartsOf(*v).thrusters.adCtrlMode) : 0;
}

void VESSEL::SetADCtrlMode(DWORD mode) const {
    if (VesselRecord* v = SelfRecord(vessel, "SetADCtrlMode")) {
        // The module hears of a real change only; setting the present mode again makes no call.
        ChangeMode(*v, PartsOf(*v).thrusters.adCtrlMode, mode, "clbkADCtrlMode",
                   [&](VESSEL2& v2) { v2.clbkADCtrlMode(mode); });
    }
}
