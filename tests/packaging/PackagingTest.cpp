// The add-on package: `cmake --install` into a fresh prefix lays out the simulator tree (the
// deliverable modules, root/'s Config, Scenarios and sounds, docs/ as Doc/QERN) and nothing of
// the host, the runner, the stand-ins (modules or class files) or the tests; `cpack -G ZIP`
// packs the same tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "ShellQuote.h"
#include "TempTree.h"

namespace {

namespace fs = std::filesystem;

// The modules the add-on delivers, by their path in the tree without the file extension.
const std::set<std::string> kDeliverables = {"Modules/QERN/PluginFreight", "Modules/PayloadRack",
                                             "Modules/LumenCrate"};
const std::set<std::string> kTopFolders = {"Modules", "Config", "Scenarios", "XRSound", "Doc"};

// The files below `folder`, relative to it.
std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(entry.path().lexically_relative(folder).generic_string());
        }
    }
    return files;
}

// The files of root/ that belong to stand-ins, which the package leaves out.
std::set<std::string> StandInFiles() {
    std::set<std::string> files;
    std::istringstream list(QERN_STAND_IN_FILES);
    std::string file;
    while (std::getline(list, file, ';')) {
        files.insert(file);
    }
    return files;
}

// What the tree must hold of the sources: root/'s folders but the stand-ins' files, and docs/.
std::set<std::string> SourceFiles() {
    std::set<std::string> files;
    const fs::path source(QERN_SOURCE_DIR);
    for (const char* folder : {"Config", "Scenarios", "XRSound"}) {
        if (fs::exists(source / "root" / folder)) {
            for (const std::string& file : Files(source / "root" / folder)) {
                if (StandInFiles().count(std::string(folder) + "/" + file) == 0) {
                    files.insert(std::string(folder) + "/" + file);
                }
            }
        }
    }
    for (const std::string& file : Files(source / "docs")) {
        files.insert("Doc/QERN/" + file);
    }
    return files;
}

void ExpectTheAddOnTree(const std::set<std::string>& files) {
    for (const std::string& file : SourceFiles()) {
        EXPECT_EQ(files.count(file), 1u) << file << " is missing";
    }
    EXPECT_EQ(files.count("Modules/QERN/PluginFreight" + std::string(QERN_MODULE_SUFFIX)), 1u);
    EXPECT_FALSE(StandInFiles().empty());
    for (const std::string& file : StandInFiles()) {
        EXPECT_EQ(files.count(file), 0u) << file << " belongs to a stand-in";
    }
    for (const std::string& file : files) {
        const std::string top = file.substr(0, file.find('/'));
        EXPECT_EQ(kTopFolders.count(top), 1u) << file << " lies outside the simulator's folders";
        if (top == "Modules") {
            const std::string module = file.substr(0, file.rfind('.'));
            EXPECT_EQ(kDeliverables.count(module), 1u) << file << " is no deliverable module";
        }
    }
}

TEST(Packaging, InstallLaysOutTheAddOnTree) {
    TempTree prefix;
    const std::string command = ShellQuote(QERN_CMAKE) + " --install " +
                                ShellQuote(QERN_BUILD_DIR) + " --prefix " +
                                ShellQuote(prefix.Path()) + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ExpectTheAddOnTree(Files(prefix.Path()));
}

TEST(Packaging, ZipHoldsTheSameTreeAtItsTop) {
    TempTree out;
    const std::string command = ShellQuote(QERN_CPACK) + " -G ZIP --config " +
                                ShellQuote(std::string(QERN_BUILD_DIR) + "/CPackConfig.cmake") +
                                " -B " + ShellQuote(out.Path()) + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string zip = out.Path() + "/QERN-Cargo-" QERN_SYSTEM_NAME ".zip";
    ASSERT_TRUE(fs::is_regular_file(zip)) << zip;
    const std::string list = ShellQuote(QERN_CMAKE) + " -E tar tf " + ShellQuote(zip);
    FILE* pipe = popen(list.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> files;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string entry(line);
        entry.erase(entry.find_last_not_of("\r\n") + 1);
        if (!entry.empty() && entry.back() != '/') {
            files.insert(entry);
        }
    }
    ASSERT_EQ(pclose(pipe), 0);
    ExpectTheAddOnTree(files);
}

}  // namespace
