// Meshes of a vessel, recorded by name: the host draws nothing.
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/World.h"

using namespace host::detail;

namespace {

// Offsets are kept only where given, so that most vessels never need their parts made.
void KeepMeshOffset(VesselRecord& v, UINT idx, const VECTOR3* ofs) {
    if (ofs != nullptr || v.parts) {
        PartsOf(v).visuals.meshOffsets[idx] = ofs != nullptr ? *ofs : _V(0, 0, 0);
    }
}

// What was set for mesh IDX goes with it, so that a mesh made in its place starts afresh.
void ForgetMeshSettings(VesselRecord& v, UINT idx) {
    if (v.parts) {
        v.parts->visuals.meshVisibility.erase(idx);
        v.parts->visuals.meshOffsets.erase(idx);
    }
}

}  // namespace

UINT VESSEL::AddMesh(const char* meshname, const VECTOR3* ofs) const {
    VesselRecord* v = SelfRecord(vessel, "AddMesh");
    if (v == nullptr) {
        return static_cast<UINT>(-1);
    }
    v->meshes.push_back(meshname != nullptr ? meshname : "");
    UINT idx = static_cast<UINT>(v->meshes.size() - 1);
    KeepMeshOffset(*v, idx, ofs);
    return idx;
}

UINT VESSEL::InsertMesh(const char* meshname, UINT idx, const VECTOR3* ofs) const {
    VesselRecord* v = SelfRecord(vessel, "InsertMesh");
    if (v == nullptr) {
        return static_cast<UINT>(-1);
    }
    if (idx >= v->meshes.size()) {
        v->meshes.resize(static_cast<size_t>(idx) + 1);
    }
    v->meshes[idx] = meshname != nullptr ? meshname : "";
    KeepMeshOffset(*v, idx, ofs);
    return idx;
}

bool VESSEL::DelMesh(UINT idx, bool /*retain_anim*/) const {
    VesselRecord* v = SelfRecord(vessel, "DelMesh");
    if (v == nullptr || idx >= v->meshes.size() || v->meshes[idx].empty()) {
        return false;
    }
    v->meshes[idx].clear();
    ForgetMeshSettings(*v, idx);
    while (!v->meshes.empty() && v->meshes.back().empty()) {
        v->meshes.pop_back();
    }
    return true;
}

void VESSEL::ClearMeshes() const {
    if (VesselRecord* v = SelfRecord(vessel, "ClearMeshes")) {
        v->meshes.clear();
        if (v->parts) {
            v->parts->visuals.meshVisibility.clear();
            v->parts->visuals.meshOffsets.clear();
        }
    }
}

UINT VESSEL::GetMeshCount() const {
    VesselRecord* v = SelfRecord(vessel, "GetMeshCount");
    return v != nullptr ? static_cast<UINT>(v->meshes.size()) : 0;
}
