// The headless kit, installed from an optimised build into a fresh prefix: its runner, host
// library, static libraries and CMake package in their folders, its simulator tree holding
// root/ and the modules of the demo (the deliverables and the stand-ins, nothing of the tests),
// no run path into the build, and its runner working in its own tree from wherever the kit lies:
// the demo's tour runs there to its end. The outside project of examples/ configures against
// it, builds the example carrier and passes its tests; pointed at no kit, it says what to do. So
// does the project the developer's guide writes out file by file, written from the guide alone:
// its runner test passes, and fails with a unified diff once its expected output is wrong; the
// kit's functions named wrongly or without testing enabled say what they want.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/packaging/Packages.h"
#include "tests/support/DocText.h"
#include "tests/support/FileText.h"
#include "tests/support/ShellQuote.h"
#include "tests/support/TempTree.h"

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

// Configures the project of SOURCE in BUILD with the CMake options given.
ShellRun Configure(const std::string& source, const std::string& build,
                   const std::string& options) {
    return RunShell(ShellQuote(QERN_CMAKE) + " -S " + ShellQuote(source) + " -B " +
                    ShellQuote(build) + " -G " + ShellQuote(QERN_GENERATOR) + " " + options);
}

ShellRun ConfigureOutside(const std::string& build, const std::string& options) {
    return Configure(QERN_SOURCE_DIR "/examples/outside", build, options);
}

ShellRun Build(const std::string& build) {
    return RunShell(ShellQuote(QERN_CMAKE) + " --build " + ShellQuote(build));
}

// CTest in BUILD, after the environment settings given ("" or "NAME=VALUE ").
ShellRun Ctest(const std::string& build, const std::string& environment = "") {
    return RunShell(environment + ShellQuote(QERN_CTEST) + " --test-dir " + ShellQuote(build) +
                    " --output-on-failure");
}

TEST_F(Kit, OutsideProjectBuildsAgainstItAndPassesItsTests) {
    TempTree build;
    const ShellRun configure =
        ConfigureOutside(build.Path(), "-DCMAKE_PREFIX_PATH=" + ShellQuote(prefix.Path()));
    ASSERT_EQ(configure.status, 0) << configure.output;
    const ShellRun make = Build(build.Path());
    ASSERT_EQ(make.status, 0) << make.output;
    const ShellRun test = Ctest(build.Path());
    EXPECT_EQ(test.status, 0) << test.output;
    EXPECT_NE(test.output.find("100% tests passed, 0 tests failed out of 2"), std::string::npos)
        << test.output;
}

// The files of the guide's project, as its "<!-- file: NAME -->" blocks give them.
std::map<std::string, std::string> GuideProject() {
    std::map<std::string, std::string> files;
    const std::string guide = ReadFileText(QERN_SOURCE_DIR "/docs/developer-guide.md");
    for (const MarkedBlock& block : MarkedBlocks(guide, "file")) {
        EXPECT_TRUE(block.complete) << "the guide's line " << block.line;
        std::string text;
        for (const std::string& line : block.lines) {
            text += line + "\n";
        }
        files[block.argument] = text;
    }
    return files;
}

// Writes the guide's project into FOLDER with the CMakeLists.txt given, or the guide's own.
void WriteGuideProject(const TempTree& folder, const std::string& cmakeLists = "") {
    for (const auto& [name, text] : GuideProject()) {
        folder.Write(name, name == "CMakeLists.txt" && !cmakeLists.empty() ? cmakeLists : text);
    }
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no \"" << from << "\" in:\n" << text;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(Kit, GuideProjectPassesItsTestAndShowsADifferenceAsADiff) {
    const auto files = GuideProject();
    ASSERT_EQ(files.size(), 6u) << "CMakeLists.txt, the crate's source and class, the scenario, "
                                   "the script and the expected output";
    TempTree project;
    WriteGuideProject(project);
    const std::string build = project.Path() + "/build";
    const ShellRun configure =
        Configure(project.Path(), build, "-DCMAKE_PREFIX_PATH=" + ShellQuote(prefix.Path()));
    ASSERT_EQ(configure.status, 0) << configure.output;
    EXPECT_EQ(configure.output.find("Warning"), std::string::npos) << configure.output;
    const ShellRun make = Build(build);
    ASSERT_EQ(make.status, 0) << make.output;
    const ShellRun pass = Ctest(build);
    EXPECT_EQ(pass.status, 0) << pass.output;
    EXPECT_NE(pass.output.find("100% tests passed, 0 tests failed out of 1"), std::string::npos)
        << pass.output;

    // The crate set down elsewhere than the expected file says: the lines differ as a diff.
    const std::string expectedFile = project.Path() + "/yard.out";
    const std::string wrong = Replaced(files.at("yard.out"), "pos=5.700", "pos=5.500");
    project.Write("yard.out", wrong);
    for (const char* environment : {"", "QERN_UPDATE=0 ", "QERN_UPDATE=yes "}) {
        SCOPED_TRACE(environment);
        const ShellRun fail = Ctest(build, environment);
        EXPECT_NE(fail.status, 0) << fail.output;
        EXPECT_NE(fail.output.find("--- " + expectedFile + "\n+++ " + build + "/yard.actual\n@@ "),
                  std::string::npos)
            << fail.output;
        EXPECT_NE(fail.output.find("\n-vessel 1 Crate1 QERN/MyCrate landed parent=- mass=200 "
                                   "pos=5.500"),
                  std::string::npos)
            << fail.output;
        EXPECT_NE(fail.output.find("\n+vessel 1 Crate1 QERN/MyCrate landed parent=- mass=200 "
                                   "pos=5.700"),
                  std::string::npos)
            << fail.output;
        // Only the lines around the difference: not the whole output twice.
        EXPECT_EQ(fail.output.find("key Shift+G consumed"), std::string::npos) << fail.output;
        EXPECT_EQ(ReadFileText(expectedFile), wrong);
    }
    const ShellRun update = Ctest(build, "QERN_UPDATE=1 ");
    EXPECT_EQ(update.status, 0) << update.output;
    EXPECT_EQ(ReadFileText(expectedFile), files.at("yard.out"));
}

TEST_F(Kit, GuideProjectMisusingTheFunctionsIsToldWhatTheyWant) {
    const std::string cmakeLists = GuideProject()["CMakeLists.txt"];
    const std::string keywordCall =
        "qern_add_runner_test(NAME yard SCENARIO Crates/Yard SCRIPT yard.txt EXPECTED yard.out)";
    const struct {
        const char* name;
        std::string cmakeLists;
        bool configures;
        std::string message;
    } cases[] = {
        {"positional",
         Replaced(cmakeLists, keywordCall,
                  "qern_add_runner_test(yard Crates/Yard yard.txt yard.out)"),
         false,
         "qern_add_runner_test takes its arguments by keyword: qern_add_runner_test(NAME name "
         "SCENARIO scenario SCRIPT script EXPECTED file [TREE DIR]); here \"yard Crates/Yard "
         "yard.txt yard.out\" follow no keyword"},
        {"a keyword missing",
         Replaced(cmakeLists, keywordCall,
                  "qern_add_runner_test(NAME yard SCENARIO Crates/Yard "
                  "SCRIPT yard.txt)"),
         false, "EXPECTED is missing"},
        {"tree files without a folder",
         Replaced(cmakeLists, "DESTINATION Scenarios/Crates FILES", "FILES"), false,
         "qern_add_tree_files takes its arguments by keyword: qern_add_tree_files(DESTINATION "
         "FOLDER FILES file... [TREE DIR]); here DESTINATION is missing"},
        {"no testing enabled", Replaced(cmakeLists, "enable_testing()\n", ""), true,
         "runner tests but testing is not enabled, so ctest will find none: call "
         "enable_testing()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree project;
        WriteGuideProject(project, c.cmakeLists);
        const ShellRun configure = Configure(project.Path(), project.Path() + "/build",
                                             "-DCMAKE_PREFIX_PATH=" + ShellQuote(prefix.Path()));
        EXPECT_EQ(configure.status == 0, c.configures) << configure.output;
        EXPECT_NE(OneLine(configure.output).find(c.message), std::string::npos) << configure.output;
    }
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
