// save FILE: writes the simulation as a scenario, FILE named as the run's scenario is.
#include "host/Control.h"
#include "script/CommandTable.h"

namespace sim {

void RunSave(CommandContext&, const ScriptLine& line) {
    RequireArgs(line, 1, 1);
    if (!host::SaveScenario(line.args[0])) {
        throw CommandError("cannot write the scenario \"" + host::ScenarioPath(line.args[0]) +
                           "\"");
    }
}

}  // namespace sim
