// The slot table: which of the carrier's child-side points hold cargo, and their doors. What a
// slot holds is always asked of the host through its point, never remembered.
#include "CargoApi.h"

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
    // The index is not inspected: the call returning at all shows a live point. A stale handle
    // faults inside the host; the fault guard turns that into an exception caught here.
    try {
        carrier->GetAttachmentIndex(attachment);
        return true;
    } catch (...) {
        return false;
    }
}

OBJHANDLE VesselAPI::GetSlotCargo(int slot) {
    return carrier->GetAttachmentStatus(slots.at(slot).attachment);
}

FreeSlotResult VesselAPI::FindFreeSlot() {
    // The remembered door is the last one walked: with no free slot it tells the caller whether
    // a closed door is the reason.
    bool doorOpen = true;
    for (const auto& entry : slots) {
        doorOpen = entry.second.doorOpen;
        if (doorOpen && IsAttachmentValid(entry.second.attachment) &&
            GetSlotCargo(entry.first) == nullptr) {
            return FreeSlotResult{entry.first, true};
        }
    }
    return FreeSlotResult{-1, doorOpen};
}

OccupiedSlotResult VesselAPI::FindOccupiedSlot() {
    bool doorOpen = true;
    for (const auto& entry : slots) {
        doorOpen = entry.second.doorOpen;
        if (!doorOpen || !IsAttachmentValid(entry.second.attachment)) {
            continue;
        }
        OBJHANDLE cargo = carrier->GetAttachmentStatus(entry.second.attachment);
        if (cargo != nullptr) {
            return OccupiedSlotResult{entry.first, true, cargo};
        }
    }
    return OccupiedSlotResult{-1, doorOpen, nullptr};
}

OBJHANDLE VesselAPI::GetHeldCargo(int slot) {
    auto found = slots.find(slot);
    if (found == slots.end() || !IsAttachmentValid(found->second.attachment)) {
        return nullptr;
    }
    return GetSlotCargo(slot);
}
