#include "tests/e2e/E2eTree.h"

#include <filesystem>

#include "tests/support/FileText.h"

namespace fs = std::filesystem;

std::string E2eFolder() {
    return QERN_SOURCE_DIR "/tests/e2e";
}

void BuildE2eTree(const TempTree& tree, const std::vector<std::string>& catalogue) {
    tree.Link("Modules");
    tree.Link("XRSound");
    for (const auto& entry : fs::directory_iterator(fs::path(QERN_BUILD_ROOT) / "Config/Vessels")) {
        if (entry.is_regular_file()) {
            tree.Link("Config/Vessels/" + entry.path().filename().string());
        }
    }
    // Every cargo class where the host also looks for classes, Config/QERN/, so that scenarios
    // may hold any; the catalogue's own in Config/Vessels/QERN/, where the API lists them.
    const fs::path classes = fs::path(QERN_BUILD_ROOT) / "Config/Vessels/QERN";
    for (const auto& entry : fs::directory_iterator(classes)) {
        const std::string file = entry.path().filename().string();
        tree.LinkAs("Config/Vessels/QERN/" + file, "Config/QERN/" + file);
    }
    for (const std::string& name : catalogue) {
        tree.Link("Config/Vessels/QERN/" + name + ".cfg");
    }
    for (const auto& entry : fs::directory_iterator(E2eFolder() + "/Scenarios")) {
        tree.Write("Scenarios/E2E/" + entry.path().filename().string(),
                   ReadFileText(entry.path().string()));
    }
    for (const auto& entry : fs::directory_iterator(E2eFolder() + "/Classes")) {
        // A class of the cases' own replaces a link to the build's of that name, never writes
        // through it.
        const std::string relative = "Config/Vessels/" + entry.path().filename().string();
        std::error_code ec;
        fs::remove(fs::path(tree.Path()) / relative, ec);
        tree.Write(relative, ReadFileText(entry.path().string()));
    }
}
