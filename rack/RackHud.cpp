// The HUD page: the selections, the key help, the last message while it is fresh, a summary of
// the six slots and the details of the selected slot's cargo.
#include <cstring>

#include "rack/PayloadRack.h"
#include "rack/RackText.h"

namespace QERN {

namespace {

const double kWideRatio = 0.7284;      // a HUD area with H / W below this is wide
const double kLineScale = 0.00130208;  // about 1 / 768: the first line scales with the height
const int kLine = 20;                  // from one line to the next [px]
const int kGap = 36;                   // from one block to the next [px]

// Offsets from the first line.
const int kHelpTop = 76;
const int kMessageTop = 252;
const int kCargoTop = kMessageTop + kGap;  // the cargo section moves up without a message

// Offsets from the cargo section's top.
const int kDetailsTop = 76;

const char* const kTankNames[RACK_TANK_COUNT] = {"Main", "RCS", "SCRAM"};

// Shown for the selected cargo when the catalogue has no name for it.
const char kNoCargoName[] = "(none)";

int LeftMargin(int width, int height) {
    if (width <= 0) {
        return 0;
    }
    return static_cast<double>(height) / width < kWideRatio ? (16 * width / 1024 + 1) * 10 : 0;
}

// The difference of the two products, truncated, as the page has always been placed; rounding
// can make it differ from scale * 80 where that lands on a whole pixel.
int FirstLine(int height) {
    const double scale = height * kLineScale;
    return static_cast<int>(scale * 168 - scale * 88);
}

// Draws lines at the page's margin, formatted ones through the rack's scratch text.
class HudWriter {
public:
    HudWriter(oapi::Sketchpad* sketchpad, int margin, RackText& scratch)
        : skp(sketchpad), x(margin), buffer(scratch) {}

    void Text(int y, const char* text) {
        skp->Text(x, y, text, static_cast<int>(std::strlen(text)));
    }

#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    void
    Format(int y, const char* format, ...) {
        va_list args;
        va_start(args, format);
        const int length = FormatTextV(buffer, format, args);
        va_end(args);
        skp->Text(x, y, buffer, length);
    }

private:
    oapi::Sketchpad* skp;
    int x;
    RackText& buffer;
};

const char* YesNo(bool value) {
    return value ? "Yes" : "No";
}

void DrawUnpacking(HudWriter& hud, const QERN::CargoInfo& info, int u) {
    switch (info.unpackingType) {
        case QERN::QERN_RESOURCE:
            hud.Text(u, "Unpacking type: QERN Resource");
            break;
        case QERN::QERN_MODULE:
            hud.Text(u, "Unpacking type: QERN Module");
            hud.Format(u + kLine, "Breathable: %s", YesNo(info.breathable));
            break;
        case QERN::ORBITER_VESSEL:
            hud.Text(u, "Unpacking type: Orbiter vessel");
            hud.Format(u + kLine, "Spawn module: %s", TextOrEmpty(info.spawnModule));
            switch (info.unpackingMode) {
                case QERN::LANDING:
                    hud.Text(u + 2 * kLine, "Unpacking mode: Landing");
                    break;
                case QERN::DELAYING:
                    hud.Text(u + 2 * kLine, "Unpacking mode: Delaying");
                    hud.Format(u + 3 * kLine, "Unpacking delay: %is", info.unpackingDelay);
                    break;
                case QERN::MANUAL:
                    hud.Text(u + 2 * kLine, "Unpacking mode: Manual");
                    break;
                default:
                    break;
            }
            break;
        case QERN::PLUGIN_FREIGHT:
            hud.Text(u, "Unpacking type: Custom cargo");
            hud.Format(u + kLine, "Breathable: %s", YesNo(info.breathable));
            break;
        default:
            break;
    }
}

const char* TypeLabel(QERN::CargoType type) {
    switch (type) {
        case QERN::STATIC:
            return "Type: Static";
        case QERN::RESOURCE:
            return "Type: Resource";
        case QERN::PACKABLE_UNPACKABLE:
            return "Type: Packable and unpackable";
        case QERN::UNPACKABLE_ONLY:
            return "Type: Unpackable only";
        default:
            return nullptr;
    }
}

// The selected slot's cargo below the section's top h.
void DrawCargoDetails(HudWriter& hud, const QERN::CargoInfo& info, int h) {
    int y = h + kDetailsTop;
    hud.Text(y, "Selected slot cargo information");
    y += kLine;
    if (const char* label = TypeLabel(info.type)) {
        hud.Text(y, label);
    }
    hud.Format(y + kLine, "Name: %s", TextOrEmpty(info.name));
    hud.Format(y + 2 * kLine, "Mass: %gkg", info.mass);
    y += 3 * kLine;
    switch (info.type) {
        case QERN::RESOURCE:
            hud.Format(y, "Resource: %s", TextOrEmpty(info.resource));
            hud.Format(y + kLine, "Resource mass: %gkg", info.resourceMass);
            break;
        case QERN::PACKABLE_UNPACKABLE:
            DrawUnpacking(hud, info, y);
            break;
        case QERN::UNPACKABLE_ONLY:
            hud.Format(y, "Unpacked spawn count: %d cargo(es)", info.spawnCount);
            DrawUnpacking(hud, info, y + kLine);
            break;
        default:
            break;
    }
}

}  // namespace

bool PayloadRack::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    VESSEL4::clbkDrawHUD(mode, hps, skp);
    HudWriter hud(skp, LeftMargin(hps->W, hps->H), textBuffer);
    const int y0 = FirstLine(hps->H);

    hud.Format(y0, "Selected slot to use: %d", selectedSlot + 1);
    const char* cargoName = api->GetAvailableCargoName(selectedCargo);
    hud.Format(y0 + kLine, "Selected cargo to add: %s",
               cargoName != nullptr ? cargoName : kNoCargoName);
    hud.Format(y0 + 2 * kLine, "Selected tank to drain fuel to: %s", kTankNames[selectedTank]);
    int y = y0 + kHelpTop;
    for (int i = 0; i < kKeyCount; ++i) {
        hud.Text(y, kKeys[i].help);
        y += kLine;
    }

    int h = y0 + kMessageTop;
    if (messageTimer < RACK_MESSAGE_SECONDS) {
        hud.Text(h, message.Text());
        h = y0 + kCargoTop;
    }

    // Counted from the rack's own points, whatever the API's slot table holds.
    int count = 0;
    double mass = 0.0;
    for (ATTACHMENTHANDLE slot : slotAttachments) {
        OBJHANDLE cargo = slot != nullptr ? GetAttachmentStatus(slot) : nullptr;
        if (cargo != nullptr) {
            ++count;
            mass += oapiGetMass(cargo);
        }
    }
    hud.Text(h, "Cargoes information");
    hud.Format(h + kLine, "Cargoes count: %d/%d", count, RACK_SLOT_COUNT);
    hud.Format(h + 2 * kLine, "Total cargoes mass: %gkg", mass);

    QERN::CargoInfo info = api->GetCargoInfo(selectedSlot);
    if (info.valid) {
        DrawCargoDetails(hud, info, h);
    }
    QERN::FreeCargoInfoTexts(info);
    return true;
}

}  // namespace QERN
