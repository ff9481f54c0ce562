/*
 * Finds a mesh file by its name and reads the group count from its first lines alone.
 */
#include "files/MeshFiles.h"

#include <fstream>

#include "files/Paths.h"
#include "files/TextFields.h"

namespace host::detail {

namespace {

// The header of a mesh file is its first lines: the format tag, then GROUPS.
const int kHeaderLines = 8;

}  // namespace

std::string MeshFilePath(const std::string& meshName) {
    std::string path = FindPath("Meshes/" + meshName + ".msh");
    return IsFile(path) ? path : std::string();
}

int MeshGroupCount(const std::string& meshName) {
    std::string path = MeshFilePath(meshName);
    std::ifstream in(path);
    if (path.empty() || !in) {
        return -1;
    }
    std::string line;
    for (int i = 0; i < kHeaderLines && std::getline(in, line); ++i) {
        std::vector<std::string_view> words = SplitWords(StripComment(line));
        int groups = 0;
        // "GROUPS 12" gives 12. A line with a missing, extra, unreadable or negative number is
        // passed over, and the search goes on to the end of the header.
        if (words.size() == 2 && EqualsNoCase(words[0], "GROUPS") && ParseInt(words[1], groups) &&
            groups >= 0) {
            return groups;
        }
    }
    return -1;
}

}  // namespace host::detail
