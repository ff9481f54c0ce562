// What a vessel is to the API: plugin freight, a cargo vessel of the cargo module, or neither,
// and the state both kinds of cargo share.
#include <utility>

#include "api/src/CargoApi.h"
#include "api/src/VesselWalk.h"

namespace QERN::internal {

CargoRef VesselAPI::GetCargoRef(VESSEL* vessel) {
    return Recognise(vessel, false);
}

CargoRef VesselAPI::GetCargoClassRef(VESSEL* vessel) {
    return Recognise(vessel, true);
}

CargoRef VesselAPI::Recognise(VESSEL* vessel, bool ofCargoClass) {
    CargoRef ref;
    ref.vessel = vessel;
    if (vessel == nullptr) {
        return ref;
    }
    if (getPluginFreight != nullptr) {
        ref.freight = getPluginFreight(vessel->GetHandle());
        if (ref.freight != nullptr) {
            return ref;
        }
    }
    // A "QERN" class is no proof of a cargo vessel: a plain VESSEL has no virtual functions to
    // cast through, and a custom cargo that failed to register is a VESSEL4 of another kind.
    if (ofCargoClass || HasCargoClass(vessel)) {
        ref.cargoVessel = castToCargoVessel(vessel);
    }
    return ref;
}

CargoState ReadCargoState(const CargoRef& cargo) {
    CargoState state;
    if (cargo.freight != nullptr) {
        const FreightInfo info = cargo.freight->GetFreightInfo();
        state.type = info.type;
        state.unpacked = info.unpacked;
        state.breathable = info.breathable;
        state.hasResource = info.resource != nullptr;
        state.resource = state.hasResource ? info.resource : "";
        state.resourceMass = info.resourceMass;
        state.unpackedHeight = info.unpackedHeight;
    } else if (cargo.cargoVessel != nullptr) {
        CargoData data = cargo.cargoVessel->GetCargoData();
        state.type = data.type;
        state.unpacked = data.unpacked;
        state.breathable = data.breathable;
        state.hasResource = true;
        state.resource = std::move(data.resource);
        state.resourceMass = data.resourceMass;
        state.unpackedHeight = data.unpackedHeight;
    }
    return state;
}

ATTACHMENTHANDLE CargoHook(const CargoRef& cargo) {
    if (cargo.freight != nullptr) {
        return cargo.freight->GetFreightAttachment();
    }
    return cargo.vessel != nullptr ? cargo.vessel->GetAttachmentHandle(true, 0) : nullptr;
}

bool HoldsResource(const CargoState& state, const std::string& resource) {
    return state.hasResource && state.resource == resource;
}

}  // namespace QERN::internal
