// Deleting the cargo of a slot from the simulation. Neither kind of cargo is told beforehand.
#include "api/src/CargoApi.h"

namespace QERN::internal {

DeleteResult VesselAPI::DeleteCargo(int slot) {
    const SlotCheck check = CheckOccupiedSlot(slot);
    if (check.outcome != SlotOutcome::READY) {
        return SlotRefusal(check.outcome, DELETE_INVALID_SLOT, DELETE_DOORS_CLOSED,
                           DELETE_SLOT_EMPTY);
    }
    // No vessel is given the input focus in the cargo's place.
    return oapiDeleteVessel(check.cargo, nullptr) ? DELETE_SUCCESS : DELETE_FAILED;
}

}  // namespace QERN::internal
