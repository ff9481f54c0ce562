// tools/setup.sh in its dry run: what it would install when a package is missing, and its
// refusals of bad arguments. Nothing is installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ScriptRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output and error, in order
};

ScriptRun RunSetup(const std::string& arguments) {
    ScriptRun run;
    std::string command = std::string(QERN_SOURCE_DIR) + "/tools/setup.sh " + arguments + " 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        text += buffer;
    }
    int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    return run;
}

// The index of the first line that begins with PREFIX and holds WORD as a whole word; -1 if none.
int FindLine(const ScriptRun& run, const std::string& prefix, const std::string& word) {
    for (size_t i = 0; i < run.lines.size(); ++i) {
        std::istringstream words(run.lines[i]);
        if (run.lines[i].compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        for (std::string w; words >> w;) {
            if (w == word) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

TEST(SetupScript, DryRunNamesTheMissingPackagesAndReadsTheListsFirst) {
    const std::vector<std::string> cases[] = {{"clang-format"}, {"cmake", "libgtest-dev"}};
    for (const std::vector<std::string>& missing : cases) {
        std::string arguments = "--dry-run";
        for (const std::string& package : missing) {
            arguments += " --assume-missing " + package;
        }
        SCOPED_TRACE(arguments);
        ScriptRun run = RunSetup(arguments);
        ASSERT_EQ(run.status, 0);
        int update = FindLine(run, "setup: would run:", "update");
        ASSERT_GE(update, 0);
        EXPECT_GE(FindLine(run, "setup: would run:", "apt-get"), 0);
        for (const std::string& package : missing) {
            EXPECT_GE(FindLine(run, "setup: missing:", package), 0) << package;
            EXPECT_GT(FindLine(run, "setup: would run:", package), update) << package;
        }
    }
}

TEST(SetupScript, BadArgumentsAreRefusedWithTheirName) {
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"--dry-run --assume-missing no-such-package", "no-such-package"},
        {"--dry-run --assume-missing", "--assume-missing"},
        {"--install-everything", "'--install-everything'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        ScriptRun run = RunSetup(c.arguments);
        EXPECT_EQ(run.status, 2);
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_NE(run.lines[0].find(c.named), std::string::npos) << run.lines[0];
    }
}

}  // namespace
