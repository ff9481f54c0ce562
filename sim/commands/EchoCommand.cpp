// echo TEXT: prints TEXT, to mark places in a script's output.
#include "sim/script/CommandTable.h"
#include "sim/script/Printable.h"

namespace sim {

void RunEcho(CommandContext& context, const ScriptLine& line) {
    context.out << "echo" << (line.text.empty() ? "" : " ") << Printable(line.text) << '\n';
}

}  // namespace sim
