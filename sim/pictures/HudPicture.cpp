#include "sim/pictures/HudPicture.h"

namespace sim {

// Lines of a HUD page are commonly 20 pixels apart: a 15 pixel font keeps them apart.
const int kHudFontPixels = 15;
const Colour kHudTextColour = {0, 255, 0};
const Colour kHudBackground = {10, 16, 26};

Canvas DrawHudPicture(const std::vector<host::HudText>& texts, int width, int height,
                      const Font& font) {
    Canvas canvas(width, height, kHudBackground);
    for (const host::HudText& text : texts) {
        font.Draw(canvas, text.x, text.y, text.text, kHudTextColour);
    }
    return canvas;
}

}  // namespace sim
