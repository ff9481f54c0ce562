// Releasing the cargo of a slot: let go with a separation speed in flight, set down beside the
// carrier (or where it hangs, in place mode) when the carrier is landed.
#include <cmath>

#include "api/src/CargoApi.h"
#include "common/VesselStatus.h"

namespace QERN::internal {

namespace {

// Bit 0 of GetFlightStatus: the vessel is landed.
const DWORD kLandedFlag = 1;
// Height of a released cargo's centre above the ground unless it stands unpacked [m].
const double kReleaseHeight = 0.65;

// Shifts the status' surface position by `offset` metres (x east, z north, the local horizon
// frame). A metre east is a larger angle of longitude away from the equator: the circle of
// latitude shrinks with the cosine of the latitude.
void MoveOnSurface(VESSELSTATUS2& status, const VECTOR3& offset, double radius, double latitude) {
    status.surf_lng += offset.x / (radius * std::cos(latitude));
    status.surf_lat += offset.z / radius;
}

// The height at which the cargo stands when set down where it hangs.
double InPlaceHeight(const CargoRef& cargo) {
    const CargoState state = ReadCargoState(cargo);
    if (cargo.freight != nullptr) {
        const bool unpackable = state.type == PACKABLE_UNPACKABLE || state.type == UNPACKABLE_ONLY;
        return unpackable && state.unpacked ? state.unpackedHeight : kReleaseHeight;
    }
    // A cargo vessel's type is not asked: being unpacked is enough.
    return cargo.cargoVessel != nullptr && state.unpacked ? state.unpackedHeight : kReleaseHeight;
}

}  // namespace

ReleaseResult VesselAPI::ReleaseCargo(int slot) {
    const SlotCheck check = CheckOccupiedSlot(slot);
    if (check.outcome != SlotOutcome::READY) {
        return SlotRefusal(check.outcome, RELEASE_INVALID_SLOT, RELEASE_DOORS_CLOSED,
                           RELEASE_SLOT_EMPTY);
    }
    const CargoRef cargo = GetCargoRef(oapiGetVesselInterface(check.cargo));
    if (cargo.vessel == nullptr) {
        return RELEASE_FAILED;
    }
    if ((carrier->GetFlightStatus() & kLandedFlag) == 0) {
        if (!carrier->DetachChild(check.attachment, inPlaceMode ? 0.0 : releaseVelocity)) {
            return RELEASE_FAILED;
        }
    } else {
        const ReleaseResult landed = ReleaseOnGround(check.attachment, cargo);
        if (landed != RELEASE_SUCCESS) {
            return landed;
        }
    }
    if (cargo.freight != nullptr) {
        cargo.freight->OnFreightReleased();
    }
    return RELEASE_SUCCESS;
}

ReleaseResult VesselAPI::ReleaseOnGround(ATTACHMENTHANDLE slotPoint, const CargoRef& cargo) {
    VESSELSTATUS2 status = ReadVesselStatus(*carrier);
    // The cargo stands beside the carrier, not on its pad: the carrier's base and port, copied
    // with the rest of its status, would book the carrier's own pad for the cargo.
    status.base = nullptr;
    status.port = -1;

    VECTOR3 position, direction, rotation;
    carrier->GetAttachmentParams(slotPoint, position, direction, rotation);
    if (!inPlaceMode && !FindReleasePosition(position)) {
        return RELEASE_NO_EMPTY_POSITION;
    }
    const double radius = oapiGetSize(status.rbody);
    const double latitude = status.surf_lat;
    VECTOR3 offset;
    carrier->HorizonRot(position, offset);
    MoveOnSurface(status, offset, radius, latitude);

    double height = kReleaseHeight;
    if (inPlaceMode) {
        // The cargo's centre stays where it hangs: its own point is taken off the slot's
        // position, then it turns half a turn.
        VESSEL* vessel = cargo.vessel;
        ATTACHMENTHANDLE hook = vessel->GetAttachmentHandle(true, 0);
        VECTOR3 hookPosition = _V(0, 0, 0);
        if (hook != nullptr) {
            vessel->GetAttachmentParams(hook, hookPosition, direction, rotation);
        }
        VECTOR3 hookOffset;
        vessel->HorizonRot(hookPosition, hookOffset);
        MoveOnSurface(status, -hookOffset, radius, latitude);
        status.surf_hdg += PI;
        height = InPlaceHeight(cargo);
    }
    SetGroundRotation(&status, height);

    if (!carrier->DetachChild(slotPoint, 0.0)) {
        return RELEASE_FAILED;
    }
    cargo.vessel->DefSetStateEx(&status);
    return RELEASE_SUCCESS;
}

}  // namespace QERN::internal
