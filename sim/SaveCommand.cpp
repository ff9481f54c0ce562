// save FILE: writes the simulation as a scenario, FILE named as the run's scenario is.
#include "CommandTable.h"
#include "host/Control.h"

namespace sim {

void RunSave(CommandContext&, const ScriptLine& line) {
    RequireArgs(line, 1, 1);
    if (!host::SaveScenario(line.args[0])) {
        throw CommandError("cannot write the scenario \"" + host::ScenarioPath(line.args[0]) +
                           "\"");
    }
}

}  // namespace sim
