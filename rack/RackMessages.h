// The rack's result messages and sounds: the message the HUD shows, the result tables of the four
// slot commands, the fuel messages and the seven sound identifiers.
#pragma once

#include <string>

#include "QernVessel.h"

namespace QERN {

enum RackSound {
    SOUND_NONE = 0,
    SOUND_DOORS_CLOSED = 1,
    SOUND_SLOT_EMPTY = 2,
    SOUND_SLOT_FULL = 3,
    SOUND_CARGO_DEPLOYED = 4,
    SOUND_DEPLOYMENT_FAILED = 5,
    SOUND_CARGO_LATCHED = 6,
    SOUND_NO_CARGO_IN_RANGE = 7,
};

// One row of a result table: the result, its message and its sound (SOUND_NONE: silent).
struct RackResultRow {
    int result;
    const char* message;
    RackSound sound;
};

// The row of a command's result; null for a result without a row.
const RackResultRow* FindResultRow(QERN::AddResult result);
const RackResultRow* FindResultRow(QERN::GrappleResult result);
const RackResultRow* FindResultRow(QERN::ReleaseResult result);
const RackResultRow* FindResultRow(QERN::DeleteResult result);

extern const char RACK_VERSION_FORMAT[];   // "QERN version: %s"
extern const char RACK_VERSION_UNBOUND[];  // the version line without a bound cargo API
extern const char RACK_DRAIN_NOT_ATTACHED[];
extern const char RACK_DRAIN_FAILED[];
extern const char RACK_DRAINED_FORMAT[];  // %g: the kilograms drained

// The message the HUD shows: a fixed text, or a copy that the message owns.
class RackMessage {
public:
    RackMessage() = default;
    RackMessage(const RackMessage&) = delete;
    RackMessage& operator=(const RackMessage&) = delete;

    // `text` must live as long as the message: one of the rack's fixed texts.
    void ShowFixed(const char* text) {
        shown = text;
        owned.clear();
    }
    void ShowCopy(const char* text) {
        owned.assign(text);
        shown = owned.c_str();
    }
    const char* Text() const { return shown; }

private:
    const char* shown = "";
    std::string owned;
};

}  // namespace QERN
