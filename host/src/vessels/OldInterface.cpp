// The first generation of the vessel interface, over the present one: engines as the standard
// thruster groups, the VESSELSTATUS state, animation sequences as animations, the three-point
// touchdown form, and AnimState's scenario lines.
#include <cstdio>

#include "host/src/files/Log.h"
#include "host/src/vessels/VesselLife.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Frames.h"

using namespace host::detail;

namespace {

// The thruster group an engine type stands for; false for the attitude thrusters, which are
// many groups.
bool GroupOf(ENGINETYPE eng, THGROUP_TYPE& group) {
    switch (eng) {
        case ENGINE_MAIN:
            group = THGROUP_MAIN;
            return true;
        case ENGINE_RETRO:
            group = THGROUP_RETRO;
            return true;
        case ENGINE_HOVER:
            group = THGROUP_HOVER;
            return true;
        default:
            return false;
    }
}

// The fields both generations of the vessel state share, from one to the other.
template <typename From, typename To>
void CopySharedState(const From& from, To& to) {
    to.rbody = from.rbody;
    to.base = from.base;
    to.port = from.port;
    to.status = from.status;
    to.rpos = from.rpos;
    to.rvel = from.rvel;
    to.vrot = from.vrot;
    to.arot = from.arot;
}

}  // namespace

double VESSEL::GetEngineLevel(ENGINETYPE eng) const {
    THGROUP_TYPE group;
    return GroupOf(eng, group) ? GetThrusterGroupLevel(group) : 0.0;
}

void VESSEL::SetEngineLevel(ENGINETYPE eng, double level) const {
    THGROUP_TYPE group;
    if (GroupOf(eng, group)) {
        SetThrusterGroupLevel(group, level);
    }
}

void VESSEL::SetMaxThrust(ENGINETYPE eng, double th) const {
    THGROUP_TYPE group;
    if (!GroupOf(eng, group)) {
        return;
    }
    for (DWORD i = 0; i < GetGroupThrusterCount(group); ++i) {
        SetThrusterMax0(GetGroupThruster(group, i), th);
    }
}

double VESSEL::GetISP() const {
    THRUSTER_HANDLE th = GetThrusterCount() > 0 ? GetThrusterHandleByIndex(0) : nullptr;
    return th != nullptr ? GetThrusterIsp0(th) : 0.0;
}

void VESSEL::SetISP(double isp) const {
    for (DWORD i = 0; i < GetThrusterCount(); ++i) {
        SetThrusterIsp(GetThrusterHandleByIndex(i), isp);
    }
}

void VESSEL::GetStatus(VESSELSTATUS& status) const {
    status = VESSELSTATUS{};
    VesselRecord* v = SelfRecord(vessel, "GetStatus");
    if (v == nullptr) {
        return;
    }
    VESSELSTATUS2 s2{};
    s2.version = 2;
    GetStatusEx(&s2);
    CopySharedState(s2, status);
    if (s2.status == 1) {
        status.vdata[0] = _V(s2.surf_lng, s2.surf_lat, s2.surf_hdg);
    }
    PROPELLANT_HANDLE tank = PartsOf(*v).settings.defaultPropellant;
    if (tank == nullptr && GetPropellantCount() > 0) {
        tank = GetPropellantHandleByIndex(0);
    }
    if (tank != nullptr && GetPropellantMaxMass(tank) > 0) {
        status.fuel = GetPropellantMass(tank) / GetPropellantMaxMass(tank);
    }
    status.eng_main = GetEngineLevel(ENGINE_MAIN) - GetEngineLevel(ENGINE_RETRO);
    status.eng_hovr = GetEngineLevel(ENGINE_HOVER);
}

OBJHANDLE oapiCreateVessel(const char* name, const char* classname, const VESSELSTATUS& status) {
    VESSELSTATUS2 s2{};
    s2.version = 2;
    CopySharedState(status, s2);
    if (status.status == 1) {
        // A landed vessel of the first generation keeps its place in vdata[0].
        s2.surf_lng = status.vdata[0].x;
        s2.surf_lat = status.vdata[0].y;
        s2.surf_hdg = status.vdata[0].z;
    }
    return oapiCreateVesselEx(name, classname, &s2);
}

void VESSEL::SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const {
    const std::vector<TOUCHDOWNVTX> points = TouchdownTriangle({pt1, pt2, pt3});
    SetTouchdownPoints(points.data(), static_cast<DWORD>(points.size()));
}

UINT VESSEL::RegisterAnimSequence(double defmeshstate) const {
    VesselRecord* v = SelfRecord(vessel, "RegisterAnimSequence");
    if (v == nullptr) {
        return 0;
    }
    std::vector<UINT>& sequences = PartsOf(*v).settings.sequences;
    sequences.push_back(CreateAnimation(defmeshstate));
    return static_cast<UINT>(sequences.size() - 1);
}

bool VESSEL::AddAnimComp(UINT seq, ANIMCOMP* comp) {
    VesselRecord* v = SelfRecord(vessel, "AddAnimComp");
    if (v == nullptr || comp == nullptr || seq >= PartsOf(*v).settings.sequences.size()) {
        return false;
    }
    // The component's groups only move in a visual, of which there is none headless: the
    // sequence keeps its state alone.
    return true;
}

bool VESSEL::SetAnimState(UINT seq, double state) {
    VesselRecord* v = SelfRecord(vessel, "SetAnimState");
    if (v == nullptr || seq >= PartsOf(*v).settings.sequences.size()) {
        return false;
    }
    return SetAnimation(PartsOf(*v).settings.sequences[seq], state);
}

void WriteScenario_state(FILEHANDLE f, char* tag, const AnimState& s) {
    char line[64];
    std::snprintf(line, sizeof line, "%d %0.4f", static_cast<int>(s.action), s.pos);
    oapiWriteScenario_string(f, tag, line);
}

void sscan_state(char* str, AnimState& s) {
    int action = 0;
    double pos = 0;
    if (str != nullptr && std::sscanf(str, "%d%lf", &action, &pos) == 2 &&
        action >= AnimState::STOPPED && action <= AnimState::OPENING) {
        s.action = static_cast<AnimState::Action>(action);
        s.pos = pos;
    }
}
