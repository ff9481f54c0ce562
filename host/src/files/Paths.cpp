/*
 * Maps paths spelled the Windows way onto the names the disk really holds. FindPath returns a path
 * that exists as spelled at once; otherwise it rebuilds the path part by part, asking EntryNoCase
 * for a name wherever the spelling fails. IsFile tests the path that FindPath gives.
 */
#include "host/src/files/Paths.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "host/src/files/TextFields.h"

namespace fs = std::filesystem;

namespace host::detail {

namespace {

// The entry of DIR named NAME in another case; empty when there is none.
std::string EntryNoCase(const std::string& dir, const std::string& name) {
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name)) {
            matches.push_back(entry);
        }
    }
    // Directory order is unspecified, so the smallest match is taken: with "SHIP.msh" and
    // "Ship.msh" both there, "SHIP.msh" wins on every run.
    return matches.empty() ? std::string() : *std::min_element(matches.begin(), matches.end());
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

std::string FindPath(const std::string& given) {
    std::string path = given;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) {
        return path;
    }
    std::string found = path.front() == '/' ? "/" : "";
    bool missing = false;
    size_t begin = 0;
    // A path ending in '/' gives an empty last part, skipped below just as doubled slashes are.
    while (begin <= path.size()) {
        size_t end = std::min(path.find('/', begin), path.size());
        std::string part = path.substr(begin, end - begin);
        begin = end + 1;
        if (part.empty()) {
            continue;
        }
        std::string next = Join(found, part);
        if (!missing && !fs::exists(next, ec)) {
            // A directory listing leaves out "." and "..", so a search could not find them.
            std::string entry = part == "." || part == ".." ? "" : EntryNoCase(found, part);
            if (entry.empty()) {
                missing = true;
            } else {
                next = Join(found, entry);
            }
        }
        found = next;
    }
    return found;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(FindPath(path), ec);
}

}  // namespace host::detail
