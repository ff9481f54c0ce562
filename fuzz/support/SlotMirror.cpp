/*
 * Keeps a table from slot number to attachment point and door state, and predicts from it what a
 * slot operation should find. Only the point and the door are stored; whether a point still exists
 * and what hangs there is asked of the carrier on each query, so answers follow the carrier's
 * present state. The setters therefore have to repeat the calls made to the real API, or Check
 * answers for another table.
 */
#include "fuzz/support/SlotMirror.h"

namespace fuzz {

// A null attachment removes the slot, and the answer is false if there was none. A point the
// carrier lacks is refused and leaves an earlier entry untouched; a live one replaces it, door
// state included.
bool SlotMirror::SetSlotAttachment(int slot, ATTACHMENTHANDLE attachment, bool doorOpen) {
    if (attachment == nullptr) {
        return slots.erase(slot) > 0;
    }
    if (!IsLive(attachment)) {
        return false;
    }
    slots[slot] = {attachment, doorOpen};
    return true;
}

// Slot -1 sets every door; an unknown slot number changes nothing.
void SlotMirror::SetSlotDoor(bool doorOpen, int slot) {
    for (auto& entry : slots) {
        if (slot == -1 || entry.first == slot) {
            entry.second.second = doorOpen;
        }
    }
}

bool SlotMirror::IsLive(ATTACHMENTHANDLE attachment) const {
    if (attachment == nullptr) {
        return false;
    }
    for (DWORD i = 0; i < carrier->AttachmentCount(false); ++i) {
        if (carrier->GetAttachmentHandle(false, i) == attachment) {
            return true;
        }
    }
    return false;
}

OBJHANDLE SlotMirror::HeldCargo(int slot) const {
    auto found = slots.find(slot);
    if (found == slots.end() || !IsLive(found->second.first)) {
        return nullptr;
    }
    return carrier->GetAttachmentStatus(found->second.first);
}

// Ascending order matters because floating-point sums depend on the order of their terms.
double SlotMirror::TotalCargoMass() const {
    double total = 0.0;
    for (const auto& entry : slots) {
        if (OBJHANDLE cargo = HeldCargo(entry.first)) {
            total += oapiGetMass(cargo);
        }
    }
    return total;
}

// For a named slot the tests run in a fixed order: unusable point, closed door, then wrong
// occupancy, so a closed empty slot answers DOORS_CLOSED even when cargo is wanted.
SlotMirror::Expected SlotMirror::Check(int slot, bool wantCargo) const {
    if (slots.empty()) {
        return {Outcome::INVALID, -1, nullptr};
    }
    if (slot == -1) {
        // The door remembered is the last one walked.
        bool doorOpen = true;
        // The lowest fitting slot wins. With none fitting, doors open then closed give
        // DOORS_CLOSED, while closed then open give UNSUITABLE; a slot with a dead point still
        // sets doorOpen.
        for (const auto& entry : slots) {
            doorOpen = entry.second.second;
            if (!doorOpen || !IsLive(entry.second.first)) {
                continue;
            }
            const bool held = carrier->GetAttachmentStatus(entry.second.first) != nullptr;
            if (held == wantCargo) {
                return {Outcome::READY, entry.first, entry.second.first};
            }
        }
        return {doorOpen ? Outcome::UNSUITABLE : Outcome::DOORS_CLOSED, -1, nullptr};
    }
    auto found = slots.find(slot);
    if (found == slots.end() || !IsLive(found->second.first)) {
        return {Outcome::INVALID, -1, nullptr};
    }
    if (!found->second.second) {
        return {Outcome::DOORS_CLOSED, -1, nullptr};
    }
    const bool held = carrier->GetAttachmentStatus(found->second.first) != nullptr;
    if (held != wantCargo) {
        return {Outcome::UNSUITABLE, -1, nullptr};
    }
    return {Outcome::READY, slot, found->second.first};
}

}  // namespace fuzz
