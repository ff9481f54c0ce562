// Thrusters of a vessel: their definitions, tanks and levels.
#include <algorithm>
#include <cmath>

#include "host/src/files/Log.h"
#include "host/src/vessels/ThrusterParts.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

// Resolves thruster handles to records and serves the vessel calls that create, change, read and
// delete them. Most calls go through LiveThruster and act on the owner kept in the record, so the
// vessel object they are called on does not matter; deletion alone goes through OwnThruster.
// Setters clean their input first: directions become unit vectors, and a bad thrust or ISP is
// replaced. Levels pass through SetLevel or SetStepLevel, which also enter the thruster in its
// vessel's firing list. RemoveThruster undoes all these links but leaves the record in place,
// marked dead.
ThrusterRecord* LiveThruster(THRUSTER_HANDLE th, const char* call) {
    return LivePart(Parts().thrusters, th, call, "thruster");
}

ThrusterRecord* OwnThruster(VesselRecord& v, THRUSTER_HANDLE th, const char* call) {
    return OwnedBy(LiveThruster(th, call), v, call, "thruster");
}

bool LevelGiven(double level, const char* call) {
    // This test has to come before SetLevel, because std::clamp hands a NaN back unchanged and the
    // stored level would stay NaN. An infinite level is refused too, not held to 1.
    if (std::isfinite(level)) {
        return true;
    }
    WriteLog(std::string("Host: ") + call + ": a level that is not a number, ignored");
    return false;
}

namespace {

// A thruster given a level joins its vessel's firing thrusters, the only ones a step reads.
void MarkFiring(ThrusterRecord& t) {
    // The flag keeps a thruster from entering the list twice when its level is set repeatedly. The
    // lasting level is already clamped, so above zero is enough, while a step level may be
    // negative and is compared with zero. Setting both back to zero does not take the thruster out
    // here.
    if (!t.firing && (t.level > 0 || t.stepLevel != 0)) {
        PartsOf(*t.owner).thrusters.firing.push_back(&t);
        t.firing = true;
    }
}

}  // namespace

void SetLevel(ThrusterRecord& t, double level) {
    t.level = std::clamp(level, 0.0, 1.0);
    MarkFiring(t);
}

void SetStepLevel(ThrusterRecord& t, double level) {
    // Stored without clamping, since only the sum has a range. A negative value can hold a burning
    // thruster down for the step.
    t.stepLevel = level;
    MarkFiring(t);
}

double EffectiveLevel(const ThrusterRecord& t) {
    // With a level of 0.8, a step level of 0.5 gives 1.0 and one of -0.5 gives about 0.3.
    return std::clamp(t.level + t.stepLevel, 0.0, 1.0);
}

void RemoveThruster(ThrusterRecord& t) {
    VesselParts& p = PartsOf(*t.owner);
    auto drop = [&](std::vector<ThrusterRecord*>& list) {
        // Erases by address and keeps the order of the rest; a list without the thruster is left
        // as it was.
        list.erase(std::remove(list.begin(), list.end(), &t), list.end());
    };
    drop(p.thrusters.thrusters);
    drop(p.thrusters.firing);
    for (ThrusterGroupRecord* g : p.thrusters.standard) {
        // A standard group slot may be empty, unlike the entries of the user groups below.
        if (g != nullptr) {
            drop(g->thrusters);
        }
    }
    for (ThrusterGroupRecord* g : p.thrusters.user) {
        drop(g->thrusters);
    }
    for (ExhaustRecord& e : p.thrusters.exhausts) {
        if (e.thruster == &t) {
            // Exhausts are only marked dead, not erased, so the other exhaust records are not
            // touched.
            e.alive = false;
        }
    }
    t.alive = false;
}

}  // namespace host::detail

using namespace host::detail;

namespace {

// The tank PH for a thruster of vessel V: null for no tank, and, with a log line, for a handle
// that is not one of V's live tanks (a thruster must not draw on another vessel's propellant).
bool TankFor(VesselRecord& v, PROPELLANT_HANDLE ph, const char* call, PropellantRecord*& tank) {
    // Cleared first, so the caller gets a null tank on failure as well. The return value is what
    // tells "no tank asked for" (true) from "handle refused" (false).
    tank = nullptr;
    if (ph == nullptr) {
        return true;
    }
    PropellantRecord* p = FindPropellant(ph);
    if (p == nullptr || p->owner != &v) {
        WriteLog(std::string("Host: ") + call + " of " + v.name + ": " +
                 (p == nullptr ? "invalid propellant handle"
                               : "the propellant resource belongs to " + p->owner->name));
        return false;
    }
    tank = p;
    return true;
}

// A direction made unit; zero, with a log line, for one without length.
VECTOR3 ThrustDirection(const VECTOR3& dir, const VesselRecord& v, const char* call) {
    double n = length(dir);
    // Dividing by a zero length would give NaN components, which would then spread into force and
    // torque. A direction of (0, 0, 2) becomes (0, 0, 1).
    if (std::isfinite(n) && n > 0) {
        return dir / n;
    }
    WriteLog(std::string("Host: ") + call + " of " + v.name +
             ": a thrust direction without length; the thruster pushes nowhere");
    return _V(0, 0, 0);
}

// A maximum thrust or ISP: not below zero, and finite.
double NonNegative(double value, const VesselRecord& v, const char* call, const char* what) {
    // NaN fails isfinite and lands in the logged branch with negative and infinite values.
    if (std::isfinite(value) && value >= 0) {
        return value;
    }
    WriteLog(std::string("Host: ") + call + " of " + v.name + ": " + what + " " +
             std::to_string(value) + " is taken as 0");
    return 0.0;
}

// The simulator's ISP of a thruster given none (0, the interface's default).
const double kDefaultIsp = 5e4;  // m/s

// A vacuum ISP: above zero, or the default; one below zero or not a number is logged.
double VacuumIsp(double isp, const VesselRecord& v, const char* call) {
    if (std::isfinite(isp) && isp > 0) {
        return isp;
    }
    // Zero is the normal way to ask for the default, so it takes it silently.
    if (isp != 0) {
        WriteLog(std::string("Host: ") + call + " of " + v.name + ": ISP " + std::to_string(isp) +
                 " is taken as the default 50000 m/s");
    }
    return kDefaultIsp;
}

// The ISP at ambient pressure p: falling linearly from the vacuum ISP to isp_ref at p_ref.
double IspAt(const ThrusterRecord& t, double p) {
    // A reference ISP of 0 means no pressure dependence, so the vacuum value holds everywhere. The
    // check on pRef also keeps the division below from dividing by zero.
    if (t.ispRef <= 0 || t.pRef <= 0) {
        return t.isp;
    }
    // With a vacuum ISP of 3000, a reference of 2000 at 100000 and p = 50000, the result is 3000 -
    // 1000 * 0.5 = 2500. At p = 400000 the line would reach -1000, so it is held at 0.
    return std::max(0.0, t.isp - (t.isp - t.ispRef) * p / t.pRef);
}

}  // namespace

// Only an unresolved vessel makes this return null. Bad numbers, directions or tanks are logged
// and replaced, and the thruster is still made. The record is entered in the shared handle table
// as well as the vessel's own list, since LiveThruster looks it up in the former.
THRUSTER_HANDLE VESSEL::CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxth0,
                                       PROPELLANT_HANDLE hp, double isp0, double isp_ref,
                                       double p_ref) const {
    const char* call = "CreateThruster";
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return nullptr;
    }
    ThrusterRecord* t = PartsOf(*v).thrusters.records.Make();
    Parts().thrusters.Enter(t);
    t->owner = v;
    t->pos = pos;
    t->dir = ThrustDirection(dir, *v, call);
    t->maxThrust = NonNegative(maxth0, *v, call, "maximum thrust");
    t->isp = VacuumIsp(isp0, *v, call);
    t->ispRef = NonNegative(isp_ref, *v, call, "reference ISP");
    t->pRef = p_ref;
    // The result is not needed: a refused handle leaves the tank null, and the thruster starts
    // without one.
    TankFor(*v, hp, call, t->tank);
    PartsOf(*v).thrusters.thrusters.push_back(t);
    return t;
}

// The caller's handle is cleared only on success; a refused one keeps its value.
bool VESSEL::DelThruster(THRUSTER_HANDLE& th) const {
    VesselRecord* v = SelfRecord(vessel, "DelThruster");
    ThrusterRecord* t = v != nullptr ? OwnThruster(*v, th, "DelThruster") : nullptr;
    if (t == nullptr) {
        return false;
    }
    RemoveThruster(*t);
    th = nullptr;
    return true;
}

void VESSEL::ClearThrusterDefinitions() const {
    VesselRecord* v = SelfRecord(vessel, "ClearThrusterDefinitions");
    if (v == nullptr) {
        return;
    }
    ThrusterSet& set = PartsOf(*v).thrusters;
    // Groups are ended while their thrusters are still live.
    EndThrusterGroups(set);
    // RemoveThruster erases the thruster from this very list, which is what ends the loop. Taking
    // the last one avoids shifting the others.
    while (!set.thrusters.empty()) {
        RemoveThruster(*set.thrusters.back());
    }
}

DWORD VESSEL::GetThrusterCount() const {
    VesselRecord* v = SelfRecord(vessel, "GetThrusterCount");
    return v != nullptr ? static_cast<DWORD>(PartsOf(*v).thrusters.thrusters.size()) : 0;
}

// The index is a position in the current list, not a lasting number: after index 0 of three is
// deleted, the other two answer to 0 and 1.
THRUSTER_HANDLE VESSEL::GetThrusterHandleByIndex(DWORD idx) const {
    VesselRecord* v = SelfRecord(vessel, "GetThrusterHandleByIndex");
    if (v == nullptr) {
        return nullptr;
    }
    const std::vector<ThrusterRecord*>& list = PartsOf(*v).thrusters.thrusters;
    return idx < list.size() ? list[idx] : nullptr;
}

PROPELLANT_HANDLE VESSEL::GetThrusterResource(THRUSTER_HANDLE th) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterResource");
    // The record can still point at a tank that has died, so its alive flag is checked and a dead
    // tank reads as none.
    return t != nullptr && t->tank != nullptr && t->tank->alive ? t->tank : nullptr;
}

void VESSEL::SetThrusterResource(THRUSTER_HANDLE th, PROPELLANT_HANDLE ph) const {
    ThrusterRecord* t = LiveThruster(th, "SetThrusterResource");
    PropellantRecord* tank = nullptr;
    // A refused handle leaves the present tank in place, while a null handle disconnects it. The
    // tank must belong to the thruster's owner.
    if (t != nullptr && TankFor(*t->owner, ph, "SetThrusterResource", tank)) {
        t->tank = tank;
    }
}

void VESSEL::GetThrusterRef(THRUSTER_HANDLE th, VECTOR3& pos) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterRef");
    pos = t != nullptr ? t->pos : _V(0, 0, 0);
}

void VESSEL::SetThrusterRef(THRUSTER_HANDLE th, const VECTOR3& pos) const {
    if (ThrusterRecord* t = LiveThruster(th, "SetThrusterRef")) {
        t->pos = pos;
    }
}

void VESSEL::GetThrusterDir(THRUSTER_HANDLE th, VECTOR3& dir) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterDir");
    dir = t != nullptr ? t->dir : _V(0, 0, 0);
}

void VESSEL::SetThrusterDir(THRUSTER_HANDLE th, const VECTOR3& dir) const {
    if (ThrusterRecord* t = LiveThruster(th, "SetThrusterDir")) {
        t->dir = ThrustDirection(dir, *t->owner, "SetThrusterDir");
    }
}

double VESSEL::GetThrusterMax0(THRUSTER_HANDLE th) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterMax0");
    return t != nullptr ? t->maxThrust : 0.0;
}

void VESSEL::SetThrusterMax0(THRUSTER_HANDLE th, double maxth0) const {
    if (ThrusterRecord* t = LiveThruster(th, "SetThrusterMax0")) {
        t->maxThrust = NonNegative(maxth0, *t->owner, "SetThrusterMax0", "maximum thrust");
    }
}

double VESSEL::GetThrusterMax(THRUSTER_HANDLE th) const {
    return GetThrusterMax0(th);  // in vacuum, where the headless vessels fly
}

double VESSEL::GetThrusterMax(THRUSTER_HANDLE th, double p_ref) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterMax");
    if (t == nullptr || t->isp <= 0) {
        return 0.0;
    }
    // Thrust falls in proportion to ISP: 10000 N at a vacuum ISP of 3000 gives about 8333 N where
    // the ISP is 2500.
    return t->maxThrust * IspAt(*t, p_ref) / t->isp;
}

double VESSEL::GetThrusterIsp0(THRUSTER_HANDLE th) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterIsp0");
    return t != nullptr ? t->isp : 0.0;
}

double VESSEL::GetThrusterIsp(THRUSTER_HANDLE th) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterIsp");
    return t != nullptr ? t->isp : 0.0;
}

double VESSEL::GetThrusterIsp(THRUSTER_HANDLE th, double p_ref) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterIsp");
    return t != nullptr ? IspAt(*t, p_ref) : 0.0;
}

void VESSEL::SetThrusterIsp(THRUSTER_HANDLE th, double isp) const {
    if (ThrusterRecord* t = LiveThruster(th, "SetThrusterIsp")) {
        t->isp = VacuumIsp(isp, *t->owner, "SetThrusterIsp");
        // Drops any earlier reference, so IspAt returns the new ISP at every pressure. The old
        // pRef stays but is no longer used.
        t->ispRef = 0;
    }
}

void VESSEL::SetThrusterIsp(THRUSTER_HANDLE th, double isp0, double isp_ref, double p_ref) const {
    if (ThrusterRecord* t = LiveThruster(th, "SetThrusterIsp")) {
        t->isp = VacuumIsp(isp0, *t->owner, "SetThrusterIsp");
        t->ispRef = NonNegative(isp_ref, *t->owner, "SetThrusterIsp", "reference ISP");
        t->pRef = p_ref;
    }
}

double VESSEL::GetThrusterLevel(THRUSTER_HANDLE th) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterLevel");
    return t != nullptr ? EffectiveLevel(*t) : 0.0;
}

void VESSEL::SetThrusterLevel(THRUSTER_HANDLE th, double level) const {
    ThrusterRecord* t = LiveThruster(th, "SetThrusterLevel");
    if (t != nullptr && LevelGiven(level, "SetThrusterLevel")) {
        SetLevel(*t, level);
    }
}

void VESSEL::IncThrusterLevel(THRUSTER_HANDLE th, double dlevel) const {
    ThrusterRecord* t = LiveThruster(th, "IncThrusterLevel");
    if (t != nullptr && LevelGiven(dlevel, "IncThrusterLevel")) {
        // Adds to the lasting level, not the effective one, so a step override never becomes
        // permanent. From 0.9, an increment of 0.3 ends at 1.0.
        SetLevel(*t, t->level + dlevel);
    }
}

void VESSEL::SetThrusterLevel_SingleStep(THRUSTER_HANDLE th, double level) const {
    ThrusterRecord* t = LiveThruster(th, "SetThrusterLevel_SingleStep");
    if (t != nullptr && LevelGiven(level, "SetThrusterLevel_SingleStep")) {
        SetStepLevel(*t, level);
    }
}

void VESSEL::IncThrusterLevel_SingleStep(THRUSTER_HANDLE th, double dlevel) const {
    ThrusterRecord* t = LiveThruster(th, "IncThrusterLevel_SingleStep");
    if (t != nullptr && LevelGiven(dlevel, "IncThrusterLevel_SingleStep")) {
        // Increments within a step accumulate unclamped: 0.7 twice gives 1.4, and a following -0.5
        // gives 0.9.
        SetStepLevel(*t, t->stepLevel + dlevel);
    }
}

void VESSEL::GetThrusterMoment(THRUSTER_HANDLE th, VECTOR3& F, VECTOR3& T) const {
    ThrusterRecord* t = LiveThruster(th, "GetThrusterMoment");
    // Both outputs are zeroed before the check, so a bad handle gives no force and no torque.
    F = T = _V(0, 0, 0);
    if (t != nullptr) {
        F = t->dir * AvailableThrust(*t, EffectiveLevel(*t));
        // The force comes first in the product; swapping the operands would flip the torque's
        // sign. A force of (0, 0, 1) at (1, 0, 0) gives (0, 1, 0).
        T = crossp(F, t->pos);
    }
}
