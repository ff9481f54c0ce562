#include "sim/script/DefaultRoot.h"

#include <filesystem>

namespace sim {

std::string DefaultRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The installed tree is found from the runner's own place, so that a kit unpacked anywhere
    // (a prefix, a .deb's contents in a folder) finds its own tree.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (self.parent_path() / QERN_RUNNER_KIT_ROOT).lexically_normal();
        if (fs::is_directory(installed, ec)) {
            return installed.string();
        }
    }
    return QERN_RUNNER_BUILD_ROOT;
}

}  // namespace sim
