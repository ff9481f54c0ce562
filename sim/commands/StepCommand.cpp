// step [N] [DT]: N frames (default 1) of DT seconds (default: the run's step length).
#include "host/Control.h"
#include "sim/script/CommandTable.h"
#include "sim/script/Numbers.h"

namespace sim {

void RunStep(CommandContext& context, const ScriptLine& line) {
    RequireArgs(line, 0, 2);
    long count = 1;
    if (!line.args.empty() && (!ParseInteger(line.args[0], count) || count < 1)) {
        throw CommandError("step count must be a whole number of at least 1, not " +
                           QuotedInteger(line.args[0]));
    }
    double dt = context.options.dt;
    if (line.args.size() == 2 && !ParsePositiveReal(line.args[1], dt)) {
        throw CommandError("step length must be a number of seconds above 0, not " +
                           QuotedReal(line.args[1]));
    }
    for (long i = 0; i < count; ++i) {
        host::Step(dt);
    }
}

}  // namespace sim
