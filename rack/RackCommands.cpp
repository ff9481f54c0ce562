// The rack's keys: S, F and Shift+S cycle the selections, Shift+A, G, R, D and F run the cargo
// commands on the selected slot and show their result as the message.
#include "rack/PayloadRack.h"

namespace QERN {

const PayloadRack::Key PayloadRack::kKeys[] = {
    {OAPI_KEY_S, false, "S = Select a slot to use", &PayloadRack::NextSlot},
    {OAPI_KEY_S, true, "Shift + S = Select a cargo to add", &PayloadRack::NextCargo},
    {OAPI_KEY_F, false, "F = Select a tank to drain fuel to", &PayloadRack::NextTank},
    {OAPI_KEY_A, true, "Shift + A = Add the selected cargo", &PayloadRack::AddSelectedCargo},
    {OAPI_KEY_G, true, "Shift + G = Grapple the nearest cargo", &PayloadRack::GrappleNearestCargo},
    {OAPI_KEY_R, true, "Shift + R = Release the grappled cargo",
     &PayloadRack::ReleaseSelectedCargo},
    {OAPI_KEY_F, true, "Shift + F = Drain the nearest fuel resource", &PayloadRack::DrainFuel},
    {OAPI_KEY_D, true, "Shift + D = Delete the grappled cargo", &PayloadRack::DeleteSelectedCargo},
};
const int PayloadRack::kKeyCount = sizeof kKeys / sizeof kKeys[0];

int PayloadRack::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    if (!down) {
        return 0;
    }
    // Before every key going down, handled or not: the bay doors may have moved since the last.
    if (realismMode) {
        SyncBayDoors();
    }
    const bool shift = KEYDOWN(kstate, OAPI_KEY_LSHIFT) || KEYDOWN(kstate, OAPI_KEY_RSHIFT);
    for (const Key& entry : kKeys) {
        if (entry.code == key && entry.shift == shift) {
            (this->*entry.action)();
            return 1;
        }
    }
    return 0;
}

void PayloadRack::NextSlot() {
    selectedSlot = (selectedSlot + 1) % RACK_SLOT_COUNT;
}

void PayloadRack::NextCargo() {
    const int next = selectedCargo + 1;
    selectedCargo = next < api->GetAvailableCargoCount() ? next : 0;
}

void PayloadRack::NextTank() {
    selectedTank = (selectedTank + 1) % RACK_TANK_COUNT;
}

void PayloadRack::AddSelectedCargo() {
    ShowResult(FindResultRow(api->AddCargo(selectedCargo, selectedSlot)));
}

void PayloadRack::GrappleNearestCargo() {
    ShowResult(FindResultRow(api->GrappleCargo(selectedSlot)));
}

void PayloadRack::ReleaseSelectedCargo() {
    ShowResult(FindResultRow(api->ReleaseCargo(selectedSlot)));
}

void PayloadRack::DeleteSelectedCargo() {
    ShowResult(FindResultRow(api->DeleteCargo(selectedSlot)));
}

}  // namespace QERN
