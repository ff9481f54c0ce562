// One run of the runner: opens the tree, loads the scenario and runs the script's commands.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "sim/script/CommandLine.h"

namespace sim {

// Exit statuses of a run.
enum ExitStatus { EXIT_OK = 0, EXIT_FAILED = 1, EXIT_BAD_INPUT = 2 };

// Opens the tree `options.root` and loads the scenario of `options`. EXIT_BAD_INPUT with a
// message on `err` for a missing tree or scenario (the simulation is then reset).
int StartSimulation(const Options& options, std::ostream& err);

// Runs SCRIPT (already opened; `scriptName` names it in messages) on the scenario of `options`
// in the tree `options.root`. Output goes to `out`, messages to `err`. The simulation is reset
// at the end. EXIT_BAD_INPUT for a missing tree or scenario or a bad script line, EXIT_FAILED
// when the simulation throws.
int RunSession(const Options& options, std::istream& script, const std::string& scriptName,
               std::ostream& out, std::ostream& err);

// Runs the commands of `script` on the simulation as it stands; the part of RunSession after
// loading. Same statuses.
int RunScript(const Options& options, std::istream& script, const std::string& scriptName,
              std::ostream& out, std::ostream& err);

}  // namespace sim
