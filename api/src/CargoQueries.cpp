// What the slots hold: the cargo record of one slot, the masses, and the mass limits a cargo
// taken in would break. Doors are not consulted.
#include "api/src/CargoApi.h"
#include "common/StringDup.h"

namespace QERN::internal {

namespace {

// Copies for the caller; a freight that reports no text gives no copy.
char* CopyText(const char* text) {
    return text != nullptr ? DuplicateString(text) : nullptr;
}

// Only the fields that belong to the freight's type are filled; the others stay as CargoInfo
// constructs them, so a reader has to look at the type first.
void FillFromFreight(CargoInfo& info, const FreightInfo& freight) {
    info.type = freight.type;
    switch (freight.type) {
        case RESOURCE:
            info.resource = CopyText(freight.resource);
            info.resourceMass = freight.resourceMass;
            break;
        case UNPACKABLE_ONLY:
            info.spawnCount = freight.spawnCount;
            // Set here, not read from the freight: plugin freight always reports this unpacking
            // type.
            info.unpackingType = PLUGIN_FREIGHT;
            info.breathable = freight.breathable;
            break;
        case PACKABLE_UNPACKABLE:
            info.unpackingType = PLUGIN_FREIGHT;
            info.breathable = freight.breathable;
            break;
        default:
            break;
    }
}

void FillUnpacking(CargoInfo& info, const CargoData& data) {
    info.unpackingType = data.unpackingType;
    info.breathable = data.breathable;
    if (data.unpackingType == ORBITER_VESSEL) {
        // c_str() is never null, so an empty module name still yields a copy, an empty string.
        info.spawnModule = CopyText(data.spawnModule.c_str());
        info.unpackingMode = data.unpackingMode;
        if (data.unpackingMode == DELAYING) {
            info.unpackingDelay = data.unpackingDelay;
        }
    }
}

void FillFromCargoData(CargoInfo& info, const CargoData& data) {
    info.type = data.type;
    switch (data.type) {
        case RESOURCE:
            info.resource = CopyText(data.resource.c_str());
            info.resourceMass = data.resourceMass;
            break;
        case UNPACKABLE_ONLY:
            info.spawnCount = data.spawnCount;
            FillUnpacking(info, data);
            break;
        case PACKABLE_UNPACKABLE:
            FillUnpacking(info, data);
            break;
        default:
            break;
    }
}

}  // namespace

// A slot of -1 is looked up like any other number here; it does not start a search as it does in
// CheckSlot.
CargoInfo VesselAPI::GetCargoInfo(int slot) {
    CargoInfo info;
    OBJHANDLE cargo = GetHeldCargo(slot);
    if (cargo == nullptr) {
        return info;
    }
    CargoRef ref = GetCargoRef(oapiGetVesselInterface(cargo));
    if (ref.vessel == nullptr) {
        return info;
    }
    // Set before the kind of cargo is known: a vessel that is neither freight nor cargo vessel
    // still gives a valid record, with just name and mass filled.
    info.valid = true;
    info.name = ref.vessel->GetName();
    info.mass = ref.vessel->GetMass();
    if (ref.freight != nullptr) {
        FillFromFreight(info, ref.freight->GetFreightInfo());
    } else if (ref.cargoVessel != nullptr) {
        FillFromCargoData(info, ref.cargoVessel->GetCargoData());
    }
    return info;
}

// The -1.0 sets a slot that holds nothing, or does not exist, apart from cargo of zero mass.
double VesselAPI::GetCargoMass(int slot) {
    OBJHANDLE cargo = GetHeldCargo(slot);
    return cargo != nullptr ? oapiGetMass(cargo) : -1.0;
}

double VesselAPI::GetTotalCargoMass() {
    double total = 0.0;
    for (const auto& entry : slots) {
        // GetCargoMass would not do here: its -1.0 for each empty slot would lower the sum.
        OBJHANDLE cargo = GetHeldCargo(entry.first);
        if (cargo != nullptr) {
            total += oapiGetMass(cargo);
        }
    }
    return total;
}

// The mass must be that of a cargo not yet in a slot, or the total counts it twice. With limits of
// 500 each and 1000 in total and 800 held, a mass of 300 passes the first test, then 1100 gives
// TOTAL_MASS. A cargo that breaks both limits is reported as CARGO_MASS.
MassLimit VesselAPI::BrokenMassLimit(double mass) {
    if (maxCargoMass != kNoMassLimit && !IsWithin(mass, maxCargoMass)) {
        return MassLimit::CARGO_MASS;
    }
    if (maxTotalCargoMass != kNoMassLimit &&
        !IsWithin(GetTotalCargoMass() + mass, maxTotalCargoMass)) {
        return MassLimit::TOTAL_MASS;
    }
    return MassLimit::WITHIN;
}

}  // namespace QERN::internal
