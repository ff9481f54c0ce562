// focus NAME: gives the input focus to the vessel NAME.
#include "host/Control.h"
#include "sim/script/CommandTable.h"

namespace sim {

void RunFocus(CommandContext&, const ScriptLine& line) {
    // A vessel name may hold blanks: the whole rest of the line is the name.
    if (line.text.empty()) {
        RequireArgs(line, 1, 1);
    }
    if (!host::SetFocus(line.text)) {
        throw CommandError("no vessel \"" + line.text + "\" to focus");
    }
}

}  // namespace sim
