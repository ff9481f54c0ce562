// The payload rack: a six-slot cargo rack vessel that rides in an XR-2's payload bay or stands on
// the ground, driven from the keyboard through the vessel cargo API, with a HUD page and sounds.
#pragma once

#include <memory>

#include "Orbitersdk.h"
#include "QernVessel.h"
#include "RackMessages.h"
#include "RackText.h"
#include "XRSound.h"
#include "Xr2Control.h"

const int RACK_SLOT_COUNT = 6;
const int RACK_TANK_COUNT = 3;  // the XR-2's tanks by index: main, RCS, SCRAM
const int RACK_TANK_SCRAM = 2;
const double RACK_MESSAGE_SECONDS = 5.0;  // how long a message is shown [s]

class PayloadRack final : public VESSEL4 {
public:
    PayloadRack(OBJHANDLE hVessel, int fmodel);
    ~PayloadRack();
    PayloadRack(const PayloadRack&) = delete;
    PayloadRack& operator=(const PayloadRack&) = delete;

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkPostCreation() override;
    void clbkPreStep(double simt, double simdt, double mjd) override;
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;
    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;

private:
    // Runs the Shift command of `key` and shows its result; false for a key without one
    // (RackCommands.cpp).
    bool RunCommand(DWORD key);

    // Sounds (RackMessages.cpp).
    void LoadSounds();
    // Shows a result's message and plays its sound; a result without a row changes nothing.
    void ShowResult(const RackResultRow* row);

    // The XR-2 link (RackXr2Link.cpp).
    // The vessel the rack hangs from, null when none (also without a parent-side point).
    OBJHANDLE ParentVessel() const;
    // Links to `parent` when it is an XR-2, unlinks otherwise; a standing link costs a compare.
    void UpdateXr2Link(OBJHANDLE parent);
    // The linked XR-2 after checking the link against the rack's present parent; null when none.
    Xr2Control* CurrentXr2();
    void SyncBayDoors();
    void DrainFuel();

    // Step logic (RackStep.cpp).
    void SettleOnGround();

    std::unique_ptr<QERN::Vessel> api;
    std::unique_ptr<XRSound> sound;
    ATTACHMENTHANDLE parentAttachment;
    Xr2Control* xr2;
    OBJHANDLE xr2Handle;  // the linked XR-2's vessel; compared, never dereferenced
    ATTACHMENTHANDLE slotAttachments[RACK_SLOT_COUNT];
    bool realismMode;
    int selectedCargo;
    int selectedSlot;
    int selectedTank;
    RackText textBuffer;  // scratch text for formatted HUD lines and messages
    RackMessage message;
    double messageTimer;
};
