// Adding cargo: a new vessel of a catalogue type, created at the carrier's state and attached
// straight into a slot.
#include <string>

#include "api/src/CargoApi.h"
#include "common/UniqueName.h"
#include "common/VesselStatus.h"

namespace QERN::internal {

namespace {

// Added cargo has the class "QERN/" followed by its catalogue entry.
const char kCargoClassFolder[] = "QERN/";

}  // namespace

AddResult VesselAPI::AddCargo(int index, int slot) {
    if (index < 0 || static_cast<size_t>(index) >= availableCargoes.size()) {
        return ADD_INVALID_INDEX;
    }
    const SlotCheck check = CheckFreeSlot(slot);
    if (check.outcome != SlotOutcome::READY) {
        return SlotRefusal(check.outcome, ADD_INVALID_SLOT, ADD_DOORS_CLOSED, ADD_SLOT_OCCUPIED);
    }

    const std::string& entry = availableCargoes[static_cast<size_t>(index)];
    std::string vesselName = entry;
    MakeUniqueName(vesselName);
    const std::string className = kCargoClassFolder + entry;

    // The cargo starts with the carrier's own state: body, position, velocity, landed or not.
    VESSELSTATUS2 status = ReadVesselStatus(*carrier);
    OBJHANDLE cargo = oapiCreateVesselEx(vesselName.c_str(), className.c_str(), &status);
    if (cargo == nullptr) {
        return ADD_FAILED;
    }

    // The limits are measured on the created vessel, whatever mass it has at creation; without
    // a limit its mass is not read.
    const MassLimit broken =
        HasMassLimit() ? BrokenMassLimit(oapiGetMass(cargo)) : MassLimit::WITHIN;
    if (broken != MassLimit::WITHIN) {
        oapiDeleteVessel(cargo, nullptr);
        return broken == MassLimit::CARGO_MASS ? ADD_MAX_MASS_EXCEEDED
                                               : ADD_MAX_TOTAL_MASS_EXCEEDED;
    }

    const ATTACHMENTHANDLE hook = CargoHook(GetCargoRef(oapiGetVesselInterface(cargo)));
    // A refused cargo stays in the simulation, unattached, where it was created.
    if (!carrier->AttachChild(cargo, check.attachment, hook)) {
        return ADD_FAILED;
    }
    return ADD_SUCCESS;
}

}  // namespace QERN::internal
