// Runs the built qern-sim binary and collects what it printed.
#pragma once

#include <string>
#include <vector>

struct SimRun {
    int status = -1;  // exit status (a crash shows as 128 plus the signal, or -1)
    std::string out;
    std::string err;

    std::vector<std::string> OutLines() const;
    // The output lines beginning with `kind` and a blank ("vessel ", "log ").
    std::vector<std::string> Lines(const std::string& kind) const;
};

// Runs qern-sim with ARGS in the folder `workDir`; `script` is written to a file there and its
// path appended to ARGS unless `scriptFile` is empty (then nothing is appended). Standard input
// is the test's own.
SimRun RunSim(const std::string& workDir, const std::vector<std::string>& args,
              const std::string& script, const std::string& scriptFile = "script.txt");

// Runs qern-sim with ARGS as they are in the folder `workDir`, standard input read from the file
// `input` (a path from `workDir`).
SimRun RunSimWithInput(const std::string& workDir, const std::vector<std::string>& args,
                       const std::string& input);
