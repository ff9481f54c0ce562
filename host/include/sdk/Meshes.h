// SPDX-License-Identifier: MIT
// Part of OrbiterAPI.h: mesh groups, their vertices and materials. A mesh loaded from the tree's
// Meshes/<name>.msh has its groups and vertices, which a module reads and edits; device meshes
// belong to a graphics client's visuals, of which there are none headless.
#pragma once

typedef int* DEVMESHHANDLE;

typedef struct {
    float x, y, z;     // position [m]
    float nx, ny, nz;  // normal
    float tu, tv;      // texture coordinates
} NTVERTEX;

// A group of a mesh: its vertices and triangles (three 0-based vertex indices each). MtrlIdx
// and TexIdx are 0-based, (DWORD)-1 for none.
typedef struct {
    NTVERTEX* Vtx;
    WORD* Idx;
    DWORD nVtx;
    DWORD nIdx;
    DWORD MtrlIdx;
    DWORD TexIdx;
    DWORD UsrFlag;
    WORD zBias;
    WORD Flags;
} MESHGROUP;

// What oapiEditMeshGroup changes: the user flag, and for each vertex of Vtx (at vIdx[k], or k
// without vIdx) the components its flags name, replaced or added to.
typedef struct {
    DWORD flags;
    DWORD UsrFlag;
    NTVERTEX* Vtx;
    DWORD nVtx;
    WORD* vIdx;
} GROUPEDITSPEC;

#define GRPEDIT_SETUSERFLAG 0x00001
#define GRPEDIT_ADDUSERFLAG 0x00002
#define GRPEDIT_DELUSERFLAG 0x00004
#define GRPEDIT_VTXCRDX 0x00008
#define GRPEDIT_VTXCRDY 0x00010
#define GRPEDIT_VTXCRDZ 0x00020
#define GRPEDIT_VTXCRD (GRPEDIT_VTXCRDX | GRPEDIT_VTXCRDY | GRPEDIT_VTXCRDZ)
#define GRPEDIT_VTXNMLX 0x00040
#define GRPEDIT_VTXNMLY 0x00080
#define GRPEDIT_VTXNMLZ 0x00100
#define GRPEDIT_VTXNML (GRPEDIT_VTXNMLX | GRPEDIT_VTXNMLY | GRPEDIT_VTXNMLZ)
#define GRPEDIT_VTXTEXU 0x00200
#define GRPEDIT_VTXTEXV 0x00400
#define GRPEDIT_VTXTEX (GRPEDIT_VTXTEXU | GRPEDIT_VTXTEXV)
#define GRPEDIT_VTX (GRPEDIT_VTXCRD | GRPEDIT_VTXNML | GRPEDIT_VTXTEX)
#define GRPEDIT_VTXCRDADDX 0x00800
#define GRPEDIT_VTXCRDADDY 0x01000
#define GRPEDIT_VTXCRDADDZ 0x02000
#define GRPEDIT_VTXCRDADD (GRPEDIT_VTXCRDADDX | GRPEDIT_VTXCRDADDY | GRPEDIT_VTXCRDADDZ)
#define GRPEDIT_VTXNMLADDX 0x04000
#define GRPEDIT_VTXNMLADDY 0x08000
#define GRPEDIT_VTXNMLADDZ 0x10000
#define GRPEDIT_VTXNMLADD (GRPEDIT_VTXNMLADDX | GRPEDIT_VTXNMLADDY | GRPEDIT_VTXNMLADDZ)
#define GRPEDIT_VTXTEXADDU 0x20000
#define GRPEDIT_VTXTEXADDV 0x40000
#define GRPEDIT_VTXTEXADD (GRPEDIT_VTXTEXADDU | GRPEDIT_VTXTEXADDV)
#define GRPEDIT_VTXADD (GRPEDIT_VTXCRDADD | GRPEDIT_VTXNMLADD | GRPEDIT_VTXTEXADD)
#define GRPEDIT_VTXMOD (GRPEDIT_VTX | GRPEDIT_VTXADD)

// What oapiGetMeshGroup copies out of a device mesh.
typedef struct {
    NTVERTEX* Vtx;
    DWORD nVtx;
    WORD* VtxPerm;
    WORD* Idx;
    DWORD nIdx;
    WORD* IdxPerm;
    DWORD MtrlIdx;
    DWORD TexIdx;
} GROUPREQUESTSPEC;

typedef struct {
    COLOUR4 diffuse;
    COLOUR4 ambient;
    COLOUR4 specular;
    COLOUR4 emissive;
    float power;
} MATERIAL;

enum MatProp {
    Diffuse,
    Ambient,
    Specular,
    Light,
    Emission,
    Reflect,
    Smooth,
    Metal,
    Fresnel,
    SpecialFX
};

#define MESHPROPERTY_MODULATEMATALPHA 1

namespace oapi {
union FVECTOR4;
}

// The live group IDX of the mesh, or null past the last group or for a mesh without a readable
// file. A device mesh has no groups headless.
OAPIFUNC MESHGROUP* oapiMeshGroup(MESHHANDLE hMesh, DWORD idx);
OAPIFUNC MESHGROUP* oapiMeshGroup(DEVMESHHANDLE hMesh, DWORD idx);
// 0 when edited, 1 when the mesh has no group GRPIDX; -1 for a device mesh (no graphics client).
OAPIFUNC int oapiEditMeshGroup(MESHHANDLE hMesh, DWORD grpidx, GROUPEDITSPEC* ges);
OAPIFUNC int oapiEditMeshGroup(DEVMESHHANDLE hMesh, DWORD grpidx, GROUPEDITSPEC* ges);
// -1: there is no graphics client, so no device mesh to copy from.
OAPIFUNC int oapiGetMeshGroup(DEVMESHHANDLE hMesh, DWORD grpidx, GROUPREQUESTSPEC* grs);
// Appends the vertices and triangles (indices 0-based within the block) to group GRPIDX; false
// when the mesh has no such group.
OAPIFUNC bool oapiAddMeshGroupBlock(MESHHANDLE hMesh, DWORD grpidx, const NTVERTEX* vtx, DWORD nvtx,
                                    const WORD* idx, DWORD nidx);
// A mesh of copies of the groups (vertices, indices, material, texture and z bias), for its
// maker to delete; a new group's index.
OAPIFUNC MESHHANDLE oapiCreateMesh(DWORD ngrp, MESHGROUP* grp);
OAPIFUNC DWORD oapiAddMeshGroup(MESHHANDLE hMesh, MESHGROUP* grp);
// Textures, materials and properties belong to the graphics client: accepted, not applied.
OAPIFUNC bool oapiSetTexture(MESHHANDLE hMesh, DWORD texidx, SURFHANDLE tex);
OAPIFUNC bool oapiSetTexture(DEVMESHHANDLE hMesh, DWORD texidx, SURFHANDLE tex);
OAPIFUNC int oapiSetMaterial(DEVMESHHANDLE hMesh, DWORD matidx, const MATERIAL* mat);
OAPIFUNC int oapiSetMaterialEx(DEVMESHHANDLE hMesh, DWORD matidx, MatProp prp,
                               const oapi::FVECTOR4* in);
OAPIFUNC bool oapiSetMeshProperty(MESHHANDLE hMesh, DWORD property, DWORD value);
OAPIFUNC bool oapiSetMeshProperty(DEVMESHHANDLE hMesh, DWORD property, DWORD value);

// The old animation interface: a sequence of components, each moving mesh groups.
typedef struct {
    union {
        struct {
            VECTOR3 ref;
            VECTOR3 axis;
            float angle;
        } rotparam;
        struct {
            VECTOR3 shift;
        } transparam;
        struct {
            VECTOR3 scale;
        } scaleparam;
    } P;
    int nmesh;
    int ngrp;
    enum { TRANSLATE, ROTATE, SCALE } transform;
} MESHGROUP_TRANSFORM;

typedef struct {
    UINT* grp;
    UINT ngrp;
    double state0;
    double state1;
    MESHGROUP_TRANSFORM trans;
} ANIMCOMP;
