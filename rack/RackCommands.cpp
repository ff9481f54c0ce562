// The key handler: S, F and Shift+S cycle the selections, Shift+A, G, R, D and F run the cargo
// commands on the selected slot and leave their result message shown for a fresh five seconds.
#include "PayloadRack.h"

int PayloadRack::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    if (!down) {
        return 0;
    }
    // Before every key going down, handled or not: the bay doors may have moved since the last.
    if (realismMode) {
        SyncBayDoors();
    }
    const bool shift = KEYDOWN(kstate, OAPI_KEY_LSHIFT) || KEYDOWN(kstate, OAPI_KEY_RSHIFT);
    if (shift) {
        if (key == OAPI_KEY_S) {
            const int next = selectedCargo + 1;
            selectedCargo = next < api->GetAvailableCargoCount() ? next : 0;
            return 1;
        }
        if (RunCommand(key)) {
            messageTimer = 0.0;
            return 1;
        }
    }
    switch (key) {
        case OAPI_KEY_S:
            selectedSlot = (selectedSlot + 1) % RACK_SLOT_COUNT;
            return 1;
        case OAPI_KEY_F:
            selectedTank = (selectedTank + 1) % RACK_TANK_COUNT;
            return 1;
        default:
            return 0;
    }
}

bool PayloadRack::RunCommand(DWORD key) {
    switch (key) {
        case OAPI_KEY_A:
            ShowResult(FindResultRow(api->AddCargo(selectedCargo, selectedSlot)));
            return true;
        case OAPI_KEY_G:
            ShowResult(FindResultRow(api->GrappleCargo(selectedSlot)));
            return true;
        case OAPI_KEY_R:
            ShowResult(FindResultRow(api->ReleaseCargo(selectedSlot)));
            return true;
        case OAPI_KEY_D:
            ShowResult(FindResultRow(api->DeleteCargo(selectedSlot)));
            return true;
        case OAPI_KEY_F:
            DrainFuel();
            return true;
        default:
            return false;
    }
}
