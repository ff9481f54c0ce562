// The slot table: which of the carrier's child-side points hold cargo, and their doors. What a
// slot holds is always asked of the host through its point, never remembered.
#include "api/src/CargoApi.h"

namespace QERN::internal {

namespace {

// GetAttachmentIndex's answer for a handle that is not one of the vessel's live points.
const DWORD kNoAttachmentIndex = static_cast<DWORD>(-1);

}  // namespace

bool VesselAPI::SetSlotAttachment(int slot, ATTACHMENTHANDLE attachment, bool doorOpen) {
    if (!IsBound()) {
        return false;
    }
    if (attachment == nullptr) {
        return slots.erase(slot) > 0;
    }
    if (!IsAttachmentValid(attachment)) {
        return false;
    }
    slots[slot] = CargoSlot{doorOpen, attachment};
    return true;
}

void VesselAPI::SetSlotDoor(bool doorOpen, int slot) {
    if (slot == -1) {
        for (auto& entry : slots) {
            entry.second.doorOpen = doorOpen;
        }
        return;
    }
    auto found = slots.find(slot);
    if (found != slots.end()) {
        found->second.doorOpen = doorOpen;
    }
}

bool VesselAPI::IsAttachmentValid(ATTACHMENTHANDLE attachment) {
    // Without a carrier no handle can be one of its points.
    if (carrier == nullptr || attachment == nullptr) {
        return false;
    }
    // The simulator scans its own lists for the handle and answers no index when the point is
    // not there, reading freed memory for a dead one; a fault on the way is caught here (the
    // fault guard turns it into an exception). The index may be one of the list of points
    // toward a parent: such a point holds the vessel the carrier hangs from, never cargo.
    try {
        const DWORD index = carrier->GetAttachmentIndex(attachment);
        return index != kNoAttachmentIndex &&
               carrier->GetAttachmentHandle(false, index) == attachment;
    } catch (...) {
        return false;
    }
}

OBJHANDLE VesselAPI::GetSlotCargo(int slot) {
    auto found = slots.find(slot);
    if (found == slots.end()) {
        return nullptr;
    }
    return carrier->GetAttachmentStatus(found->second.attachment);
}

SlotSearch VesselAPI::FindSlot(bool wantCargo) {
    // The remembered door is the last one walked, taken before anything else of the entry is
    // tested: with no slot found it tells the caller whether a closed door is the reason.
    bool doorOpen = true;
    for (const auto& entry : slots) {
        doorOpen = entry.second.doorOpen;
        if (!doorOpen || !IsAttachmentValid(entry.second.attachment)) {
            continue;
        }
        OBJHANDLE cargo = carrier->GetAttachmentStatus(entry.second.attachment);
        if ((cargo != nullptr) == wantCargo) {
            return SlotSearch{true, entry.first, true, entry.second.attachment, cargo};
        }
    }
    return SlotSearch{false, -1, doorOpen, nullptr, nullptr};
}

SlotCheck VesselAPI::CheckSlot(int slot, bool wantCargo) {
    if (slots.empty()) {
        return SlotCheck{SlotOutcome::INVALID, nullptr, nullptr};
    }
    if (slot == -1) {
        SlotSearch search = FindSlot(wantCargo);
        if (!search.found) {
            return SlotCheck{search.doorOpen ? SlotOutcome::UNSUITABLE : SlotOutcome::DOORS_CLOSED,
                             nullptr, nullptr};
        }
        return SlotCheck{SlotOutcome::READY, search.attachment, search.cargo};
    }
    auto entry = slots.find(slot);
    if (entry == slots.end() || !IsAttachmentValid(entry->second.attachment)) {
        return SlotCheck{SlotOutcome::INVALID, nullptr, nullptr};
    }
    if (!entry->second.doorOpen) {
        return SlotCheck{SlotOutcome::DOORS_CLOSED, nullptr, nullptr};
    }
    OBJHANDLE cargo = GetSlotCargo(slot);
    if ((cargo != nullptr) != wantCargo) {
        return SlotCheck{SlotOutcome::UNSUITABLE, nullptr, nullptr};
    }
    return SlotCheck{SlotOutcome::READY, entry->second.attachment, cargo};
}

SlotCheck VesselAPI::CheckFreeSlot(int slot) {
    return CheckSlot(slot, false);
}

SlotCheck VesselAPI::CheckOccupiedSlot(int slot) {
    return CheckSlot(slot, true);
}

OBJHANDLE VesselAPI::GetHeldCargo(int slot) {
    auto found = slots.find(slot);
    if (found == slots.end() || !IsAttachmentValid(found->second.attachment)) {
        return nullptr;
    }
    return GetSlotCargo(slot);
}

}  // namespace QERN::internal
