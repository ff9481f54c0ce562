// The XR-2 stand-in: a spaceplane with three propellant tanks feeding its main, retro, hover and
// SCRAM engines and its attitude jets, a payload bay point for a rack, bay doors that Ctrl+B
// swings open or shut, landing gear and a HUD page of its own. Its module exports the flag
// "XRVesselCtrlFlag" that marks vessels offering the XR control interface.
#define ORBITER_MODULE
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Orbitersdk.h"
#include "peers/xr2/BayDoors.h"
#include "peers/xr2/HoverHold.h"
#include "peers/xr2/Xr2Control.h"
#include "peers/xr2/Xr2Engines.h"
#include "peers/xr2/Xr2Hud.h"

namespace {

const int kControlVersion = 1;
const double kSize = 12.0;        // mean radius [m]
const double kEmptyMass = 13000;  // [kg]
// Moments of inertia per unit mass of a long, flat airframe: pitch and yaw about the wings and
// the fin, little about the fuselage's axis.
const VECTOR3 kPmi = {{14.0, 17.0, 6.0}};              // [m^2]
const VECTOR3 kCrossSections = {{44.0, 140.0, 20.0}};  // [m^2]
const VECTOR3 kRotDrag = {{0.1, 0.1, 0.05}};
// The bay's floor, where a rack's point sits; its first child-side point.
const VECTOR3 kBayPosition = {{0.0, 0.4, -1.5}};
const char kBayId[] = "XR2BAY";
// Nose wheel and the two main wheels (left, then right), and how they meet the ground: sprung
// for the XR-2's weight, rolling freely forward and gripping sideways.
const VECTOR3 kGearPositions[] = {{{0.0, -2.6, 7.5}}, {{-3.6, -2.6, -2.0}}, {{3.6, -2.6, -2.0}}};
const double kGearStiffness = 1e6;
const double kGearDamping = 1e5;
const double kGearMu = 1.6;
const double kGearMuLng = 0.1;
// The hull where it would touch when the gear does not hold it: the nose, the wing tips and the
// tail, stiff and scraping.
const VECTOR3 kHullPositions[] = {
    {{0.0, -0.6, 9.6}}, {{-7.2, -0.8, -4.0}}, {{7.2, -0.8, -4.0}}, {{0.0, 3.2, -8.0}}};
const double kHullStiffness = 2e7;
const double kHullDamping = 1e6;
const double kHullMu = 3.0;
const int kGearCount = sizeof kGearPositions / sizeof kGearPositions[0];
const int kHullCount = sizeof kHullPositions / sizeof kHullPositions[0];
// The SCRAM engines' keys step their level by a tenth.
const double kScramStep = 0.1;
const char kDoorsItem[] = "PAYLOAD_BAY_DOORS";

class XR2Ravenstar final : public xr2::Xr2Control {
public:
    XR2Ravenstar(OBJHANDLE hVessel, int fmodel) : Xr2Control(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE) override {
        SetSize(kSize);
        SetEmptyMass(kEmptyMass);
        SetPMI(kPmi);
        SetCrossSections(kCrossSections);
        SetRotDrag(kRotDrag);
        // The tanks first: their indices are the ones a rack drains into.
        engines = xr2::CreateEngines(*this);
        CreateAttachment(false, kBayPosition, _V(0, 1, 0), _V(0, 0, 1), kBayId);
        TOUCHDOWNVTX points[kGearCount + kHullCount];
        for (int i = 0; i < kGearCount; ++i) {
            points[i] =
                TOUCHDOWNVTX{kGearPositions[i], kGearStiffness, kGearDamping, kGearMu, kGearMuLng};
        }
        for (int i = 0; i < kHullCount; ++i) {
            points[kGearCount + i] =
                TOUCHDOWNVTX{kHullPositions[i], kHullStiffness, kHullDamping, kHullMu, kHullMu};
        }
        SetTouchdownPoints(points, kGearCount + kHullCount);
    }

    void clbkLoadStateEx(FILEHANDLE scn, void* status) override {
        const size_t itemLength = std::strlen(kDoorsItem);
        char* line = nullptr;
        while (oapiReadScenario_nextline(scn, line)) {
            if (strncasecmp(line, kDoorsItem, itemLength) == 0 &&
                (line[itemLength] == ' ' || line[itemLength] == '\t')) {
                ReadDoors(line + itemLength);
            } else {
                ParseScenarioLineEx(line, status);
            }
        }
    }

    void clbkSaveState(FILEHANDLE scn) override {
        VESSEL4::clbkSaveState(scn);
        // A swing is saved as where it was headed.
        std::string item(kDoorsItem);
        std::string value(doors.HeadedOpen() ? "OPEN" : "CLOSED");
        oapiWriteScenario_string(scn, item.data(), value.data());
    }

    void clbkPreStep(double, double simdt, double) override {
        doors.Advance(simdt);
        hoverHold.Update(*this, simdt);
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        const bool ctrl = KEYDOWN(kstate, OAPI_KEY_LCONTROL) || KEYDOWN(kstate, OAPI_KEY_RCONTROL);
        const bool shift = KEYDOWN(kstate, OAPI_KEY_LSHIFT) || KEYDOWN(kstate, OAPI_KEY_RSHIFT);
        const bool alt = KEYDOWN(kstate, OAPI_KEY_LALT) || KEYDOWN(kstate, OAPI_KEY_RALT);
        if (!down) {
            return 0;
        }
        if (ctrl && key == OAPI_KEY_B) {
            doors.Toggle();
            return 1;
        }
        if (ctrl || shift || alt) {
            return 0;
        }
        switch (key) {
            case OAPI_KEY_LBRACKET:
            case OAPI_KEY_RBRACKET: {
                const double step = key == OAPI_KEY_RBRACKET ? kScramStep : -kScramStep;
                const double level = GetThrusterGroupLevel(engines.scram) + step;
                SetThrusterGroupLevel(engines.scram, std::clamp(level, 0.0, 1.0));
                return 1;
            }
            case OAPI_KEY_H:
                hoverHold.Toggle();
                return 1;
            case OAPI_KEY_U:
            case OAPI_KEY_D:
                if (!hoverHold.On()) {
                    return 0;
                }
                hoverHold.Adjust(key == OAPI_KEY_U ? 1 : -1);
                return 1;
            default:
                return 0;
        }
    }

    bool clbkDrawHUD(int, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
        if (hps != nullptr && skp != nullptr) {
            xr2::DrawHud(*this, doors, engines, hoverHold, *hps, *skp);
        }
        return true;
    }

    int GetControlVersion() const override { return kControlVersion; }

    bool CommandDoor(int door, bool open) override {
        if (door != xr2::DOOR_PAYLOAD_BAY) {
            return false;
        }
        doors.Command(open);
        return true;
    }

    double GetDoorSwingSeconds(int door) const override {
        return door == xr2::DOOR_PAYLOAD_BAY ? xr2::BayDoors::kSwingSeconds : 0.0;
    }

    const char* GetTankName(int tank) const override { return xr2::TankName(tank); }

    int GetDoorState(int door, double* position) const override {
        if (door != xr2::DOOR_PAYLOAD_BAY) {
            return -1;
        }
        if (position != nullptr) {
            *position = doors.Position();
        }
        return doors.State();
    }

private:
    // "OPEN" or "CLOSED" in any case, after blanks; any other value leaves the doors as they are.
    void ReadDoors(const char* value) {
        value += std::strspn(value, " \t");
        if (strcasecmp(value, "OPEN") == 0) {
            doors.Set(true);
        } else if (strcasecmp(value, "CLOSED") == 0) {
            doors.Set(false);
        }
    }

    xr2::BayDoors doors;
    xr2::Engines engines;
    xr2::HoverHold hoverHold;
};

}  // namespace

// A data export; the block form, as DLLCLBK alone would make it an extern declaration.
extern "C" {
OAPIFUNC bool XRVesselCtrlFlag = true;
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new XR2Ravenstar(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<XR2Ravenstar*>(vessel);
}
