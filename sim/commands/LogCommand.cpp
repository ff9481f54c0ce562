// log: prints the host log lines written since the last `log`.
#include "host/Control.h"
#include "sim/script/CommandTable.h"

namespace sim {

void RunLog(CommandContext& context, const ScriptLine& line) {
    RequireArgs(line, 0, 0);
    for (const std::string& entry : host::TakeLog()) {
        context.out << "log " << entry << '\n';
    }
}

}  // namespace sim
