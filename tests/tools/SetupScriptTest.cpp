// tools/setup.sh in its dry run: what it would install when a package is missing, and its
// refusals of bad arguments. Nothing is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FileText.h"
#include "tests/support/ShellRun.h"

namespace {

struct ScriptRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output and error, in order
};

// The arguments go to the shell unquoted, so "demo fuzz" reaches the script as two words.
ScriptRun RunSetup(const std::string& arguments) {
    const ShellRun shell = RunShell(std::string(QERN_SOURCE_DIR) + "/tools/setup.sh " + arguments);
    return {shell.status, SplitLines(shell.output)};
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
    // One missing package, then two at once, so the option is also tried repeated on one command
    // line.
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
        // FindLine gives -1 for no match; stopping here keeps that -1 from serving as the position
        // compared below.
        ASSERT_GE(update, 0);
        EXPECT_GE(FindLine(run, "setup: would run:", "apt-get"), 0);
        for (const std::string& package : missing) {
            EXPECT_GE(FindLine(run, "setup: missing:", package), 0) << package;
            // Strictly greater means a later line than the update. A package that is not found
            // gives -1 and fails as well, since update is at least 0.
            EXPECT_GT(FindLine(run, "setup: would run:", package), update) << package;
        }
    }
}

// Each tool's set takes what building and running that tool needs, and nothing of the others':
// the demo installs neither GoogleTest nor the fuzzing or benchmark tools.
TEST(SetupScript, EachSetTakesOnlyWhatItsToolNeeds) {
    // Holds every package that the cases below expect. All are assumed missing in each run, so the
    // reported ones depend on the chosen set and not on what this machine has installed. A package
    // added to a case must be added here too, or it is never checked.
    const std::vector<std::string> packages = {"cmake",
                                               "libfreetype-dev",
                                               "fonts-dejavu-core",
                                               "libgtest-dev",
                                               "clang-format",
                                               "tmux",
                                               "libbenchmark-dev",
                                               "clang",
                                               "libclang-rt-14-dev",
                                               "dpkg-dev"};
    const struct {
        const char* set;
        std::vector<std::string> taken;
    } cases[] = {
        {"demo", {"cmake", "libfreetype-dev", "fonts-dejavu-core"}},
        {"test",
         {"cmake", "libfreetype-dev", "fonts-dejavu-core", "libgtest-dev", "clang-format", "tmux"}},
        {"bench", {"cmake", "libfreetype-dev", "fonts-dejavu-core", "libbenchmark-dev"}},
        {"fuzz", {"cmake", "libfreetype-dev", "fonts-dejavu-core", "clang", "libclang-rt-14-dev"}},
        {"package", {"cmake", "libfreetype-dev", "fonts-dejavu-core", "dpkg-dev"}},
        {"demo fuzz",
         {"cmake", "libfreetype-dev", "fonts-dejavu-core", "clang", "libclang-rt-14-dev"}},
    };
    std::string assumed;
    for (const std::string& package : packages) {
        assumed += " --assume-missing " + package;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const ScriptRun run = RunSetup(std::string(c.set) + " --dry-run" + assumed);
        ASSERT_EQ(run.status, 0);
        for (const std::string& package : packages) {
            const bool taken = std::find(c.taken.begin(), c.taken.end(), package) != c.taken.end();
            // Checks both directions: for "demo", cmake must be reported missing and tmux must not
            // be, although both are assumed missing.
            EXPECT_EQ(FindLine(run, "setup: missing:", package) >= 0, taken) << package;
        }
    }
}

// README's table of the packages by set lists what the script installs for each set.
TEST(SetupScript, ReadmeListsThePackagesOfEachSet) {
    std::map<std::string, std::set<std::string>> script;
    // Matches a line that is nothing but one quoted string of three fields, and keeps the first
    // two: "demo cmake x" would add cmake to the set demo. The third field must be there but is
    // not compared.
    const std::regex need(R"re(^\s*"(\w+)\s+(\S+)\s+\S+"$)re");
    for (const std::string& line :
         SplitLines(ReadFileText(std::string(QERN_SOURCE_DIR) + "/tools/setup.sh"))) {
        std::smatch m;
        if (std::regex_match(line, m, need)) {
            script[m[1]].insert(m[2]);
        }
    }
    std::map<std::string, std::set<std::string>> readme;
    // The first cell is the set and the second its packages: a row starting "| `demo` | `cmake`,
    // `tmux` |" gives demo and the text "`cmake`, `tmux`", from which the name pattern then takes
    // each package. The search leaves any further cells of the row unread.
    const std::regex row(R"(^\| `(\w+)` \| (`[^|]*) \|)");
    const std::regex name("`([^`]+)`");
    for (const std::string& line :
         SplitLines(ReadFileText(std::string(QERN_SOURCE_DIR) + "/README.md"))) {
        std::smatch m;
        // Rows whose first cell is not a set found in the script are passed over, so other tables
        // in the README do not disturb the comparison.
        if (std::regex_search(line, m, row) && script.count(m[1])) {
            // The iterator refers into the string it walks, so the cell is copied to a variable
            // that outlives the loop.
            const std::string names = m[2];
            for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it) {
                readme[m[1]].insert((*it)[1]);
            }
        }
    }
    // Two empty maps would compare equal, so the count shows that the pattern still finds the
    // script's entries. It has to change when a set is added or removed.
    EXPECT_EQ(script.size(), 5u);
    // Compares sets of names, so neither the order nor a repeated name matters.
    EXPECT_EQ(readme, script);
}

TEST(SetupScript, BadArgumentsAreRefusedWithTheirName) {
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"--dry-run --assume-missing no-such-package", "no-such-package"},
        {"--dry-run --assume-missing", "--assume-missing"},
        {"--install-everything", "'--install-everything'"},
        {"benchmarks", "'benchmarks'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        ScriptRun run = RunSetup(c.arguments);
        EXPECT_EQ(run.status, 2);
        // The refusal must be the whole output. Stopping here on any other count also keeps
        // lines[0] below from reading an empty vector.
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_NE(run.lines[0].find(c.named), std::string::npos) << run.lines[0];
    }
}

}  // namespace
