// The add-on package. From an optimised build, `cmake --install --component addon` into a fresh
// prefix lays out exactly the files of addon-files.txt, modules without a run path and documents
// whose links all lead somewhere there, and the zip holds the same files at its top; from a build
// with the sanitizers or without optimisation both packages are refused, saying how to make them,
// and nothing is installed; so is an install that names no package, which installs the platform's
// own (KitTest.cpp). Any build refuses a prefix it cannot write.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/packaging/Packages.h"
#include "tests/support/FileText.h"
#include "tests/support/ShellQuote.h"
#include "tests/support/TempTree.h"

namespace {

namespace fs = std::filesystem;

// The entries of a zip file (files only), as `cmake -E tar` lists them.
std::set<std::string> ZipEntries(const std::string& zip) {
    const ShellRun run = RunShell(ShellQuote(QERN_CMAKE) + " -E tar tf " + ShellQuote(zip));
    EXPECT_EQ(run.status, 0) << run.output;
    std::set<std::string> entries;
    for (const std::string& entry : SplitLines(run.output)) {
        if (!entry.empty() && entry.back() != '/') {
            entries.insert(entry);
        }
    }
    return entries;
}

TEST(AddonPackage, InstallsExactlyTheListedFiles) {
    if (!kPackageable) {
        GTEST_SKIP() << "an optimised build without the sanitizers makes the packages";
    }
    TempTree prefix;
    const ShellRun install = InstallPackage("addon", prefix.Path());
    ASSERT_EQ(install.status, 0) << install.output;
    const std::set<std::string> installed = FilesBelow(prefix.Path());
    const std::set<std::string> expected = AddonFiles();
    ASSERT_FALSE(expected.empty());
    for (const std::string& file : installed) {
        EXPECT_EQ(expected.count(file), 1u) << file << " is installed but not listed";
    }
    for (const std::string& file : expected) {
        EXPECT_EQ(installed.count(file), 1u) << file << " is listed but not installed";
    }
    // A module's run path would point into the build that made it.
    for (const std::string& file : installed) {
        if (file.rfind("Modules/", 0) == 0) {
            EXPECT_EQ(RunPaths(prefix.Path() + "/" + file), "") << file;
        }
    }
}

// The documents are read where they are installed, without the sources beside them.
TEST(AddonPackage, InstalledDocumentsHaveNoBrokenLink) {
    if (!kPackageable) {
        GTEST_SKIP() << "an optimised build without the sanitizers makes the packages";
    }
    TempTree prefix;
    const ShellRun install = InstallPackage("addon", prefix.Path());
    ASSERT_EQ(install.status, 0) << install.output;
    ASSERT_TRUE(fs::is_regular_file(prefix.Path() + "/Doc/QERN/developer-guide.md"));
    EXPECT_EQ(BrokenDocumentLinks(prefix.Path() + "/Doc/QERN"), std::vector<std::string>{});
}

TEST(AddonPackage, ZipHoldsTheListedFilesAtItsTop) {
    if (!kPackageable) {
        GTEST_SKIP() << "an optimised build without the sanitizers makes the packages";
    }
    TempTree out;
    const ShellRun pack = RunShell(ShellQuote(QERN_CPACK) + " -G ZIP --config " +
                                   ShellQuote(std::string(QERN_BUILD_DIR) + "/CPackConfig.cmake") +
                                   " -B " + ShellQuote(out.Path()));
    ASSERT_EQ(pack.status, 0) << pack.output;
    const std::string zip = out.Path() + "/QERN-Cargo-" QERN_VERSION "-" QERN_SYSTEM_NAME ".zip";
    ASSERT_TRUE(fs::is_regular_file(zip)) << pack.output;
    EXPECT_EQ(ZipEntries(zip), AddonFiles());
}

// Nothing here builds for Windows; CMake reads the presets file and lists the Windows preset
// the manual names, hidden on other systems.
TEST(AddonPackage, WindowsPresetIsOneCMakeReads) {
    const ShellRun list = RunShell("cd " + ShellQuote(QERN_SOURCE_DIR) + " && " +
                                   ShellQuote(QERN_CMAKE) + " --list-presets=all");
    EXPECT_EQ(list.status, 0) << list.output;
    const std::string presets = ReadFileText(QERN_SOURCE_DIR "/CMakePresets.json");
    EXPECT_NE(presets.find("\"name\": \"windows-msvc\""), std::string::npos);
    EXPECT_NE(presets.find("\"QERN_ORBITER_SDK\""), std::string::npos);
}

TEST(Packages, UnoptimisedBuildIsRefusedWithWhatToDo) {
    if (kPackageable) {
        GTEST_SKIP() << "this build is optimised and without the sanitizers";
    }
    for (const char* component : {"addon", "kit", ""}) {
        SCOPED_TRACE(component);
        TempTree prefix;
        const ShellRun install = InstallPackage(component, prefix.Path());
        EXPECT_NE(install.status, 0);
        const std::string message = OneLine(install.output);
        EXPECT_NE(message.find("is made from an optimised build without the sanitizers"),
                  std::string::npos)
            << install.output;
        EXPECT_NE(message.find("tools/package.sh"), std::string::npos) << install.output;
        EXPECT_TRUE(FilesBelow(prefix.Path()).empty());
    }
}

TEST(Packages, PrefixThatCannotBeWrittenIsRefusedWithWhatToDo) {
    TempTree tree;
    tree.Write("file", "");
    // A folder cannot be made below a file, whoever runs the test.
    const std::string prefix = tree.Path() + "/file/prefix";
    for (const char* component : {"addon", "kit", ""}) {
        SCOPED_TRACE(component);
        const ShellRun install = InstallPackage(component, prefix);
        EXPECT_NE(install.status, 0);
        const std::string message = OneLine(install.output);
        EXPECT_NE(message.find("cannot be installed into \"" + prefix + "\""), std::string::npos)
            << install.output;
        EXPECT_NE(message.find("--prefix DIR"), std::string::npos) << install.output;
    }
}

}  // namespace
