// hud [--png FILE]: draws the focus vessel's HUD and prints every text drawn, in order, or
// writes the HUD as the pilot sees it to the picture FILE.
#include "host/Control.h"
#include "sim/pictures/HudPicture.h"
#include "sim/pictures/PictureOutput.h"
#include "sim/script/CommandOptions.h"
#include "sim/script/CommandTable.h"

namespace sim {

void RunHud(CommandContext& context, const ScriptLine& line) {
    const auto options = ParseCommandOptions(line, {"--png"});
    if (host::Focus() == nullptr) {
        throw CommandError("no focus vessel to draw the HUD of");
    }
    const int width = context.options.hudWidth;
    const int height = context.options.hudHeight;
    const std::vector<host::HudText> texts = host::DrawHud(width, height);
    if (options.empty()) {
        for (const host::HudText& text : texts) {
            context.out << "hud " << text.x << ' ' << text.y << ' ' << text.text << '\n';
        }
        return;
    }
    const std::unique_ptr<Font> font = LoadPictureFont(kHudFontPixels);
    SavePicture(context.options, options.at("--png"), DrawHudPicture(texts, width, height, *font));
}

}  // namespace sim
