// Keys and the HUD of the focus vessel, and the recording sketchpad the HUD draws on.
#include <cstring>

#include "host/src/vessels/VesselLife.h"
#include "host/src/world/World.h"

using namespace host::detail;

namespace oapi {

Sketchpad::Sketchpad(SURFHANDLE s) : surf(s) {}

Sketchpad::~Sketchpad() {}

DWORD Sketchpad::SetTextColor(DWORD /*col*/) {
    return 0;
}

bool Sketchpad::Text(int /*x*/, int /*y*/, const char* /*str*/, int /*len*/) {
    return true;
}

namespace {

// The headless font: fixed pitch, 8 pixels a character, 16 high.
const DWORD kCharWidth = 8;
const DWORD kCharHeight = 16;

}  // namespace

DWORD Sketchpad::GetCharSize() {
    return kCharHeight | (kCharWidth << 16);
}

DWORD Sketchpad::GetTextWidth(const char* str, int len) {
    if (str == nullptr) {
        return 0;
    }
    size_t n = len > 0 ? strnlen(str, static_cast<size_t>(len)) : std::strlen(str);
    return static_cast<DWORD>(n) * kCharWidth;
}

}  // namespace oapi

namespace {

class RecordingSketchpad : public oapi::Sketchpad {
public:
    RecordingSketchpad() : Sketchpad(nullptr) {}

    bool Text(int x, int y, const char* str, int len) override {
        if (str == nullptr || len < 0) {
            return false;
        }
        // Never reads past the text's end, whatever length the caller claims.
        texts.push_back({x, y, std::string(str, strnlen(str, static_cast<size_t>(len)))});
        return true;
    }

    std::vector<host::HudText> texts;
};

}  // namespace

namespace host {

bool PressKey(DWORD key, unsigned modifiers) {
    World& w = TheWorld();
    bool consumed = false;
    VesselRecord* v = w.focus;
    if (VESSEL2* v2 = AsVessel2(v)) {
        char kstate[256] = {};
        if (modifiers & MOD_SHIFT) {
            kstate[OAPI_KEY_LSHIFT] = '\x80';
        }
        if (modifiers & MOD_CTRL) {
            kstate[OAPI_KEY_LCONTROL] = '\x80';
        }
        if (modifiers & MOD_ALT) {
            kstate[OAPI_KEY_LALT] = '\x80';
        }
        if (modifiers & MOD_RSHIFT) {
            kstate[OAPI_KEY_RSHIFT] = '\x80';
        }
        if (modifiers & MOD_RCTRL) {
            kstate[OAPI_KEY_RCONTROL] = '\x80';
        }
        if (modifiers & MOD_RALT) {
            kstate[OAPI_KEY_RALT] = '\x80';
        }
        DWORD code = key & 0xFF;
        kstate[code] = '\x80';
        Guarded("clbkConsumeBufferedKey", v,
                [&] { consumed = v2->clbkConsumeBufferedKey(code, true, kstate) != 0; });
        // The module may have deleted itself or been handed the focus away; ask again.
        if (FindVessel(v) != nullptr && v->iface != nullptr) {
            kstate[code] = 0;
            Guarded("clbkConsumeBufferedKey", v,
                    [&] { v2->clbkConsumeBufferedKey(code, false, kstate); });
        }
    }
    FinishDeletions();
    return consumed;
}

HUDPAINTSPEC HudPaintSpec(int width, int height) {
    HUDPAINTSPEC hps;
    hps.W = width;
    hps.H = height;
    hps.CX = width / 2;
    hps.CY = height / 2;
    hps.Scale = height;
    hps.Markersize = height / 50;
    return hps;
}

std::vector<HudText> DrawHud(int width, int height, int mode) {
    World& w = TheWorld();
    RecordingSketchpad skp;
    VesselRecord* v = w.focus;
    if (VESSEL3* v3 = AsVessel3(v)) {
        HUDPAINTSPEC hps = HudPaintSpec(width, height);
        Guarded("clbkDrawHUD", v, [&] { v3->clbkDrawHUD(mode, &hps, &skp); });
    }
    FinishDeletions();
    return skp.texts;
}

}  // namespace host
