// The fuzz target's own copy of a vessel cargo API's slot table, kept by the same rules from the
// calls the target makes, and what it says each slot operation must find.
#pragma once

#include <map>

#include "Orbitersdk.h"

namespace fuzz {

class SlotMirror {
public:
    explicit SlotMirror(VESSEL* carrierVessel) : carrier(carrierVessel) {}

    // What SetSlotAttachment on a bound API must answer, and the table change it makes.
    bool SetSlotAttachment(int slot, ATTACHMENTHANDLE attachment, bool doorOpen);
    void SetSlotDoor(bool doorOpen, int slot);
    void Clear() { slots.clear(); }

    // A slot's point is usable when it is a live child-side point of the carrier.
    bool IsLive(ATTACHMENTHANDLE attachment) const;
    // What hangs at the slot's point while it is usable; null otherwise or when not a slot.
    OBJHANDLE HeldCargo(int slot) const;
    // The sum of HeldCargo's masses in ascending slot number, as GetTotalCargoMass adds them.
    double TotalCargoMass() const;

    enum class Outcome { READY, INVALID, DOORS_CLOSED, UNSUITABLE };
    struct Expected {
        Outcome outcome;
        int slot;                     // the slot chosen when READY
        ATTACHMENTHANDLE attachment;  // its point
    };
    // The slot check of an operation that fills a slot (wantCargo false) or empties one.
    Expected Check(int slot, bool wantCargo) const;

    const std::map<int, std::pair<ATTACHMENTHANDLE, bool>>& Slots() const { return slots; }

private:
    VESSEL* carrier;
    std::map<int, std::pair<ATTACHMENTHANDLE, bool>> slots;  // point, door open
};

}  // namespace fuzz
