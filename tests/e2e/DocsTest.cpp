// The documents a newcomer reads: every relative link of README and docs/ leads to a file (or a
// heading of the same document), and every quote of a source file marked "<!-- quote: PATH -->"
// stands in that file as it is, line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "FileText.h"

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

}  // namespace
