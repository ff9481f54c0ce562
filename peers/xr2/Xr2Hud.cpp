/*
 * Writes the XR-2's state as rows of text down the HUD. DrawHud makes a new PageWriter on each
 * call, and every row or gap moves that writer's position down, so the order of the calls is the
 * layout. The vessel, the doors and the hold are read and not changed, and no position is kept
 * from one call to the next.
 */
#include "peers/xr2/Xr2Hud.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace xr2 {

namespace {

// The page scales with the HUD area: a sixth of the width in, a tenth of the height down, 54
// lines to the height (20 px on a 1080 px HUD).
const int kMarginParts = 6;
const int kTopParts = 10;
const int kLinesPerHeight = 54;
// Takes over on a HUD less than 648 px high: at 480 px the division gives 8, and rows 8 px apart
// would crowd each other.
const int kLeastLine = 12;  // [px]

const char* const kKeyHelp[] = {
    "Ctrl + B = Open or close the bay doors",
    "H = Hover hold on or off",
    "U and D = Hover hold climbs or sinks 0.5 m/s more",
    "[ and ] = SCRAM engines down and up",
    "Keypad + and - = Main and retro engines",
    "Keypad 0 and . = Hover engines",
    "Keypad / = Attitude rotation or translation",
};

class PageWriter {
public:
    // Whole-number divisions: a 1920 by 1080 area starts the text at x 320, y 108, with rows 20 px
    // apart.
    PageWriter(oapi::Sketchpad& sketchpad, const HUDPAINTSPEC& hps)
        : skp(sketchpad),
          x(hps.W / kMarginParts),
          y(hps.H / kTopParts),
          line(std::max(kLeastLine, hps.H / kLinesPerHeight)) {}

    void Line(const char* text) {
        skp.Text(x, y, text, static_cast<int>(std::strlen(text)));
        y += line;
    }

#if defined(__GNUC__)
    // The hidden object pointer counts as argument 1, so the format is the second and its values
    // start at the third.
    __attribute__((format(printf, 2, 3)))
#endif
    void
    Format(const char* format, ...) {
        // A longer row is cut to 127 characters and still ends in a null, which Line needs to
        // measure it.
        char text[128];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        Line(text);
    }

    void Gap() {
        y += line;
    }

private:
    oapi::Sketchpad& skp;
    int x;
    int y;
    int line;
};

// Rounds instead of truncating: 0.29 * 100 comes out just under 29 in binary, and a plain cast
// would show 28.
int Percent(double level) {
    return static_cast<int>(std::lround(level * 100));
}

void Doors(PageWriter& page, const BayDoors& doors) {
    switch (doors.State()) {
        case DOOR_OPEN:
            page.Line("Bay doors: Open");
            break;
        case DOOR_CLOSED:
            page.Line("Bay doors: Closed");
            break;
        case DOOR_OPENING:
            page.Format("Bay doors: Opening, %d%% open", Percent(doors.Position()));
            break;
        case DOOR_CLOSING:
            page.Format("Bay doors: Closing, %d%% open", Percent(doors.Position()));
            break;
    }
}

const char* AttitudeMode(int mode) {
    return mode == RCS_ROT ? "rotation" : mode == RCS_LIN ? "translation" : "off";
}

}  // namespace

void DrawHud(const VESSEL& vessel, const BayDoors& doors, const Engines& engines,
             const HoverHold& hold, const HUDPAINTSPEC& hps, oapi::Sketchpad& skp) {
    PageWriter page(skp, hps);
    page.Line("XR-2 Ravenstar");
    Doors(page, doors);
    page.Gap();
    // One index picks both the handle and the name, so the rows follow the tanks' own order.
    for (int tank = 0; tank < TANK_COUNT; ++tank) {
        PROPELLANT_HANDLE handle = engines.tanks[tank];
        page.Format("%s tank: %.0f of %.0f kg", TankName(tank), vessel.GetPropellantMass(handle),
                    vessel.GetPropellantMaxMass(handle));
    }
    page.Gap();
    page.Format("Main engines: %d%%", Percent(vessel.GetThrusterGroupLevel(THGROUP_MAIN)));
    page.Format("Retro engines: %d%%", Percent(vessel.GetThrusterGroupLevel(THGROUP_RETRO)));
    page.Format("Hover engines: %d%%", Percent(vessel.GetThrusterGroupLevel(THGROUP_HOVER)));
    page.Format("SCRAM engines: %d%%", Percent(vessel.GetThrusterGroupLevel(engines.scram)));
    page.Format("Attitude: %s", AttitudeMode(vessel.GetAttitudeMode()));
    if (hold.On()) {
        // The plus flag shows the direction: 0.5 reads +0.5, a sink reads -0.5 and a wanted speed
        // of 0 reads +0.0.
        page.Format("Hover hold: %+.1f m/s", hold.WantedSpeed());
    } else {
        page.Line("Hover hold: off");
    }
    page.Gap();
    for (const char* help : kKeyHelp) {
        page.Line(help);
    }
}

}  // namespace xr2
