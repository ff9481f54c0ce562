// Packing and unpacking cargo nearby: of the loose cargo whose type and state allow the change,
// the nearest one that agrees to it is packed or unpacked. The cargo does the work itself; cargo
// hanging from any vessel is never touched.
#include "api/src/CargoApi.h"
#include "api/src/VesselWalk.h"

namespace QERN::internal {

namespace {

// Only unpacked PACKABLE_UNPACKABLE cargo packs; packed cargo of both unpackable types unpacks.
bool CanChange(const CargoState& state, bool pack) {
    if (pack) {
        return state.type == PACKABLE_UNPACKABLE && state.unpacked;
    }
    return (state.type == PACKABLE_UNPACKABLE || state.type == UNPACKABLE_ONLY) && !state.unpacked;
}

// Asks the cargo to pack (`pack` true) or to unpack; true when it did.
bool Change(const CargoRef& cargo, bool pack) {
    if (cargo.freight != nullptr) {
        return pack ? cargo.freight->PackFreight() : cargo.freight->UnpackFreight();
    }
    return pack ? cargo.cargoVessel->Pack() : cargo.cargoVessel->Unpack(0);
}

}  // namespace

bool VesselAPI::PackCargo() {
    return ChangeNearbyPacking(true);
}

bool VesselAPI::UnpackCargo() {
    return ChangeNearbyPacking(false);
}

bool VesselAPI::ChangeNearbyPacking(bool pack) {
    if (!CanSearchNearby()) {
        return false;
    }
    std::vector<Reached> found = CargoClassWithin(carrier, packingRange);
    // A refusing cargo passes the turn to the next one out.
    const TryOutcome outcome = TryNearestFirst(found, [&](VESSEL* vessel) {
        const CargoRef cargo = GetCargoClassRef(vessel);  // found by its class
        if (!cargo.IsCargo()) {
            return Tried::NOT_A_CANDIDATE;
        }
        if (!HangsFromNothing(cargo.vessel, CargoHook(cargo)) ||
            !CanChange(ReadCargoState(cargo), pack)) {
            return Tried::NOT_A_CANDIDATE;
        }
        return Change(cargo, pack) ? Tried::TAKEN : Tried::REFUSED;
    });
    return outcome == TryOutcome::TAKEN;
}

}  // namespace QERN::internal
