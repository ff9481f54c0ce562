// The headless kit, installed from an optimised build into a fresh prefix: its runner, host
// library, static libraries and CMake package in their folders, its simulator tree holding
// root/ and the modules of the demo (the deliverables and the stand-ins, nothing of the tests),
// no run path into the build, and its runner working in its own tree from wherever the kit lies:
// the demo's tour runs there to its end. The outside project of examples/ configures against
// it, builds the example carrier and passes its tests; pointed at no kit, it says what to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Packages.h"
#include "ShellQuote.h"
#include "TempTree.h"

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kTreeModules = {
    "Modules/PayloadRack.so", "Modules/LumenCrate.so",   "Modules/QERN/PluginFreight.so",
    "Modules/QERN/Cargo.so",  "Modules/XR2Ravenstar.so", "Modules/DynamicXRSound.so"};

class Kit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kPackageable) {
            GTEST_SKIP() << "an optimised build without the sanitizers makes the packages";
        }
        const ShellRun install = InstallPackage("kit", prefix.Path());
        ASSERT_EQ(install.status, 0) << install.output;
    }

    std::string Root() const { return prefix.Path() + "/share/qern/root"; }

    TempTree prefix;
};

TEST_F(Kit, LaysOutTheRunnerLibrariesPackageAndTree) {
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator(prefix.Path())) {
        top.insert(entry.path().filename().string());
    }
    EXPECT_EQ(top, (std::set<std::string>{"bin", "include", "lib", "share"}));
    EXPECT_EQ(FilesBelow(prefix.Path() + "/bin"), std::set<std::string>{"qern-sim"});
    EXPECT_EQ(FilesBelow(prefix.Path() + "/lib/qern"),
              (std::set<std::string>{"liborbiter_host.so", "libqern_api.a", "libqern_common.a",
                                     "libqern_freight.a", "libqern_platform.a"}));
    for (const char* file : {"QernCargoConfig.cmake", "QernCargoConfigVersion.cmake",
                             "QernCargoTargets.cmake", "QernKit.cmake", "QernRunnerTest.cmake"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix.Path() + "/lib/cmake/QernCargo/" + file)) << file;
    }
    for (const char* header :
         {"Orbitersdk.h", "orbitersdk.h", "OrbiterSDK.h", "host/Control.h", "QernVessel.h",
          "QernPluginFreight.h", "XRSound.h", "QernVersionExport.cpp"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix.Path() + "/include/qern/" + header)) << header;
    }

    std::set<std::string> tree = FilesBelow(QERN_SOURCE_DIR "/root");
    tree.insert(kTreeModules.begin(), kTreeModules.end());
    EXPECT_EQ(FilesBelow(Root()), tree);
}

// Packagers and users install with a bare `cmake --install BUILD`: on Linux that is the kit.
TEST_F(Kit, InstallThatNamesNoPackageInstallsTheKit) {
    TempTree bare;
    const ShellRun install = InstallPackage("", bare.Path());
    ASSERT_EQ(install.status, 0) << install.output;
    EXPECT_EQ(FilesBelow(bare.Path()), FilesBelow(prefix.Path()));
}

TEST_F(Kit, InstalledDocumentsHaveNoBrokenLink) {
    const std::string docs = prefix.Path() + "/share/doc/qern-cargo-kit";
    ASSERT_TRUE(fs::is_regular_file(docs + "/developer-guide.md"));
    EXPECT_EQ(BrokenDocumentLinks(docs), std::vector<std::string>{});
}

TEST_F(Kit, NoProgramOrModuleRunsFromTheBuild) {
    EXPECT_EQ(RunPaths(prefix.Path() + "/bin/qern-sim"), "$ORIGIN/../lib/qern");
    for (const std::string& file : FilesBelow(prefix.Path())) {
        if (fs::path(file).extension() == ".so") {
            const std::string paths = RunPaths(prefix.Path() + "/" + file);
            EXPECT_EQ(paths.find(QERN_BUILD_DIR), std::string::npos) << file << ": " << paths;
        }
    }
}

TEST_F(Kit, RunnerWorksInItsOwnTreeWhereverTheKitLies) {
    TempTree work;
    // The build's runner must not be the one that runs: the kit's alone, from its prefix.
    const std::string runner = prefix.Path() + "/bin/qern-sim";
    const ShellRun help = RunShell(ShellQuote(runner) + " --help");
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("(default: " + Root() + ")"), std::string::npos) << help.output;

    const ShellRun tour =
        RunShell("cd " + ShellQuote(work.Path()) + " && " + ShellQuote(runner) + " QERN/Demo " +
                 ShellQuote(prefix.Path() + "/share/qern/demo.txt"));
    ASSERT_EQ(tour.status, 0) << tour.output;
    EXPECT_NE(tour.output.find("vessel 0 XR2 XR2Ravenstar landed"), std::string::npos);
    EXPECT_NE(tour.output.find("api UnpackCargo true"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(Root() + "/Scenarios/QERN/DemoSaved.scn"));
    EXPECT_TRUE(fs::is_regular_file(work.Path() + "/demo-map.png"));
}

// Configures the outside project in BUILD with the CMake options given.
ShellRun ConfigureOutside(const std::string& build, const std::string& options) {
    return RunShell(ShellQuote(QERN_CMAKE) + " -S " +
                    ShellQuote(QERN_SOURCE_DIR "/examples/outside") + " -B " + ShellQuote(build) +
                    " -G " + ShellQuote(QERN_GENERATOR) + " " + options);
}

TEST_F(Kit, OutsideProjectBuildsAgainstItAndPassesItsTests) {
    TempTree build;
    const ShellRun configure =
        ConfigureOutside(build.Path(), "-DCMAKE_PREFIX_PATH=" + ShellQuote(prefix.Path()));
    ASSERT_EQ(configure.status, 0) << configure.output;
    const ShellRun make = RunShell(ShellQuote(QERN_CMAKE) + " --build " + ShellQuote(build.Path()));
    ASSERT_EQ(make.status, 0) << make.output;
    const ShellRun test = RunShell(ShellQuote(QERN_CTEST) + " --test-dir " +
                                   ShellQuote(build.Path()) + " --output-on-failure");
    EXPECT_EQ(test.status, 0) << test.output;
    EXPECT_NE(test.output.find("100% tests passed, 0 tests failed out of 2"), std::string::npos)
        << test.output;
}

TEST(OutsideProject, MissingKitIsNamedWithWhatToDo) {
    TempTree build;
    TempTree empty;
    const ShellRun configure = ConfigureOutside(
        build.Path(), "-DCMAKE_PREFIX_PATH=" + ShellQuote(empty.Path() + "/no-kit") +
                          " -DQernCargo_DIR=" + ShellQuote(empty.Path()));
    EXPECT_NE(configure.status, 0);
    const std::string message = OneLine(configure.output);
    EXPECT_NE(message.find("The QERN cargo headless kit was not found"), std::string::npos)
        << configure.output;
    EXPECT_NE(message.find("-DCMAKE_PREFIX_PATH=KIT"), std::string::npos) << configure.output;
}

}  // namespace
