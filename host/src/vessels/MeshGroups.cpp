// The groups of meshes a module loads or makes: read from the mesh file, handed out live, edited
// and extended as the simulator does. Device meshes are a graphics client's, of which there is
// none headless.
#include <algorithm>

#include "host/src/files/Log.h"
#include "host/src/files/MeshFiles.h"
#include "host/src/vessels/VesselParts.h"

using namespace host::detail;

namespace {

// Gives modules direct access to the groups of the meshes the host keeps, and lets them make, edit
// and extend those groups. A mesh handle is checked against the live meshes before use, and group
// lookups add a range check on the index. Groups that come from a module are copied deeply, so the
// host does not depend on the module's arrays afterwards. The overloads for device meshes do
// nothing and return their failure value.
MeshTemplate* MeshOf(MESHHANDLE h, const char* call) {
    return LivePart(Parts().meshes, h, call, "mesh");
}

MeshGroupData* GroupOf(MESHHANDLE h, DWORD idx, const char* call) {
    MeshTemplate* mesh = MeshOf(h, call);
    // An index past the last group gives null without a log line from here; callers turn that into
    // their own failure value.
    return mesh != nullptr && idx < mesh->groups.size() ? mesh->groups[idx].get() : nullptr;
}

// A replace bit beats an add bit; a component with neither stays.
void EditComponent(float& target, float value, DWORD flags, DWORD replace, DWORD add) {
    // With a target of 2 and a value of 3, replace gives 3, add gives 5, and both bits together
    // give 3.
    if (flags & replace) {
        target = value;
    } else if (flags & add) {
        target += value;
    }
}

void EditVertex(NTVERTEX& t, const NTVERTEX& s, DWORD f) {
    // Each component has its own pair of bits in the one flag word, so an edit can move x and
    // leave the rest of the vertex alone.
    EditComponent(t.x, s.x, f, GRPEDIT_VTXCRDX, GRPEDIT_VTXCRDADDX);
    EditComponent(t.y, s.y, f, GRPEDIT_VTXCRDY, GRPEDIT_VTXCRDADDY);
    EditComponent(t.z, s.z, f, GRPEDIT_VTXCRDZ, GRPEDIT_VTXCRDADDZ);
    EditComponent(t.nx, s.nx, f, GRPEDIT_VTXNMLX, GRPEDIT_VTXNMLADDX);
    EditComponent(t.ny, s.ny, f, GRPEDIT_VTXNMLY, GRPEDIT_VTXNMLADDY);
    EditComponent(t.nz, s.nz, f, GRPEDIT_VTXNMLZ, GRPEDIT_VTXNMLADDZ);
    EditComponent(t.tu, s.tu, f, GRPEDIT_VTXTEXU, GRPEDIT_VTXTEXADDU);
    EditComponent(t.tv, s.tv, f, GRPEDIT_VTXTEXV, GRPEDIT_VTXTEXADDV);
}

// A deep copy of a module's group: its vertices, indices, material, texture and z bias.
std::unique_ptr<MeshGroupData> CopyOf(const MESHGROUP& g) {
    auto copy = std::make_unique<MeshGroupData>();
    // A null array counts as empty whatever its count says, so nothing is read through it.
    if (g.Vtx != nullptr) {
        copy->vtx.assign(g.Vtx, g.Vtx + g.nVtx);
    }
    if (g.Idx != nullptr) {
        copy->idx.assign(g.Idx, g.Idx + g.nIdx);
    }
    copy->group.MtrlIdx = g.MtrlIdx;
    copy->group.TexIdx = g.TexIdx;
    copy->group.zBias = g.zBias;
    // Comes after the arrays are filled: a vector may move its elements as it grows, so the group
    // has to be tied to them again. oapiAddMeshGroupBlock does the same.
    copy->Rebind();
    return copy;
}

}  // namespace

MESHGROUP* oapiMeshGroup(MESHHANDLE hMesh, DWORD idx) {
    MeshGroupData* g = GroupOf(hMesh, idx, "oapiMeshGroup");
    // This is the host's own group, not a copy, so what the module writes through it changes the
    // mesh.
    return g != nullptr ? &g->group : nullptr;
}

MESHGROUP* oapiMeshGroup(DEVMESHHANDLE /*hMesh*/, DWORD /*idx*/) {
    return nullptr;
}

int oapiEditMeshGroup(MESHHANDLE hMesh, DWORD grpidx, GROUPEDITSPEC* ges) {
    MeshGroupData* g = GroupOf(hMesh, grpidx, "oapiEditMeshGroup");
    if (g == nullptr || ges == nullptr) {
        return 1;
    }
    // Only one of the three user flag edits applies, set before add before delete. With 6 stored
    // and 2 given, set leaves 2, add leaves 6 and delete leaves 4.
    if (ges->flags & GRPEDIT_SETUSERFLAG) {
        g->group.UsrFlag = ges->UsrFlag;
    } else if (ges->flags & GRPEDIT_ADDUSERFLAG) {
        g->group.UsrFlag |= ges->UsrFlag;
    } else if (ges->flags & GRPEDIT_DELUSERFLAG) {
        g->group.UsrFlag &= ~ges->UsrFlag;
    }
    if ((ges->flags & GRPEDIT_VTXMOD) != 0 && ges->Vtx != nullptr) {
        for (DWORD k = 0; k < ges->nVtx; ++k) {
            // Without an index list the edits go to the first nVtx vertices in order. With a list
            // of 5 and 2, the first source vertex edits vertex 5 and the second vertex 2.
            const DWORD target = ges->vIdx != nullptr ? ges->vIdx[k] : k;
            // A target outside the group is skipped; the other edits still apply and the call
            // still returns 0.
            if (target < g->vtx.size()) {
                EditVertex(g->vtx[target], ges->Vtx[k], ges->flags);
            }
        }
    }
    return 0;
}

int oapiEditMeshGroup(DEVMESHHANDLE /*hMesh*/, DWORD /*grpidx*/, GROUPEDITSPEC* /*ges*/) {
    return -1;
}

int oapiGetMeshGroup(DEVMESHHANDLE /*hMesh*/, DWORD /*grpidx*/, GROUPREQUESTSPEC* /*grs*/) {
    return -1;
}

bool oapiAddMeshGroupBlock(MESHHANDLE hMesh, DWORD grpidx, const NTVERTEX* vtx, DWORD nvtx,
                           const WORD* idx, DWORD nidx) {
    MeshGroupData* g = GroupOf(hMesh, grpidx, "oapiAddMeshGroupBlock");
    if (g == nullptr) {
        return false;
    }
    // Taken before the new vertices go in, because the block's indices count from its own first
    // vertex. Added to a group of 4 vertices, indices 0, 1, 2 are stored as 4, 5, 6.
    const WORD base = static_cast<WORD>(g->vtx.size());
    if (vtx != nullptr) {
        g->vtx.insert(g->vtx.end(), vtx, vtx + nvtx);
    }
    if (idx != nullptr) {
        for (DWORD i = 0; i < nidx; ++i) {
            g->idx.push_back(static_cast<WORD>(idx[i] + base));
        }
    }
    g->Rebind();
    return true;
}

MESHHANDLE oapiCreateMesh(DWORD ngrp, MESHGROUP* grp) {
    MeshTemplate* mesh = Parts().meshes.Make();
    // A null array or a count of zero gives a mesh without groups, which oapiAddMeshGroup can fill
    // later.
    for (DWORD i = 0; grp != nullptr && i < ngrp; ++i) {
        mesh->groups.push_back(CopyOf(grp[i]));
    }
    return mesh;
}

DWORD oapiAddMeshGroup(MESHHANDLE hMesh, MESHGROUP* grp) {
    MeshTemplate* mesh = MeshOf(hMesh, "oapiAddMeshGroup");
    if (mesh == nullptr || grp == nullptr) {
        // As an unsigned value this is the largest DWORD, so callers must compare with that and
        // not test for a negative.
        return static_cast<DWORD>(-1);
    }
    mesh->groups.push_back(CopyOf(*grp));
    return static_cast<DWORD>(mesh->groups.size() - 1);
}

bool oapiSetTexture(MESHHANDLE hMesh, DWORD /*texidx*/, SURFHANDLE /*tex*/) {
    // The texture is not kept; the answer only tells whether the mesh handle is live.
    return MeshOf(hMesh, "oapiSetTexture") != nullptr;
}

bool oapiSetTexture(DEVMESHHANDLE /*hMesh*/, DWORD /*texidx*/, SURFHANDLE /*tex*/) {
    return false;
}

int oapiSetMaterial(DEVMESHHANDLE /*hMesh*/, DWORD /*matidx*/, const MATERIAL* /*mat*/) {
    return -1;
}

int oapiSetMaterialEx(DEVMESHHANDLE /*hMesh*/, DWORD /*matidx*/, MatProp /*prp*/,
                      const oapi::FVECTOR4* /*in*/) {
    return -1;
}

bool oapiSetMeshProperty(MESHHANDLE hMesh, DWORD /*property*/, DWORD /*value*/) {
    // Neither property nor value is stored, and success again means only that the mesh exists.
    return MeshOf(hMesh, "oapiSetMeshProperty") != nullptr;
}

bool oapiSetMeshProperty(DEVMESHHANDLE /*hMesh*/, DWORD /*property*/, DWORD /*value*/) {
    return false;
}

DEVMESHHANDLE VESSEL::GetDevMesh(VISHANDLE /*vis*/, UINT /*idx*/) const {
    return nullptr;
}
