// Grappling: the nearest loose cargo in reach of a free slot that passes the mass limits is
// attached there.
#include <algorithm>
#include <cmath>

#include "api/src/CargoApi.h"
#include "api/src/VesselWalk.h"

namespace QERN::internal {

namespace {

// The horizontal distance, in the carrier's x-z plane, from the point P of the carrier frame to
// the vessel's centre, minus the vessel's size: height does not count. Worked out only for a
// vessel that may be within RANGE: the distance is at least the larger of its two legs (a
// rounded hypot too, and so the difference), and a vessel beyond RANGE by that alone gets that
// bound, which is out of reach as its distance is.
double GrappleDistance(const WalkFrame& carrier, const VECTOR3& P, OBJHANDLE vessel, double range) {
    const VECTOR3 local = carrier.Local(vessel);
    const double dx = P.x - local.x;
    const double dz = P.z - local.z;
    const double size = oapiGetSize(vessel);
    const double atLeast = std::max(std::fabs(dx), std::fabs(dz)) - size;
    if (atLeast > range) {
        return atLeast;
    }
    return std::hypot(dx, dz) - size;
}

}  // namespace

GrappleResult VesselAPI::GrappleCargo(int slot) {
    const SlotCheck check = CheckFreeSlot(slot);
    if (check.outcome != SlotOutcome::READY) {
        return SlotRefusal(check.outcome, GRAPPLE_INVALID_SLOT, GRAPPLE_DOORS_CLOSED,
                           GRAPPLE_SLOT_OCCUPIED);
    }
    VECTOR3 P, direction, rotation;
    carrier->GetAttachmentParams(check.attachment, P, direction, rotation);

    // Stays the mass result of the last vessel refused by a limit when no candidate is found.
    GrappleResult pending = GRAPPLE_NOT_IN_RANGE;
    std::vector<Reached> found;
    const WalkFrame frame(carrier);
    ForEachVessel([&](VESSEL* vessel) {
        if (!HasCargoClass(vessel)) {
            return false;
        }
        const double distance = GrappleDistance(frame, P, vessel->GetHandle(), grappleRange);
        if (!IsWithin(distance, grappleRange) ||
            !HangsFromNothing(vessel, vessel->GetAttachmentHandle(true, 0))) {
            return false;
        }
        // The mass tests need no cargo interface, so they come before the vessel is recognised:
        // a vessel too heavy to take gives its mass result whatever kind it is.
        const MassLimit broken =
            HasMassLimit() ? BrokenMassLimit(vessel->GetMass()) : MassLimit::WITHIN;
        if (broken != MassLimit::WITHIN) {
            pending = broken == MassLimit::CARGO_MASS ? GRAPPLE_MAX_MASS_EXCEEDED
                                                      : GRAPPLE_MAX_TOTAL_MASS_EXCEEDED;
            return false;
        }
        found.push_back({distance, found.size(), vessel});
        return false;
    });

    const TryOutcome outcome = TryNearestFirst(found, [&](VESSEL* vessel) {
        const CargoRef cargo = GetCargoClassRef(vessel);  // found by its class
        if (!cargo.IsCargo()) {
            return Tried::NOT_A_CANDIDATE;
        }
        // Unpacked cargo is grappled only in place mode.
        const CargoState state = ReadCargoState(cargo);
        if (!inPlaceMode && state.type != STATIC && state.unpacked) {
            return Tried::NOT_A_CANDIDATE;
        }
        const OBJHANDLE handle = cargo.freight != nullptr ? cargo.freight->GetFreightHandle()
                                                          : cargo.vessel->GetHandle();
        if (!carrier->AttachChild(handle, check.attachment, CargoHook(cargo))) {
            return Tried::REFUSED;
        }
        if (cargo.freight != nullptr) {
            cargo.freight->OnFreightGrappled();
        }
        return Tried::TAKEN;
    });
    switch (outcome) {
        case TryOutcome::NO_CANDIDATE:
            return pending;
        case TryOutcome::TAKEN:
            return GRAPPLE_SUCCESS;
        case TryOutcome::ALL_REFUSED:
            break;
    }
    return GRAPPLE_FAILED;
}

}  // namespace QERN::internal
