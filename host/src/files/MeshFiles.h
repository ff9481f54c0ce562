// Host-internal: the simulator's mesh files (Meshes/<name>.msh), of which the host reads only
// what a vessel's queries need.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OrbiterAPI.h"

namespace host::detail {

// The file a mesh name stands for, found as the simulator finds it on Windows (backslashes,
// another case); empty when there is none.
std::string MeshFilePath(const std::string& meshName);

// The number of groups the mesh file declares ("GROUPS n" in its header); -1 when there is no
// readable file.
int MeshGroupCount(const std::string& meshName);

// A mesh group with its own vertices and indices; `group` points into them and is what
// oapiMeshGroup hands out. Rebind after changing the vectors.
struct MeshGroupData {
    std::vector<NTVERTEX> vtx;
    std::vector<WORD> idx;
    MESHGROUP group{};
    void Rebind();
};

// The groups of the mesh file as the simulator reads them: the header up to GEOM (MATERIAL,
// TEXTURE, ZBIAS, FLAG, NONORMAL, FLIP), the vertices and triangles, normals computed where the
// file gives none. Groups without vertices or triangles are left out; reading ends at a group
// cut short. Empty when there is no readable file; WHY then says why a file that is there could
// not be read ("larger than 64 MiB"), as the host's other text files are bounded.
std::vector<std::unique_ptr<MeshGroupData>> ReadMeshGroups(const std::string& meshName,
                                                           std::string& why);

}  // namespace host::detail
