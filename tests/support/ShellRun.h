// Runs a command line in a POSIX shell and collects what it printed, for tests of scripts and
// of the build's install and packaging.
#pragma once

#include <string>

struct ShellRun {
    int status = -1;     // exit status; -1 when the command did not exit by itself
    std::string output;  // standard output and standard error, in order
};

ShellRun RunShell(const std::string& command);
