// Host-internal: the simulator's mesh files (Meshes/<name>.msh), of which the host reads only
// what a vessel's queries need.
#pragma once

#include <string>

namespace host::detail {

// The file a mesh name stands for, found as the simulator finds it on Windows (backslashes,
// another case); empty when there is none.
std::string MeshFilePath(const std::string& meshName);

// The number of groups the mesh file declares ("GROUPS n" in its header); -1 when there is no
// readable file.
int MeshGroupCount(const std::string& meshName);

}  // namespace host::detail
