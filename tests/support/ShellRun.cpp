/*
 * Runs a command through popen, drains what it prints, then takes the exit status from pclose.
 */
#include "tests/support/ShellRun.h"

#include <sys/wait.h>

#include <cstdio>

ShellRun RunShell(const std::string& command) {
    ShellRun run;
    const std::string line = command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        run.output = "cannot run " + command;
        return run;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, n);
    }
    const int raw = pclose(pipe);
    // A shell ended by a signal fails WIFEXITED, so status keeps its -1.
    if (raw != -1 && WIFEXITED(raw)) {
        run.status = WEXITSTATUS(raw);
    }
    return run;
}
