// The walks over the host's vessel list, and what they measure of each vessel.
#pragma once

#include "CargoApi.h"

namespace QERN::internal {

// Calls visit(VESSEL*) for each vessel in list order until visit returns true. The count is read
// again after every vessel, since a visit may create or delete vessels.
template <typename Visit>
void ForEachVessel(Visit visit) {
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
        if (vessel != nullptr && visit(vessel)) {
            return;
        }
    }
}

// True when the class name begins with "QERN" (case-sensitive), the classes kept for cargo.
bool HasCargoClass(VESSEL* vessel);

// The distance from the centre of `from` to the vessel's centre, in three dimensions, minus the
// vessel's size; negative when `from`'s centre lies within the vessel's radius.
double EdgeDistance(VESSEL* from, VESSEL* vessel);

// True when nothing hangs the vessel by its parent-side point `point` (a null point holds
// nothing).
bool HangsFromNothing(VESSEL* vessel, ATTACHMENTHANDLE point);

template <typename InReach, typename Visit>
void VesselAPI::ForEachCargo(InReach inReach, Visit visit) {
    ForEachVessel([&](VESSEL* vessel) {
        if (!HasCargoClass(vessel) || !inReach(vessel)) {
            return false;
        }
        const CargoRef cargo = GetCargoRef(vessel);
        return cargo.IsCargo() && visit(cargo);
    });
}

}  // namespace QERN::internal
