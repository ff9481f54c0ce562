// The payload rack: a six-slot cargo rack vessel that rides in an XR-2's payload bay or stands on
// the ground, driven from the keyboard through the vessel cargo API, with a HUD page and sounds.
#pragma once

#include <memory>

#include "Orbitersdk.h"
#include "QernVessel.h"
#include "XRSound.h"
#include "rack/RackMessages.h"
#include "rack/RackText.h"
#include "rack/Xr2DoorQuery.h"

namespace QERN {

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
    // One of the rack's keys: the key, with or without Shift, its line of help on the HUD page and
    // what it does.
    struct Key {
        DWORD code;
        bool shift;
        const char* help;
        void (PayloadRack::*action)();
    };
    // The keys, in the order of their help lines (RackCommands.cpp).
    static const Key kKeys[];
    static const int kKeyCount;

    // What the keys do (RackCommands.cpp). The cargo commands and the drain each show their
    // result as the message.
    void NextSlot();
    void NextCargo();
    void NextTank();
    void AddSelectedCargo();
    void GrappleNearestCargo();
    void ReleaseSelectedCargo();
    void DeleteSelectedCargo();

    // Messages and sounds (RackMessages.cpp).
    void LoadSounds();
    // Shows a message for a fresh five seconds and plays `soundId`: one of the rack's fixed texts;
    // the scratch text, which is copied since the next line formatted overwrites it; or null,
    // which shows the last message again.
    void ShowMessage(const char* text, RackSound soundId = SOUND_NONE);
    // ShowMessage of a result's row; a result without a row shows the last message again.
    void ShowResult(const RackResultRow* row);

    // The XR-2 link (RackXr2Link.cpp).
    // The vessel the rack hangs from, null when none (also without a parent-side point).
    OBJHANDLE ParentVessel() const;
    // Links to `parent` when it is an XR-2, unlinks otherwise; a standing link costs a compare.
    void UpdateXr2Link(OBJHANDLE parent);
    // The linked XR-2 after checking the link against the rack's present parent; null when none.
    Xr2DoorQuery* CurrentXr2();
    void SyncBayDoors();
    void DrainFuel();

    // Step logic (RackStep.cpp).
    void SettleOnGround();

    std::unique_ptr<QERN::Vessel> api;
    std::unique_ptr<XRSound> sound;
    ATTACHMENTHANDLE parentAttachment;
    Xr2DoorQuery* xr2;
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

}  // namespace QERN
