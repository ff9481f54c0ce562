// The link to the XR-2 the rack hangs in: finding it through its module's exported flag, its bay
// doors driving the slot doors, and fuel drained from cargo into its tanks.
#include "common/TextCompare.h"
#include "platform/Module.h"
#include "rack/PayloadRack.h"
#include "rack/RackText.h"

namespace QERN {

namespace {

const char kXr2Flag[] = "XRVesselCtrlFlag";
const char kXr2ClassName[] = "XR2Ravenstar";
const char kFuel[] = "fuel";
const char kRamjetFuel[] = "ramjet fuel";

// The parent's XR control interface when its module says it offers one and it is an XR-2; null
// otherwise.
Xr2DoorQuery* FindXr2(OBJHANDLE parent) {
    VESSEL* vessel = oapiGetVesselInterface(parent);
    if (vessel == nullptr) {
        return nullptr;
    }
    const char* className = vessel->GetClassNameA();
    if (className == nullptr) {
        return nullptr;
    }
    // A vessel's module bears its class name.
    QERN::platform::ModuleHandle module = QERN::platform::FindLoadedModule(className);
    const void* flag = QERN::platform::FindExport(module, kXr2Flag);
    if (flag == nullptr || *static_cast<const unsigned char*>(flag) == 0) {
        return nullptr;
    }
    if (!QERN::internal::EqualsIgnoringCase(className, kXr2ClassName)) {
        return nullptr;
    }
    return static_cast<Xr2DoorQuery*>(static_cast<VESSEL4*>(vessel));
}

}  // namespace

OBJHANDLE PayloadRack::ParentVessel() const {
    // The simulator faults on a null point, so a rack without one never asks.
    return parentAttachment != nullptr ? GetAttachmentStatus(parentAttachment) : nullptr;
}

void PayloadRack::UpdateXr2Link(OBJHANDLE parent) {
    if (parent != nullptr && xr2 != nullptr && parent == xr2Handle) {
        return;
    }
    // A new parent that is no XR-2 ends the link too: the old XR-2 may be gone.
    xr2 = parent != nullptr ? FindXr2(parent) : nullptr;
    xr2Handle = xr2 != nullptr ? parent : nullptr;
}

Xr2DoorQuery* PayloadRack::CurrentXr2() {
    // The step's link may be older than the last change of parent (a vessel deleted or moved
    // since), so it is checked against the parent now before the XR-2 is touched.
    UpdateXr2Link(ParentVessel());
    return xr2;
}

void PayloadRack::SyncBayDoors() {
    Xr2DoorQuery* linked = CurrentXr2();
    const bool open =
        linked == nullptr || linked->GetDoorState(XR2_DOOR_PAYLOAD_BAY, nullptr) == XR2_DOOR_OPEN;
    api->SetSlotDoor(open, -1);
}

void PayloadRack::DrainFuel() {
    Xr2DoorQuery* linked = CurrentXr2();
    if (linked == nullptr) {
        ShowMessage(RACK_DRAIN_NOT_ATTACHED);
        return;
    }
    PROPELLANT_HANDLE tank = linked->GetPropellantHandleByIndex(static_cast<DWORD>(selectedTank));
    if (tank == nullptr) {
        // An XR-2 without this tank has no room to fill.
        ShowMessage(RACK_DRAIN_FAILED);
        return;
    }
    const double room = linked->GetPropellantMaxMass(tank) - linked->GetPropellantMass(tank);
    const char* resource = realismMode && selectedTank == RACK_TANK_SCRAM ? kRamjetFuel : kFuel;
    // The selected slot's cargo first; only when it gives nothing, cargo and stations nearby.
    double got = api->DrainGrappledResource(resource, room, selectedSlot);
    if (got == 0.0) {
        got = api->DrainNearbyResource(resource, room);
    }
    if (got > 0.0) {
        linked->SetPropellantMass(tank, linked->GetPropellantMass(tank) + got);
        FormatText(textBuffer, RACK_DRAINED_FORMAT, got);
        ShowMessage(textBuffer);
    } else {
        ShowMessage(RACK_DRAIN_FAILED);
    }
}

}  // namespace QERN
