// How the sources write their includes (docs/contributing.md): the project's own files from the
// repository's root, a public header by the name below its include/ folder, which is the name it
// is installed under; modules written as outside ones see the public names alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FileText.h"

namespace {

namespace fs = std::filesystem;

const char* const kOwnFolders[] = {"api",      "bench", "common", "freight",  "fuzz",
                                   "host",     "lamp",  "peers",  "platform", "rack",
                                   "registry", "sim",   "tests"};
const char* const kOutsideFolders[] = {"examples", "tests/modules"};
const char* const kPublicFolders[] = {"host/include",       "host/imgui",     "api/include",
                                      "freight/include",    "common/include", "platform/include",
                                      "peers/sound/include"};

struct Include {
    std::string file;  // below the root
    std::string name;  // as written between the quotes
};

// The quoted includes of the C++ files below the folder.
std::vector<Include> QuotedIncludes(const fs::path& root, const std::string& folder) {
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        const std::string file = entry.path().lexically_relative(root).generic_string();
        for (const std::string& line : SplitLines(ReadFileText(entry.path().string()))) {
            const std::string directive = "#include \"";
            if (line.compare(0, directive.size(), directive) != 0) {
                continue;
            }
            const size_t end = line.find('"', directive.size());
            includes.push_back({file, line.substr(directive.size(), end - directive.size())});
        }
    }
    return includes;
}

bool IsPublicName(const fs::path& root, const std::string& name) {
    for (const char* folder : kPublicFolders) {
        if (fs::is_regular_file(root / folder / name)) {
            return true;
        }
    }
    return false;
}

bool IsOutside(const std::string& file) {
    for (const char* folder : kOutsideFolders) {
        if (file.rfind(std::string(folder) + "/", 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(IncludeScheme, OwnSourcesIncludeFromTheRootOrByPublicNamesAndOutsideModulesByPublicNames) {
    const fs::path root = QERN_SOURCE_DIR;
    size_t own = 0;
    for (const char* folder : kOwnFolders) {
        for (const Include& include : QuotedIncludes(root, folder)) {
            if (IsOutside(include.file)) {
                continue;
            }
            ++own;
            EXPECT_TRUE(fs::is_regular_file(root / include.name) ||
                        IsPublicName(root, include.name))
                << include.file << " includes \"" << include.name
                << "\", neither a path from the root nor a public header's name";
        }
    }
    // The check saw the sources: the host's alone include hundreds of headers.
    EXPECT_GT(own, 500u);

    size_t outside = 0;
    for (const char* folder : kOutsideFolders) {
        for (const Include& include : QuotedIncludes(root, folder)) {
            ++outside;
            EXPECT_FALSE(fs::is_regular_file(root / include.name))
                << include.file << " includes \"" << include.name
                << "\" from the repository's root, which an outside module does not see";
        }
    }
    EXPECT_GT(outside, 10u);
}

}  // namespace
