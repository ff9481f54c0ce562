/*
 * Turns a case file into command lines with their scripts, and a folder into a sorted list of case
 * names. Lines are told apart by their prefix alone, and a script reaches to the next run line or
 * the end.
 */
#include "tests/e2e/E2eCase.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/support/FileText.h"

namespace {

const std::string kRun = "# run:";
const std::string kCatalogue = "# catalogue:";

bool StartsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

bool ReadE2eCase(const std::string& path, E2eCase& c, std::string& error) {
    const std::vector<std::string> lines = SplitLines(ReadFileText(path));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only until the first run; after that such a line is script text.
        if (c.runs.empty() && StartsWith(lines[i], kCatalogue)) {
            c.catalogue = Words(lines[i].substr(kCatalogue.size()));
        }
        if (!StartsWith(lines[i], kRun)) {
            continue;
        }
        E2eRun run;
        run.args = Words(lines[i].substr(kRun.size()));
        size_t end = i + 1;
        while (end < lines.size() && !StartsWith(lines[end], kRun)) {
            ++end;
        }
        for (size_t j = 0; j < lines.size(); ++j) {
            run.script += (j > i && j < end ? lines[j] : std::string()) + "\n";
        }
        c.runs.push_back(run);
    }
    if (c.runs.empty()) {
        error = path + " is missing or has no line \"" + kRun + " ARGS...\"";
        return false;
    }
    return true;
}

std::vector<std::string> E2eCaseNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives no names instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".txt") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
