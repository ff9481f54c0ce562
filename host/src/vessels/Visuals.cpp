// What a vessel shows and transmits, remembered where a query asks for it: meshes loaded by
// handle, their visibility and offsets, the camera, the transponder and the navigation radios.
// Nothing is drawn and no radio hears anything headless.
#include "host/src/files/Log.h"
#include "host/src/files/MeshFiles.h"
#include "host/src/vessels/VesselParts.h"

using namespace host::detail;

namespace {

// Null when SelfRecord finds no record for the handle. Callers test for that and answer with a
// default, such as a zero vector, a count of 0 or false.
VisualSet* VisualsOf(void* vessel, const char* call) {
    VesselRecord* v = SelfRecord(vessel, call);
    return v != nullptr ? &PartsOf(*v).visuals : nullptr;
}

// The name behind a mesh handle; empty, with a log line, for a handle that is no mesh.
std::string MeshName(MESHHANDLE h, const char* call) {
    MeshTemplate* mesh = LivePart(Parts().meshes, h, call, "mesh");
    return mesh != nullptr ? mesh->name : std::string();
}

// Only a null or empty name gives no handle. A missing or unreadable file is logged, and a mesh
// carrying the name is still made, so AddMesh and InsertMesh, which pass on just the name, work
// with it.
MESHHANDLE LoadMesh(const char* fname, const char* call) {
    if (fname == nullptr || *fname == '\0') {
        WriteLog(std::string("Host: ") + call + ": no mesh name");
        return nullptr;
    }
    if (MeshFilePath(fname).empty()) {
        WriteLog(std::string("Host: ") + call + ": no mesh file Meshes/" + fname +
                 ".msh; the name is kept");
    }
    MeshTemplate* mesh = Parts().meshes.Make();
    mesh->name = fname;
    std::string why;
    // A reason in WHY leads to a log line and nothing more: whatever groups came back stay on the
    // mesh, and oapiMeshGroupCount reports their number.
    mesh->groups = ReadMeshGroups(fname, why);
    if (!why.empty()) {
        WriteLog(std::string("Host: ") + call + ": mesh file Meshes/" + fname +
                 ".msh cannot be read: " + why + "; the name is kept");
    }
    return mesh;
}

// Mesh IDX of the vessel, when it has one there.
VisualSet* MeshSlot(void* vessel, UINT idx, const char* call) {
    // Returns the vessel's whole VisualSet, not an entry for IDX. The maps in it are keyed by mesh
    // index, and the functions that use those keys come through here first, so no entry is made
    // for an index past the end or for an empty slot. Such an index is turned away without a log
    // line.
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr || idx >= v->meshes.size() || v->meshes[idx].empty()) {
        return nullptr;
    }
    return &PartsOf(*v).visuals;
}

}  // namespace

MESHHANDLE oapiLoadMesh(const char* fname) {
    return LoadMesh(fname, "oapiLoadMesh");
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
const MESHHANDLE oapiLoadMeshGlobal(const char* fname) {
    // A global mesh is loaded once and shared by every caller, until the simulation ends.
    std::map<std::string, MeshTemplate*>& global = Parts().globalMeshes;
    // The map is keyed by std::string, which cannot be built from a null pointer, so a null name
    // skips the lookup and is left to LoadMesh to refuse.
    if (fname != nullptr) {
        auto found = global.find(fname);
        // oapiDeleteMesh leaves the entry in this map and only clears its alive flag. A deleted
        // mesh is therefore loaded anew, and the new one takes over the entry below.
        if (found != global.end() && found->second->alive) {
            return found->second;
        }
    }
    MESHHANDLE mesh = LoadMesh(fname, "oapiLoadMeshGlobal");
    // A mesh comes back only for a name that is neither null nor empty, so fname can serve as a
    // key here.
    if (mesh != nullptr) {
        global[fname] = static_cast<MeshTemplate*>(mesh);
    }
    return mesh;
}
#pragma GCC diagnostic pop

void oapiDeleteMesh(MESHHANDLE hMesh) {
    if (MeshTemplate* mesh = LivePart(Parts().meshes, hMesh, "oapiDeleteMesh", "mesh")) {
        // The record is marked, not freed, because globalMeshes may still point to it and reads
        // this flag at the next load of the same name.
        mesh->alive = false;
    }
}

DWORD oapiMeshGroupCount(MESHHANDLE hMesh) {
    // The groups as read from the file, or as the module made them.
    MeshTemplate* mesh = LivePart(Parts().meshes, hMesh, "oapiMeshGroupCount", "mesh");
    return mesh != nullptr ? static_cast<DWORD>(mesh->groups.size()) : 0;
}

UINT VESSEL::AddMesh(MESHHANDLE hMesh, const VECTOR3* ofs) const {
    std::string name = MeshName(hMesh, "AddMesh");
    // Hands over to the overload that takes a name, so the vessel gets the mesh by name and not by
    // handle. A handle without a name gives -1 as a UINT, the largest value, which is no usable
    // index.
    return name.empty() ? static_cast<UINT>(-1) : AddMesh(name.c_str(), ofs);
}

UINT VESSEL::InsertMesh(MESHHANDLE hMesh, UINT idx, const VECTOR3* ofs) const {
    std::string name = MeshName(hMesh, "InsertMesh");
    return name.empty() ? static_cast<UINT>(-1) : InsertMesh(name.c_str(), idx, ofs);
}

void VESSEL::SetMeshVisibilityMode(UINT idx, WORD mode) const {
    if (VisualSet* visuals = MeshSlot(vessel, idx, "SetMeshVisibilityMode")) {
        visuals->meshVisibility[idx] = mode;
    }
}

WORD VESSEL::GetMeshVisibilityMode(UINT idx) const {
    VisualSet* visuals = MeshSlot(vessel, idx, "GetMeshVisibilityMode");
    if (visuals == nullptr) {
        return MESHVIS_NEVER;
    }
    // Looked up with find because operator[] would insert a zero mode, and the mesh would lose its
    // default of being visible from outside.
    auto found = visuals->meshVisibility.find(idx);
    return found != visuals->meshVisibility.end() ? found->second : WORD(MESHVIS_EXTERNAL);
}

void VESSEL::SetMeshVisibleInternal(UINT idx, bool visible) const {
    // Changes the cockpit bit alone and keeps the others: a mesh with no stored mode goes from
    // EXTERNAL to EXTERNAL | COCKPIT, and back to EXTERNAL when VISIBLE is false. For an index
    // without a mesh the read answers MESHVIS_NEVER and the write does nothing.
    WORD mode = GetMeshVisibilityMode(idx);
    SetMeshVisibilityMode(idx,
                          visible ? WORD(mode | MESHVIS_COCKPIT) : WORD(mode & ~MESHVIS_COCKPIT));
}

bool VESSEL::ShiftMesh(UINT idx, const VECTOR3& ofs) const {
    VisualSet* visuals = MeshSlot(vessel, idx, "ShiftMesh");
    if (visuals == nullptr) {
        return false;
    }
    // Shifts add up, beginning at zero for a mesh not shifted before: (0,0,1) and then (0,0,2)
    // leave (0,0,3).
    visuals->meshOffsets[idx] += ofs;
    return true;
}

void VESSEL::ShiftMeshes(const VECTOR3& ofs) const {
    // Empty slots inside the count are passed over, since ShiftMesh refuses them.
    for (UINT i = 0, n = GetMeshCount(); i < n; ++i) {
        ShiftMesh(i, ofs);
    }
}

bool VESSEL::GetMeshOffset(UINT idx, VECTOR3& ofs) const {
    VisualSet* visuals = MeshSlot(vessel, idx, "GetMeshOffset");
    // Set before the check so that the caller gets a zero vector on failure too. The return value
    // tells the cases apart: true with zero is a mesh without a stored offset, false is no mesh.
    ofs = _V(0, 0, 0);
    if (visuals == nullptr) {
        return false;
    }
    auto found = visuals->meshOffsets.find(idx);
    if (found != visuals->meshOffsets.end()) {
        ofs = found->second;
    }
    return true;
}

void VESSEL::SetCameraOffset(const VECTOR3& co) const {
    if (VisualSet* visuals = VisualsOf(vessel, "SetCameraOffset")) {
        visuals->cameraOffset = co;
    }
}

void VESSEL::GetCameraOffset(VECTOR3& co) const {
    VisualSet* visuals = VisualsOf(vessel, "GetCameraOffset");
    co = visuals != nullptr ? visuals->cameraOffset : _V(0, 0, 0);
}

void VESSEL::SetCameraDefaultDirection(const VECTOR3& cd) const {
    VisualSet* visuals = VisualsOf(vessel, "SetCameraDefaultDirection");
    // A zero vector has no direction and cannot be normalized, so it leaves the earlier direction
    // in place. Others are stored at unit length: (0,0,2) becomes (0,0,1).
    if (visuals != nullptr && length(cd) > 0) {
        visuals->cameraDirection = unit(cd);
    }
}

void VESSEL::SetCameraDefaultDirection(const VECTOR3& cd, double /*tilt*/) const {
    // The tilt is dropped; only the direction is remembered.
    SetCameraDefaultDirection(cd);
}

void VESSEL::GetCameraDefaultDirection(VECTOR3& cd) const {
    VisualSet* visuals = VisualsOf(vessel, "GetCameraDefaultDirection");
    cd = visuals != nullptr ? visuals->cameraDirection : _V(0, 0, 1);
}

void VESSEL::SetCameraCatchAngle(double /*cangle*/) const {
    // The angle is not kept. The record is still looked up under this call's name, as in the other
    // camera setters below, and the result is ignored.
    SelfRecord(vessel, "SetCameraCatchAngle");
}

void VESSEL::SetCameraRotationRange(double /*left*/, double /*right*/, double /*up*/,
                                    double /*down*/) const {
    SelfRecord(vessel, "SetCameraRotationRange");
}

void VESSEL::SetCameraShiftRange(const VECTOR3& /*fshift*/, const VECTOR3& /*lshift*/,
                                 const VECTOR3& /*rshift*/) const {
    SelfRecord(vessel, "SetCameraShiftRange");
}

void VESSEL::SetCameraMovement(const VECTOR3& /*fwdpos*/, double /*fwdphi*/, double /*fwdtht*/,
                               const VECTOR3& /*lpos*/, double /*lphi*/, double /*ltht*/,
                               const VECTOR3& /*rpos*/, double /*rphi*/, double /*rtht*/) const {
    SelfRecord(vessel, "SetCameraMovement");
}

bool VESSEL::EnableTransponder(bool enable) const {
    VisualSet* visuals = VisualsOf(vessel, "EnableTransponder");
    if (visuals == nullptr) {
        return false;
    }
    visuals->transponder = enable;
    return true;
}

bool VESSEL::SetTransponderChannel(DWORD ch) const {
    VisualSet* visuals = VisualsOf(vessel, "SetTransponderChannel");
    // The transponder must be enabled first, or the channel is refused. kMaxNavChannel itself is
    // still accepted. Disabling the transponder later keeps the stored channel.
    if (visuals == nullptr || !visuals->transponder || ch > kMaxNavChannel) {
        return false;
    }
    visuals->transponderChannel = ch;
    return true;
}

void VESSEL::InitNavRadios(DWORD nnav) const {
    if (VisualSet* visuals = VisualsOf(vessel, "InitNavRadios")) {
        // Replaces the whole list, so a repeated call puts each radio back on channel 0 even when
        // the count is unchanged. Channels have to be set after this call.
        visuals->navChannels.assign(nnav, 0);
    }
}

DWORD VESSEL::GetNavCount() const {
    VisualSet* visuals = VisualsOf(vessel, "GetNavCount");
    return visuals != nullptr ? static_cast<DWORD>(visuals->navChannels.size()) : 0;
}

bool VESSEL::SetNavChannel(DWORD n, DWORD ch) const {
    VisualSet* visuals = VisualsOf(vessel, "SetNavChannel");
    // Radios are numbered from 0, so with two of them N may be 0 or 1. Before InitNavRadios has
    // given the vessel radios, a set can fail here for want of one.
    if (visuals == nullptr || n >= visuals->navChannels.size() || ch > kMaxNavChannel) {
        return false;
    }
    visuals->navChannels[n] = ch;
    return true;
}

DWORD VESSEL::GetNavChannel(DWORD n) const {
    VisualSet* visuals = VisualsOf(vessel, "GetNavChannel");
    // An answer of 0 is ambiguous: it means channel 0 or no such radio. GetNavCount tells which.
    return visuals != nullptr && n < visuals->navChannels.size() ? visuals->navChannels[n] : 0;
}

float VESSEL::GetNavRecvFreq(DWORD n) const {
    VisualSet* visuals = VisualsOf(vessel, "GetNavRecvFreq");
    if (visuals == nullptr || n >= visuals->navChannels.size()) {
        return 0.0f;
    }
    // The frequency is linear in the channel: channel 0 gives kNavChannelBase and each further
    // channel adds one kNavChannelStep.
    return static_cast<float>(kNavChannelBase + kNavChannelStep * visuals->navChannels[n]);
}

bool VESSEL::ActivateNavmode(int /*mode*/) const {
    // False here means the request was not taken up; GetNavmodeState answers false to match.
    return false;  // no autopilot runs headless
}

bool VESSEL::DeactivateNavmode(int /*mode*/) const {
    return false;
}

bool VESSEL::ToggleNavmode(int /*mode*/) const {
    return false;
}

bool VESSEL::GetNavmodeState(int /*mode*/) const {
    return false;
}
