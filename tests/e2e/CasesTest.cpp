// Every case of tests/e2e/cases: qern-sim run as the case says, in a tree of its own, and its
// whole output compared with the case's expected file. With QERN_E2E_UPDATE=1 in the
// environment the cases write their expected files instead (tests/e2e/README.md).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/E2eCase.h"
#include "tests/e2e/E2eTree.h"
#include "tests/support/FileText.h"
#include "tests/support/RunSim.h"
#include "tests/support/TempTree.h"

namespace {

namespace fs = std::filesystem;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// A word of a "# run:" line as the runner gets it: SCRIPT is the run's script file, a word
// beginning with TREE or SOURCE begins with the tree's or the source tree's path.
std::string Expand(const std::string& word, const std::string& tree, const std::string& script) {
    if (word == "SCRIPT") {
        return script;
    }
    for (const auto& [name, path] :
         {std::pair<std::string, std::string>{"TREE", tree}, {"SOURCE", QERN_SOURCE_DIR}}) {
        if (word.compare(0, name.size(), name) == 0) {
            return path + word.substr(name.size());
        }
    }
    return word;
}

// A stream as the expected file holds it: its text, ending in a newline.
std::string Stream(const std::string& text) {
    if (text.empty() || text.back() == '\n') {
        return text;
    }
    return text + "\n--- no newline at the end\n";
}

// One run's part of the expected file, the tree's and the sources' paths written as in the
// "# run:" line, and the build's tree (the runner's default) as BUILD_ROOT.
std::string Section(const std::vector<std::string>& args, const SimRun& run,
                    const std::string& tree) {
    std::string section = "--- run:";
    for (const std::string& arg : args) {
        section += " " + arg;
    }
    section += "\n" + Stream(run.out) + "--- stderr\n" + Stream(run.err) + "--- exit " +
               std::to_string(run.status) + "\n";
    ReplaceAll(section, tree, "TREE");
    ReplaceAll(section, QERN_BUILD_ROOT, "BUILD_ROOT");
    ReplaceAll(section, QERN_SOURCE_DIR, "SOURCE");
    return section;
}

// Test names may hold letters, digits and underscores only.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

class E2eCases : public ::testing::TestWithParam<std::string> {};

TEST_P(E2eCases, WholeOutputIsAsExpected) {
    const std::string name = GetParam();
    const std::string cases = E2eFolder() + "/cases/";
    E2eCase c;
    std::string error;
    ASSERT_TRUE(ReadE2eCase(cases + name + ".txt", c, error)) << error;

    TempTree tree;
    BuildE2eTree(tree, c.catalogue);
    const std::string runDir = tree.Path() + "/run";
    fs::create_directories(runDir);
    const std::string script = name + ".txt";
    std::string output;
    for (const E2eRun& run : c.runs) {
        std::ofstream(runDir + "/" + script) << run.script;
        std::vector<std::string> args;
        for (const std::string& word : run.args) {
            args.push_back(Expand(word, tree.Path(), script));
        }
        // The script is also standard input: a run with "-" reads it from there, and no run
        // finds a terminal.
        output += Section(run.args, RunSimWithInput(runDir, args, script), tree.Path());
    }

    const std::string expectedFile = cases + name + ".out";
    if (std::getenv("QERN_E2E_UPDATE") != nullptr) {
        std::ofstream(expectedFile, std::ios::binary) << output;
        GTEST_SKIP() << "wrote " << expectedFile;
    }
    ASSERT_TRUE(fs::exists(expectedFile))
        << "no expected file " << expectedFile << "; QERN_E2E_UPDATE=1 writes it";
    EXPECT_EQ(ReadFileText(expectedFile), output) << "the whole output of " << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, E2eCases, ::testing::ValuesIn(E2eCaseNames(E2eFolder() + "/cases")),
                         TestName);

}  // namespace
