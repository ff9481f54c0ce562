/*
 * Runs CMake and readelf through the shell and walks folders, handing tests plain strings and sets
 * to compare. FilesBelow and AddonFiles both give paths relative to the package's top, so an
 * installed tree can be matched directly against the list. BrokenDocumentLinks builds on
 * FilesBelow, so it reaches documents in subfolders too.
 */
#include "tests/packaging/Packages.h"

#include <filesystem>
#include <regex>

#include "tests/support/DocText.h"
#include "tests/support/FileText.h"
#include "tests/support/ShellQuote.h"

namespace fs = std::filesystem;

ShellRun InstallPackage(const std::string& component, const std::string& prefix) {
    const std::string named = component.empty() ? "" : " --component " + component;
    return RunShell(ShellQuote(QERN_CMAKE) + " --install " + ShellQuote(QERN_BUILD_DIR) + named +
                    " --prefix " + ShellQuote(prefix));
}

std::string OneLine(const std::string& text) {
    // CMake wraps long messages, so a phrase split as "cannot be\n  installed" becomes "cannot be
    // installed" and a plain find matches it.
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty set instead of an
    // exception; an error midway ends the walk, keeping the files found so far.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file()) {
            files.insert(it->path().lexically_relative(folder).generic_string());
        }
    }
    return files;
}

std::vector<std::string> BrokenDocumentLinks(const std::string& folder) {
    std::vector<std::string> broken;
    for (const std::string& file : FilesBelow(folder)) {
        if (fs::path(file).extension() == ".md") {
            for (const std::string& link : BrokenLinks(folder + "/" + file)) {
                broken.push_back(file + ": " + link);
            }
        }
    }
    return broken;
}

std::set<std::string> AddonFiles() {
    std::set<std::string> files;
    for (const std::string& line : SplitLines(ReadFileText(QERN_ADDON_FILES))) {
        if (!line.empty() && line[0] != '#') {
            files.insert(line);
        }
    }
    return files;
}

std::string RunPaths(const std::string& file) {
    const ShellRun run = RunShell("readelf -d " + ShellQuote(file));
    std::string paths;
    // Group 2 is the text in brackets: "(RUNPATH) Library runpath: [$ORIGIN/../lib/qern]" gives
    // "$ORIGIN/../lib/qern".
    const std::regex path(R"(\((RUNPATH|RPATH)\).*\[(.*)\])");
    for (const std::string& line : SplitLines(run.output)) {
        std::smatch m;
        if (std::regex_search(line, m, path)) {
            paths += m[2].str();
        }
    }
    return paths;
}
