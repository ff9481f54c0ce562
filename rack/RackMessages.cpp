// The result tables of the slot commands, the fixed messages, and the rack's sounds.
#include "rack/RackMessages.h"
#include "rack/PayloadRack.h"

namespace QERN {

// Turns the answers of the cargo commands into a text and a sound for the player. A key's action
// passes the API's result to the FindResultRow overload of its type, which searches that command's
// table; ShowResult hands the row to ShowMessage, which sets the message, restarts its timer and
// plays the sound. Sounds need LoadSounds to have run, which clbkPostCreation does; messages work
// earlier, since the constructor already shows the version while the sound object is still null.
const char RACK_VERSION_FORMAT[] = "QERN version: %s";
const char RACK_VERSION_UNBOUND[] = "QERN version: unknown (the cargo API is not loaded)";
const char RACK_DRAIN_NOT_ATTACHED[] = "Couldn't drain fuel: not attached to an XR-2 vessel.";
const char RACK_DRAIN_FAILED[] = "Couldn't drain fuel.";
// The argument must be a double. %g keeps six significant digits, so 1234.567 is shown as 1234.57.
const char RACK_DRAINED_FORMAT[] = "%g kilograms of fuel was drained";

namespace {

struct SoundFile {
    // The id the file is loaded under, and the one ShowMessage later plays it by.
    RackSound id;
    const char* file;  // relative to the working folder
};

const SoundFile kSoundFiles[] = {
    {SOUND_DOORS_CLOSED, "XRSound\\Default\\Bay Doors Are Closed.wav"},
    {SOUND_SLOT_EMPTY, "XRSound\\Default\\Slot is Empty.wav"},
    {SOUND_SLOT_FULL, "XRSound\\Default\\Slot Is Full.wav"},
    {SOUND_CARGO_DEPLOYED, "XRSound\\Default\\Cargo Deployed.wav"},
    {SOUND_DEPLOYMENT_FAILED, "XRSound\\Default\\Cargo Deployment Failed.wav"},
    {SOUND_CARGO_LATCHED, "XRSound\\Default\\Cargo Latched In Bay.wav"},
    {SOUND_NO_CARGO_IN_RANGE, "XRSound\\Default\\No Cargo in Grapple Range.wav"},
};

// Kind 1 of the kit, whatever name the kit gives it.
const XRSound::PlaybackType kPlayback = static_cast<XRSound::PlaybackType>(1);

// The results without a row: the single-cargo mass limits, which the rack never sets, and the
// invalid slots, which only an unbound API answers.
const RackResultRow kAddRows[] = {
    {QERN::ADD_SUCCESS, "The selected cargo was added successfully.", SOUND_CARGO_LATCHED},
    {QERN::ADD_INVALID_INDEX, "Couldn't add the selected cargo: the index is invalid.", SOUND_NONE},
    {QERN::ADD_MAX_TOTAL_MASS_EXCEEDED,
     "Couldn't add the selected cargo: the maximum total cargo mass will be exceeded.", SOUND_NONE},
    {QERN::ADD_SLOT_OCCUPIED, "Couldn't add the selected cargo: the selected slot is occupied.",
     SOUND_SLOT_FULL},
    {QERN::ADD_DOORS_CLOSED, "Couldn't add the selected cargo: the bay doors are closed.",
     SOUND_DOORS_CLOSED},
    {QERN::ADD_FAILED, "Couldn't add the selected cargo.", SOUND_NONE},
};

const RackResultRow kGrappleRows[] = {
    {QERN::GRAPPLE_SUCCESS, "The nearest cargo was grappled successfully.", SOUND_CARGO_LATCHED},
    {QERN::GRAPPLE_NOT_IN_RANGE, "Couldn't grapple cargo: no grappleable cargo in range.",
     SOUND_NO_CARGO_IN_RANGE},
    {QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED,
     "Couldn't grapple cargo: the maximum total cargo mass will be exceeded.", SOUND_NONE},
    {QERN::GRAPPLE_SLOT_OCCUPIED, "Couldn't grapple cargo: the selected slot is occupied.",
     SOUND_SLOT_FULL},
    {QERN::GRAPPLE_DOORS_CLOSED, "Couldn't grapple cargo: the bay doors are closed.",
     SOUND_DOORS_CLOSED},
    {QERN::GRAPPLE_FAILED, "Couldn't grapple cargo.", SOUND_NONE},
};

const RackResultRow kReleaseRows[] = {
    {QERN::RELEASE_SUCCESS, "The selected cargo was released successfully.", SOUND_CARGO_DEPLOYED},
    {QERN::RELEASE_NO_EMPTY_POSITION,
     "Couldn't release the selected cargo: no empty position nearby.", SOUND_NONE},
    {QERN::RELEASE_SLOT_EMPTY, "Couldn't release the selected cargo: the selected slot is empty.",
     SOUND_SLOT_EMPTY},
    {QERN::RELEASE_DOORS_CLOSED, "Couldn't release the selected cargo: the bay doors are closed.",
     SOUND_DOORS_CLOSED},
    {QERN::RELEASE_FAILED, "Couldn't release the selected cargo.", SOUND_DEPLOYMENT_FAILED},
};

// Realism mode closes the slot doors with the bay's, so a delete meets them as release does.
const RackResultRow kDeleteRows[] = {
    {QERN::DELETE_SUCCESS, "The selected cargo was deleted successfully.", SOUND_NONE},
    {QERN::DELETE_SLOT_EMPTY, "Couldn't delete the selected cargo: the selected slot is empty.",
     SOUND_SLOT_EMPTY},
    {QERN::DELETE_DOORS_CLOSED, "Couldn't delete the selected cargo: the bay doors are closed.",
     SOUND_DOORS_CLOSED},
    {QERN::DELETE_FAILED, "Couldn't delete the selected cargo.", SOUND_NONE},
};

// N is deduced from the table, so a new row needs no count kept in step. A row holds only its
// result's value, not the command it belongs to, so the caller must pick the right table. The
// first match wins.
template <size_t N>
const RackResultRow* FindRow(const RackResultRow (&rows)[N], int result) {
    for (const RackResultRow& row : rows) {
        if (row.result == result) {
            // Points into a constant table, so the caller may keep it and must not free it.
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

// The result's enum type selects the overload and with it the table, so results must not be turned
// into plain integers before the lookup.
const RackResultRow* FindResultRow(QERN::AddResult result) {
    return FindRow(kAddRows, result);
}

const RackResultRow* FindResultRow(QERN::GrappleResult result) {
    return FindRow(kGrappleRows, result);
}

const RackResultRow* FindResultRow(QERN::ReleaseResult result) {
    return FindRow(kReleaseRows, result);
}

const RackResultRow* FindResultRow(QERN::DeleteResult result) {
    return FindRow(kDeleteRows, result);
}

void PayloadRack::LoadSounds() {
    sound.reset(XRSound::CreateInstance(this));
    // Without a kit object the rack runs on silently: ShowMessage tests the pointer before it
    // plays anything.
    if (sound == nullptr) {
        return;
    }
    // The kit's answers are not needed: a sound that did not load plays as silence.
    for (const SoundFile& entry : kSoundFiles) {
        sound->LoadWav(entry.id, entry.file, kPlayback);
    }
}

void PayloadRack::ShowMessage(const char* text, RackSound soundId) {
    // Null keeps the message shown. It is ruled out before the buffer is compared with, so that
    // the optimiser never sees a path on which the copy could be handed a null.
    if (text != nullptr) {
        if (text == textBuffer) {
            message.ShowCopy(text);
        } else {
            message.ShowFixed(text);
        }
    }
    messageTimer = 0.0;
    if (soundId != SOUND_NONE && sound != nullptr) {
        sound->PlayWav(soundId);
    }
}

void PayloadRack::ShowResult(const RackResultRow* row) {
    if (row != nullptr) {
        ShowMessage(row->message, row->sound);
    } else {
        // The sound defaults to SOUND_NONE, so the old text returns without its sound.
        ShowMessage(nullptr);
    }
}

}  // namespace QERN
