// How the project configures for those who build it: warnings fail only the builds that ask for it
// (the project's CI and tools/ scripts), the tests are built by default only when the project is
// the top-level one, and a build without the tests needs no GoogleTest.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FileText.h"
#include "tests/support/ShellQuote.h"
#include "tests/support/ShellRun.h"
#include "tests/support/TempTree.h"

namespace {

TEST(BuildOptions, WarningsFailOnlyTheBuildsThatAskAndTestsNeedGoogleTestOnlyWhenBuilt) {
    TempTree folder;
    // A project of someone else's that builds this one as a part of its own.
    folder.Write("outer/CMakeLists.txt",
                 "cmake_minimum_required(VERSION 3.25)\nproject(Outer LANGUAGES CXX)\n"
                 "add_subdirectory(" +
                     std::string(QERN_SOURCE_DIR) + " qern)\n");
    const std::string noGoogleTest = " -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON";
    const struct {
        const char* what;
        std::string source;
        std::string options;
        const char* tests;  // QERN_TESTS as the configuration sets it
        bool warningsFail;
    } cases[] = {
        {"a user's build without the tests", QERN_SOURCE_DIR,
         "-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQERN_TESTS=OFF" + noGoogleTest, "OFF", false},
        {"a project adding this one", folder.Path() + "/outer", noGoogleTest, "OFF", false},
        {"the project's own build", QERN_SOURCE_DIR, "-DQERN_WARNINGS_AS_ERRORS=ON", "ON", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string build = folder.Path() + "/build" + std::to_string(++n);
        const ShellRun configure = RunShell("cmake -S " + ShellQuote(c.source) + " -B " +
                                            ShellQuote(build) + " -G Ninja " + c.options);
        ASSERT_EQ(configure.status, 0) << configure.output;
        EXPECT_NE(ReadFileText(build + "/CMakeCache.txt")
                      .find(std::string("\nQERN_TESTS:BOOL=") + c.tests + "\n"),
                  std::string::npos);
        const std::string commands = ReadFileText(build + "/compile_commands.json");
        EXPECT_NE(commands.find(" -Wall "), std::string::npos);
        EXPECT_EQ(commands.find(" -Werror ") != std::string::npos, c.warningsFail);
    }
}

}  // namespace
