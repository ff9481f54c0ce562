/*
 * Reads Markdown line by line: a line starting with three backticks switches between inside and
 * outside a fenced block. MarkedBlocks and FenceOpenings report such blocks with line numbers from
 * 1, while BrokenLinks compares link targets with the document's heading anchors and with the
 * files on disk. Nothing is kept between calls.
 */
#include "tests/support/DocText.h"

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>

#include "tests/support/FileText.h"

namespace {

namespace fs = std::filesystem;

const std::string kFence = "```";

// Only the start of the line counts: an indented fence is not one, and a language name after the
// backticks does no harm.
bool IsFence(const std::string& line) {
    return line.rfind(kFence, 0) == 0;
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

std::set<std::string> Anchors(const std::vector<std::string>& lines) {
    std::set<std::string> anchors;
    bool inFence = false;
    for (const std::string& line : lines) {
        // Flips on a fence line and holds on others, so that a '#' comment inside a code block is
        // not taken for a heading.
        inFence = inFence != IsFence(line);
        if (!inFence && line.rfind("#", 0) == 0) {
            // Skips the '#' signs and the one blank after them: "## Map Keys" gives "map-keys".
            anchors.insert(Anchor(line.substr(line.find_first_not_of('#') + 1)));
        }
    }
    return anchors;
}

}  // namespace

std::vector<MarkedBlock> MarkedBlocks(const std::string& text, const std::string& kind) {
    const std::string start = "<!-- " + kind + ": ";
    const std::string end = " -->";
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<MarkedBlock> blocks;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The length test keeps the unsigned subtraction below from wrapping round. For kind "run"
        // the start has 10 characters and the end 4, so a marker of 19 yields an argument of 5.
        if (line.rfind(start, 0) != 0 || line.size() < start.size() + end.size()) {
            continue;
        }
        MarkedBlock block;
        block.argument = line.substr(start.size(), line.size() - start.size() - end.size());
        block.line = i + 1;
        // The fence must be the very next line. Otherwise the block is still returned, without
        // lines and incomplete, so that a test can report the marker.
        if (i + 1 < lines.size() && IsFence(lines[i + 1])) {
            size_t j = i + 2;
            for (; j < lines.size() && !IsFence(lines[j]); ++j) {
                block.lines.push_back(lines[j]);
            }
            // Reaching the end of the text means that no closing fence was found.
            block.complete = j < lines.size();
        }
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<std::pair<size_t, std::string>> FenceOpenings(const std::string& text) {
    std::vector<std::pair<size_t, std::string>> openings;
    bool inFence = false;
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsFence(lines[i])) {
            if (!inFence) {
                openings.emplace_back(i + 1, lines[i]);
            }
            inFence = !inFence;
        }
    }
    return openings;
}

std::vector<std::string> BrokenLinks(const std::string& path) {
    const std::regex link(R"(\]\(([^)\s]+)\))");
    const std::string text = ReadFileText(path);
    // ReadFileText gives the same empty text for an empty file and an unreadable one, so both are
    // reported here.
    if (text.empty()) {
        return {path + ": the document cannot be read"};
    }
    const std::set<std::string> anchors = Anchors(SplitLines(text));
    std::vector<std::string> broken;
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
        const std::string target = (*it)[1];
        if (target.find("://") != std::string::npos) {
            continue;
        }
        if (target[0] == '#') {
            if (anchors.count(target.substr(1)) == 0) {
                broken.push_back(target + ": no heading of that name");
            }
            continue;
        }
        // Links count from the document's own folder, and the part from '#' on is cut off: for
        // "Keys.md#map" only the existence of Keys.md is checked.
        const fs::path file = fs::path(path).parent_path() / target.substr(0, target.find('#'));
        if (!fs::exists(file)) {
            broken.push_back(target + ": no such file");
        }
    }
    return broken;
}
