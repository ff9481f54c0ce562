/*
 * Builds a shell command line for qern-sim, runs it and returns the exit status with both output
 * streams. SimCommand makes the common part, RunSim or RunSimWithInput adds the script or the
 * input, and RunCommand adds the output files and waits for the end. Those files have fixed names,
 * so runs at the same time need folders of their own.
 */
#include "tests/support/RunSim.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/FileText.h"
#include "tests/support/ShellQuote.h"

namespace {

// Runs `command` in a POSIX shell, its standard output and error sent to files in `workDir`.
SimRun RunCommand(const std::string& workDir, std::string command) {
    const std::string outFile = workDir + "/sim.out";
    const std::string errFile = workDir + "/sim.err";
    // The redirections take effect after the command's cd, so workDir must be absolute for these
    // names to reach the files read below.
    command += " > " + ShellQuote(outFile) + " 2> " + ShellQuote(errFile);
    SimRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status that has to be unpacked; if the shell did not start or was
    // ended by a signal, status stays -1.
    if (raw != -1 && WIFEXITED(raw)) {
        run.status = WEXITSTATUS(raw);
    }
    run.out = ReadFileText(outFile);
    run.err = ReadFileText(errFile);
    return run;
}

std::string SimCommand(const std::string& workDir, const std::vector<std::string>& args) {
    std::string command =
        "cd " + ShellQuote(workDir) + " && " + ShellQuote(QERN_BIN_DIR "/qern-sim");
    for (const std::string& arg : args) {
        command += " " + ShellQuote(arg);
    }
    return command;
}

}  // namespace

std::vector<std::string> SimRun::OutLines() const {
    return SplitLines(out);
}

std::vector<std::string> SimRun::Lines(const std::string& kind) const {
    std::vector<std::string> lines;
    for (const std::string& line : OutLines()) {
        // The blank is part of the comparison, so kind "log" does not match a line beginning with
        // "logs".
        if (line.compare(0, kind.size() + 1, kind + " ") == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

SimRun RunSim(const std::string& workDir, const std::vector<std::string>& args,
              const std::string& script, const std::string& scriptFile) {
    std::string command = SimCommand(workDir, args);
    if (!scriptFile.empty()) {
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the simulator starts.
        std::ofstream(workDir + "/" + scriptFile) << script;
        command += " " + ShellQuote(scriptFile);
    }
    return RunCommand(workDir, command);
}

SimRun RunSimWithInput(const std::string& workDir, const std::vector<std::string>& args,
                       const std::string& input) {
    return RunCommand(workDir, SimCommand(workDir, args) + " < " + ShellQuote(input));
}
