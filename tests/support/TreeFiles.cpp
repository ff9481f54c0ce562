/*
 * Builds simulator trees on disk with std::filesystem and mkdtemp. Failures come back as values:
 * an empty path from MakeTempFolder, a non-empty reason from WriteFile and LinkFromBuild. The text
 * constants are file contents to pass to WriteFile.
 */
#include "tests/support/TreeFiles.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace tree_files {

const char kPlainCrateItems[] =
    "Size = 1.0\nMass = 450\n"
    "BEGIN_ATTACHMENT\nP  0 -0.5 0   0 -1 0   0 0 1  CRATE\nEND_ATTACHMENT\n";
const char kPlainFlatbedItems[] =
    "Size = 3.0\nMass = 8000\n"
    "BEGIN_ATTACHMENT\nC  0 1.2 -1   0 1 0   0 0 1  BED\nEND_ATTACHMENT\n";

const char kOnePadBaseFile[] =
    "BASE-V2.0\nName = Field\nLocation = -80.6 28.5\nSize = 500\n"
    "BEGIN_OBJECTLIST\nLPAD2\n  POS 0 0 0\nEND\nEND_OBJECTLIST\n";

std::string MakeTempFolder(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern afterwards holds the name of the folder
    // made.
    if (ec || mkdtemp(pattern.data()) == nullptr) {
        return std::string();
    }
    return pattern;
}

std::string WriteFile(const std::string& root, const std::string& relative,
                      const std::string& content) {
    const fs::path file = fs::path(root) / relative;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << content;
    // A parent folder that could not be made is reported here too, because the stream then fails
    // to open.
    return out ? std::string() : "cannot write " + file.string();
}

std::string LinkFromBuild(const std::string& root, const std::string& relative,
                          const std::string& target) {
    const fs::path source = fs::path(BuildRoot()) / relative;
    const fs::path link = fs::path(root) / target;
    // A symlink to a missing file can be created without an error, so the source is checked first.
    if (!fs::exists(source)) {
        return "the build has no " + source.string();
    }
    std::error_code ec;
    fs::create_directories(link.parent_path(), ec);
    // This fails when something already stands at the target, so linking twice to one place gives
    // a reason.
    fs::create_symlink(source, link, ec);
    return ec ? "cannot link " + link.string() + ": " + ec.message() : std::string();
}

std::string BuildRoot() {
    return QERN_BUILD_ROOT;
}

}  // namespace tree_files
