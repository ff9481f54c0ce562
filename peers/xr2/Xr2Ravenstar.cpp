// The XR-2 stand-in: a spacecraft with three propellant tanks, a payload bay point for a rack and
// bay doors that Ctrl+B swings open or shut. Its module exports the flag "XRVesselCtrlFlag" that
// marks vessels offering the XR control interface.
#define ORBITER_MODULE
#include <strings.h>

#include <cstring>
#include <string>

#include "BayDoors.h"
#include "Orbitersdk.h"
#include "Xr2Control.h"

namespace {

const int kControlVersion = 1;
const char* const kTankNames[xr2::TANK_COUNT] = {"Main", "RCS", "SCRAM"};
const double kTankMaxMass[xr2::TANK_COUNT] = {10400.0, 600.0, 4200.0};  // kg
// The bay's floor, where a rack's point sits; its first child-side point.
const VECTOR3 kBayPosition = {{0.0, 0.4, -1.5}};
const char kBayId[] = "XR2BAY";
// Nose wheel and the two main wheels, and how they meet the ground.
const int kGearCount = 3;
const VECTOR3 kGearPositions[kGearCount] = {
    {{0.0, -2.6, 7.5}}, {{-3.6, -2.6, -2.0}}, {{3.6, -2.6, -2.0}}};
const double kGearStiffness = 1e6;
const double kGearDamping = 1e5;
const double kGearMu = 1.6;
const double kGearMuLng = 0.1;
const char kDoorsItem[] = "PAYLOAD_BAY_DOORS";

class XR2Ravenstar final : public xr2::Xr2Control {
public:
    XR2Ravenstar(OBJHANDLE hVessel, int fmodel) : Xr2Control(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE) override {
        for (double maxMass : kTankMaxMass) {
            CreatePropellantResource(maxMass);
        }
        CreateAttachment(false, kBayPosition, _V(0, 1, 0), _V(0, 0, 1), kBayId);
        TOUCHDOWNVTX gear[kGearCount];
        for (int i = 0; i < kGearCount; ++i) {
            gear[i] =
                TOUCHDOWNVTX{kGearPositions[i], kGearStiffness, kGearDamping, kGearMu, kGearMuLng};
        }
        SetTouchdownPoints(gear, kGearCount);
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

    void clbkPreStep(double, double simdt, double) override { doors.Advance(simdt); }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        const bool ctrl = KEYDOWN(kstate, OAPI_KEY_LCONTROL) || KEYDOWN(kstate, OAPI_KEY_RCONTROL);
        if (!down || !ctrl || key != OAPI_KEY_B) {
            return 0;
        }
        doors.Toggle();
        return 1;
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

    const char* GetTankName(int tank) const override {
        return tank >= 0 && tank < xr2::TANK_COUNT ? kTankNames[tank] : nullptr;
    }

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
