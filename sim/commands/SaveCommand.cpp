// save FILE: writes the simulation as a scenario, FILE named as the run's scenario is: a scenario
// of the tree ("QERN/DemoSaved"), or a file (a path ending in ".scn", or absolute), a relative one
// taken from the folder the runner was started in.
#include "host/Control.h"
#include "sim/script/CommandOptions.h"
#include "sim/script/CommandTable.h"

namespace sim {

void RunSave(CommandContext& context, const ScriptLine& line) {
    RequireArgs(line, 1, 1);
    const std::string path = ScenarioFileToWrite(context.options, line.args[0]);
    std::string why;
    if (!host::SaveScenario(path, &why)) {
        throw CommandError("cannot write the scenario \"" + path + "\": " + why);
    }
}

}  // namespace sim
