// The documents a newcomer reads: every relative link of README and docs/ leads to a file (or a
// heading of the same document), every quote of a source file marked "<!-- quote: PATH -->"
// stands in that file as it is, line for line, every CMake block of the developer's guide is one
// a test builds, and every name of the guide's table of what the headless host offers compiles
// against the host's headers (the SDK header and the dialog controls' header).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/DocText.h"
#include "tests/support/FileText.h"
#include "tests/support/ShellQuote.h"
#include "tests/support/ShellRun.h"
#include "tests/support/TempTree.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

const fs::path kSource = QERN_SOURCE_DIR;
std::vector<fs::path> Documents() {
    std::vector<fs::path> documents = {kSource / "README.md", kSource / "tests/e2e/README.md"};
    for (const auto& entry : fs::directory_iterator(kSource / "docs")) {
        if (entry.path().extension() == ".md") {
            documents.push_back(entry.path());
        }
    }
    return documents;
}

bool Contains(const Lines& lines, const Lines& run) {
    for (size_t start = 0; start + run.size() <= lines.size(); ++start) {
        if (std::equal(run.begin(), run.end(), lines.begin() + start)) {
            return true;
        }
    }
    return false;
}

TEST(Docs, RelativeLinksLeadToFilesAndHeadings) {
    for (const fs::path& document : Documents()) {
        SCOPED_TRACE(document.string());
        for (const std::string& broken : BrokenLinks(document.string())) {
            ADD_FAILURE() << broken;
        }
    }
}

TEST(Docs, QuotesStandInTheirSourcesAsTheyAre) {
    int quotes = 0;
    for (const fs::path& document : Documents()) {
        for (const MarkedBlock& quote : MarkedBlocks(ReadFileText(document.string()), "quote")) {
            SCOPED_TRACE(document.filename().string() + " line " + std::to_string(quote.line) +
                         " quoting " + quote.argument);
            ASSERT_TRUE(quote.complete) << "a quote marker stands right above a fenced block";
            ASSERT_FALSE(quote.lines.empty());
            const Lines sourceLines = SplitLines(ReadFileText((kSource / quote.argument).string()));
            ASSERT_FALSE(sourceLines.empty()) << "no source " << quote.argument;
            EXPECT_TRUE(Contains(sourceLines, quote.lines))
                << "the quote differs from " << quote.argument;
            ++quotes;
        }
    }
    EXPECT_GT(quotes, 0) << "no quote marker found";
}

// The guide's CMake is what an author copies: every block of it is a file of the project the
// guide writes out, or a quote of a CMakeLists.txt that is built (examples/outside and the
// guide's project against the installed kit by tests/packaging/KitTest.cpp, examples/carrier by
// this build).
TEST(Docs, GuideCMakeIsBuilt) {
    const std::set<std::string> built = {"<!-- file: CMakeLists.txt -->",
                                         "<!-- quote: examples/outside/CMakeLists.txt -->",
                                         "<!-- quote: examples/carrier/CMakeLists.txt -->"};
    const std::string guide = ReadFileText((kSource / "docs/developer-guide.md").string());
    const Lines lines = SplitLines(guide);
    int blocks = 0;
    for (const auto& [line, fence] : FenceOpenings(guide)) {
        if (fence != "```cmake") {
            continue;
        }
        ++blocks;
        EXPECT_TRUE(line >= 2 && built.count(lines[line - 2]) == 1)
            << "the guide's CMake block at line " << line << " is built by no test";
    }
    EXPECT_EQ(blocks, 3);
}

// The names of the guide's table between its markers, by kind: "types", "members" (written
// Class::member), "functions", "constants".
std::map<std::string, std::vector<std::string>> HostInterfaceTable() {
    const Lines lines = SplitLines(ReadFileText((kSource / "docs/developer-guide.md").string()));
    const std::regex row(R"(^\|[^|]*\|\s*(types|members|functions|constants)\s*\|(.*)\|$)");
    const std::regex name("`([^`]+)`");
    std::map<std::string, std::vector<std::string>> table;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line == "<!-- host interface: begin -->" || line == "<!-- host interface: end -->") {
            inside = line.find("begin") != std::string::npos;
            continue;
        }
        std::smatch m;
        if (!inside || !std::regex_match(line, m, row)) {
            continue;
        }
        const std::string names = m[2];
        for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it) {
            table[m[1]].push_back((*it)[1]);
        }
    }
    return table;
}

// A source that names each entry of the table in a way that compiles only when the headers
// declare it: a type alias, a using-declaration of the member in a class derived from its
// class, a using-declaration of the function, a use of the constant's value.
std::string HostInterfaceSource(const std::map<std::string, std::vector<std::string>>& table) {
    std::string source = "#include \"Orbitersdk.h\"\n#include \"DlgCtrl.h\"\n";
    int n = 0;
    for (const auto& [kind, names] : table) {
        for (const std::string& entry : names) {
            const std::string id = std::to_string(n++);
            if (kind == "types") {
                source += "using GuideType" + id + " = ::" + entry + ";\n";
            } else if (kind == "members") {
                const std::string owner = entry.substr(0, entry.rfind("::"));
                source +=
                    "struct GuideMember" + id + " : ::" + owner + " { using ::" + entry + "; };\n";
            } else if (kind == "functions") {
                source += "namespace guide" + id + " { using ::" + entry + "; }\n";
            } else {
                source +=
                    "inline void GuideConstant" + id + "() { static_cast<void>(" + entry + "); }\n";
            }
        }
    }
    return source;
}

TEST(Docs, HostInterfaceTableCompilesAgainstTheHost) {
    const auto table = HostInterfaceTable();
    for (const char* kind : {"types", "members", "functions", "constants"}) {
        EXPECT_GT(table.count(kind), 0u) << "the guide's table has no row of " << kind;
    }
    TempTree folder;
    folder.Write("guide.cpp", HostInterfaceSource(table));
    const ShellRun compile =
        RunShell(ShellQuote(QERN_CXX) + " -std=c++17 -fsyntax-only -I" +
                 ShellQuote(QERN_HOST_INCLUDE) + " " + ShellQuote(folder.Path() + "/guide.cpp"));
    EXPECT_EQ(compile.status, 0) << "a name of the guide's table is not in the host:\n"
                                 << compile.output;
}

}  // namespace
