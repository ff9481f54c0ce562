// An end-to-end case: a file of one or more runs of qern-sim, each a command line and a script,
// whose whole output (standard output, standard error and exit status of every run) is kept in
// an expected file beside it.
#pragma once

#include <string>
#include <vector>

// One run: the runner's arguments as the case writes them (with TREE, SOURCE and SCRIPT still
// in them) and its script: the case file's lines, those outside the run left blank, so that a
// line number in a message is the case file's own.
struct E2eRun {
    std::vector<std::string> args;
    std::string script;
};

struct E2eCase {
    std::vector<std::string> catalogue = {"Container"};  // the tree's cargo catalogue entries
    std::vector<E2eRun> runs;
};

// Reads a case file: comment lines, then for each run a line "# run: ARGS..." followed by its
// script; a line "# catalogue: NAME..." before the first run sets the catalogue. False with a
// message in `error` when the file is missing or holds no run.
bool ReadE2eCase(const std::string& path, E2eCase& c, std::string& error);

// The names of the cases in `folder`: its .txt files without the extension, sorted.
std::vector<std::string> E2eCaseNames(const std::string& folder);
