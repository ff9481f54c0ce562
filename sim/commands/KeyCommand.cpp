// key [Shift+][Ctrl+][Alt+]K: presses K on the focus vessel and tells whether it was consumed.
#include "host/Control.h"
#include "sim/script/CommandTable.h"
#include "sim/script/KeyNames.h"

namespace sim {

void RunKey(CommandContext& context, const ScriptLine& line) {
    RequireArgs(line, 1, 1);
    KeyPress key;
    if (!ParseKey(line.args[0], key)) {
        throw CommandError("unknown key \"" + line.args[0] + "\"");
    }
    // Without a focus the host drops the key; a script pressing keys into nothing is wrong.
    if (host::Focus() == nullptr) {
        throw CommandError("no focus vessel to press " + line.args[0] + " on");
    }
    const bool consumed = host::PressKey(key.code, key.modifiers);
    context.out << "key " << line.args[0] << (consumed ? " consumed" : " ignored") << '\n';
}

}  // namespace sim
