// Draining a named resource from held cargo, or from loose cargo and resource stations nearby.
// The mass obtained goes to the caller; the API changes no tank of the carrier.
#include "api/src/CargoApi.h"
#include "api/src/ResourceStations.h"
#include "api/src/VesselWalk.h"

namespace QERN::internal {

namespace {

bool IsAskable(const char* resource, double mass) {
    return mass > 0.0 && resource != nullptr && resource[0] != '\0';
}

// Whatever the cargo gives, even 0.
double DrainCargo(const CargoRef& cargo, double mass) {
    if (cargo.freight != nullptr) {
        return cargo.freight->DrainFreightResource(mass);
    }
    return cargo.cargoVessel != nullptr ? cargo.cargoVessel->DrainResource(mass) : 0.0;
}

// Loose cargo gives its resource when it is plugin freight, or an unpacked cargo vessel that
// unpacks (a packed RESOURCE container is carried, not tapped).
double DrainLooseCargo(const CargoRef& cargo, const std::string& resource, double mass) {
    const CargoState state = ReadCargoState(cargo);
    if (!HoldsResource(state, resource)) {
        return 0.0;
    }
    if (cargo.cargoVessel != nullptr) {
        const bool unpackable = state.type == PACKABLE_UNPACKABLE || state.type == UNPACKABLE_ONLY;
        if (!unpackable || !state.unpacked) {
            return 0.0;
        }
    }
    return DrainCargo(cargo, mass);
}

}  // namespace

CargoRef VesselAPI::FindResourceCargo(const std::string& resource) {
    for (const auto& entry : slots) {
        OBJHANDLE held = GetHeldCargo(entry.first);
        if (held == nullptr) {
            continue;
        }
        const CargoRef cargo = GetCargoRef(oapiGetVesselInterface(held));
        const CargoState state = ReadCargoState(cargo);
        if (state.type == RESOURCE && state.resourceMass > 0.0 && HoldsResource(state, resource)) {
            return cargo;
        }
    }
    return CargoRef();
}

double VesselAPI::DrainGrappledResource(const char* resource, double mass, int slot) {
    if (slots.empty() || !IsAskable(resource, mass)) {
        return 0.0;
    }
    const std::string name(resource);
    if (slot == -1) {
        return DrainCargo(FindResourceCargo(name), mass);
    }
    // Neither the type nor the mass left is asked of a slot named by the caller.
    OBJHANDLE held = GetHeldCargo(slot);
    if (held == nullptr) {
        return 0.0;
    }
    const CargoRef cargo = GetCargoRef(oapiGetVesselInterface(held));
    return HoldsResource(ReadCargoState(cargo), name) ? DrainCargo(cargo, mass) : 0.0;
}

double VesselAPI::DrainNearbyResource(const char* resource, double mass) {
    if (!CanSearchNearby() || !IsAskable(resource, mass)) {
        return 0.0;
    }
    const std::string name(resource);
    // The first vessel in list order that gives anything wins, not the nearest.
    double obtained = 0.0;
    const WalkOrigin origin(carrier);
    ForEachHandle([&](OBJHANDLE handle) {
        if (!IsWithin(EdgeDistance(origin, handle), resourceRange)) {
            return false;
        }
        VESSEL* vessel = oapiGetVesselInterface(handle);
        if (vessel == nullptr) {
            return false;
        }
        // A station gives whatever is asked and is not changed by it.
        const double got = HasCargoClass(vessel)
                               ? DrainLooseCargo(GetCargoClassRef(vessel), name, mass)
                           : StationSupplies(vessel, name) ? mass
                                                           : 0.0;
        if (got > 0.0) {
            obtained = got;
            return true;
        }
        return false;
    });
    return obtained;
}

}  // namespace QERN::internal
