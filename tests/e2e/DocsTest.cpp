// The documents a newcomer reads: every relative link of README and docs/ leads to a file (or a
// heading of the same document), every quote of a source file marked "<!-- quote: PATH -->"
// stands in that file as it is, line for line, and every name of the developer's guide's table
// of what the headless host offers compiles against the host's headers (the SDK header and the
// dialog controls' header).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "FileText.h"
#include "ShellQuote.h"
#include "ShellRun.h"
#include "TempTree.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

const fs::path kSource = QERN_SOURCE_DIR;
const std::string kQuoteStart = "<!-- quote: ";
const std::string kQuoteEnd = " -->";
const std::string kFence = "```";

std::vector<fs::path> Documents() {
    std::vector<fs::path> documents = {kSource / "README.md", kSource / "tests/e2e/README.md"};
    for (const auto& entry : fs::directory_iterator(kSource / "docs")) {
        if (entry.path().extension() == ".md") {
            documents.push_back(entry.path());
        }
    }
    return documents;
}

// A heading's anchor as the usual renderers make it: lower case, blanks become hyphens, other
// characters but letters, digits, hyphens and underscores dropped.
std::string Anchor(const std::string& heading) {
    std::string anchor;
    for (char c : heading) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_') {
            anchor += static_cast<char>(std::tolower(u));
        } else if (c == ' ') {
            anchor += '-';
        }
    }
    return anchor;
}

std::set<std::string> Anchors(const Lines& lines) {
    std::set<std::string> anchors;
    bool inFence = false;
    for (const std::string& line : lines) {
        inFence = inFence != (line.rfind(kFence, 0) == 0);
        if (!inFence && line.rfind("#", 0) == 0) {
            anchors.insert(Anchor(line.substr(line.find_first_not_of('#') + 1)));
        }
    }
    return anchors;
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
    const std::regex link(R"(\]\(([^)\s]+)\))");
    for (const fs::path& document : Documents()) {
        SCOPED_TRACE(document.string());
        const std::string text = ReadFileText(document.string());
        ASSERT_FALSE(text.empty());
        const std::set<std::string> anchors = Anchors(SplitLines(text));
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (target.find("://") != std::string::npos) {
                continue;
            }
            if (target[0] == '#') {
                EXPECT_TRUE(anchors.count(target.substr(1))) << "no heading for " << target;
                continue;
            }
            const fs::path file = document.parent_path() / target.substr(0, target.find('#'));
            EXPECT_TRUE(fs::exists(file)) << "no file for the link " << target;
        }
    }
}

TEST(Docs, QuotesStandInTheirSourcesAsTheyAre) {
    int quotes = 0;
    for (const fs::path& document : Documents()) {
        const Lines lines = SplitLines(ReadFileText(document.string()));
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.rfind(kQuoteStart, 0) != 0) {
                continue;
            }
            const std::string source = line.substr(
                kQuoteStart.size(), line.size() - kQuoteStart.size() - kQuoteEnd.size());
            SCOPED_TRACE(document.filename().string() + " line " + std::to_string(i + 1) +
                         " quoting " + source);
            ASSERT_TRUE(i + 1 < lines.size() && lines[i + 1].rfind(kFence, 0) == 0)
                << "a quote marker stands right above a fenced block";
            Lines quote;
            size_t j = i + 2;
            for (; j < lines.size() && lines[j].rfind(kFence, 0) != 0; ++j) {
                quote.push_back(lines[j]);
            }
            ASSERT_LT(j, lines.size()) << "the fenced block ends";
            ASSERT_FALSE(quote.empty());
            const Lines sourceLines = SplitLines(ReadFileText((kSource / source).string()));
            ASSERT_FALSE(sourceLines.empty()) << "no source " << source;
            EXPECT_TRUE(Contains(sourceLines, quote)) << "the quote differs from " << source;
            ++quotes;
        }
    }
    EXPECT_GT(quotes, 0) << "no quote marker found";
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
