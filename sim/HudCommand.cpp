// hud: draws the focus vessel's HUD and prints every text drawn, in order.
#include "CommandTable.h"
#include "host/Control.h"

namespace sim {

void RunHud(CommandContext& context, const ScriptLine& line) {
    RequireArgs(line, 0, 0);
    if (host::Focus() == nullptr) {
        throw CommandError("no focus vessel to draw the HUD of");
    }
    for (const host::HudText& text :
         host::DrawHud(context.options.hudWidth, context.options.hudHeight)) {
        context.out << "hud " << text.x << ' ' << text.y << ' ' << text.text << '\n';
    }
}

}  // namespace sim
