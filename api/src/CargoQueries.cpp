// What the slots hold: the cargo record of one slot and the masses. Doors are not consulted.
#include <cstring>

#include "CargoApi.h"
#include "common/StringDup.h"

namespace {

// Copies for the caller; a freight that reports no text gives no copy.
char* CopyText(const char* text) {
    return text != nullptr ? QERN::DuplicateString(text) : nullptr;
}

void FillFromFreight(QERN::CargoInfo& info, const QERN::FreightInfo& freight) {
    info.type = freight.type;
    switch (freight.type) {
        case QERN::RESOURCE:
            info.resource = CopyText(freight.resource);
            info.resourceMass = freight.resourceMass;
            break;
        case QERN::UNPACKABLE_ONLY:
            info.spawnCount = freight.spawnCount;
            info.unpackingType = QERN::PLUGIN_FREIGHT;
            info.breathable = freight.breathable;
            break;
        case QERN::PACKABLE_UNPACKABLE:
            info.unpackingType = QERN::PLUGIN_FREIGHT;
            info.breathable = freight.breathable;
            break;
        default:
            break;
    }
}

void FillUnpacking(QERN::CargoInfo& info, const QERN::CargoData& data) {
    info.unpackingType = data.unpackingType;
    info.breathable = data.breathable;
    if (data.unpackingType == QERN::ORBITER_VESSEL) {
        info.spawnModule = CopyText(data.spawnModule.c_str());
        info.unpackingMode = data.unpackingMode;
        if (data.unpackingMode == QERN::DELAYING) {
            info.unpackingDelay = data.unpackingDelay;
        }
    }
}

void FillFromCargoData(QERN::CargoInfo& info, const QERN::CargoData& data) {
    info.type = data.type;
    switch (data.type) {
        case QERN::RESOURCE:
            info.resource = CopyText(data.resource.c_str());
            info.resourceMass = data.resourceMass;
            break;
        case QERN::UNPACKABLE_ONLY:
            info.spawnCount = data.spawnCount;
            FillUnpacking(info, data);
            break;
        case QERN::PACKABLE_UNPACKABLE:
            FillUnpacking(info, data);
            break;
        default:
            break;
    }
}

}  // namespace

CargoRef VesselAPI::GetCargoRef(OBJHANDLE vessel) {
    CargoRef ref;
    ref.vessel = oapiGetVesselInterface(vessel);
    if (ref.vessel == nullptr) {
        return ref;
    }
    if (getPluginFreight != nullptr) {
        ref.freight = getPluginFreight(vessel);
        if (ref.freight != nullptr) {
            return ref;
        }
    }
    // Classes beginning "QERN" are reserved for cargo. A plain VESSEL has none of the cargo
    // vessel's virtual operations, so only a VESSEL4 object is taken as one.
    const char* className = ref.vessel->GetClassNameA();
    if (className != nullptr && std::strncmp(className, "QERN", 4) == 0 &&
        ref.vessel->Version() >= 3) {
        ref.cargoVessel = static_cast<QERN::CargoVessel*>(static_cast<VESSEL4*>(ref.vessel));
    }
    return ref;
}

QERN::CargoInfo VesselAPI::GetCargoInfo(int slot) {
    QERN::CargoInfo info;
    OBJHANDLE cargo = GetHeldCargo(slot);
    if (cargo == nullptr) {
        return info;
    }
    CargoRef ref = GetCargoRef(cargo);
    if (ref.vessel == nullptr) {
        return info;
    }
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

double VesselAPI::GetCargoMass(int slot) {
    OBJHANDLE cargo = GetHeldCargo(slot);
    return cargo != nullptr ? oapiGetMass(cargo) : -1.0;
}

double VesselAPI::GetTotalCargoMass() {
    double total = 0.0;
    for (const auto& entry : slots) {
        OBJHANDLE cargo = GetHeldCargo(entry.first);
        if (cargo != nullptr) {
            total += oapiGetMass(cargo);
        }
    }
    return total;
}
