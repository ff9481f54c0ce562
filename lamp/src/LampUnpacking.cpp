// Unpacking: the crate becomes a lamp and four more lamps of its class appear on the same spot.
#include <cstdlib>

#include "LumenCrate.h"

namespace QERN {

namespace {

// The spawned lamps are named this, followed by the first free number.
const char kSpawnBaseName[] = "CargoCustomLamp";

}  // namespace

bool LumenCrate::UnpackFreight() {
    return UnpackLamp(false);
}

bool LumenCrate::UnpackLamp(bool spawned) {
    info.unpacked = true;
    ApplyUnpackedConfiguration(true);
    if (spawned) {
        return true;
    }
    // Taken after re-seating, so every lamp stands where this one stands now. The pad this one
    // may stand on stays its own: the lamps beside it book none.
    VESSELSTATUS2 status = ReadOwnStatus();
    status.base = nullptr;
    status.port = -1;
    for (int32_t i = 1; i < info.spawnCount; ++i) {
        char* name = GetUniqueVesselName(kSpawnBaseName);
        OBJHANDLE created = oapiCreateVesselEx(name, GetClassNameA(), &status);
        std::free(name);
        LumenCrate* lamp = FromHandle(created);
        if (lamp == nullptr) {
            // The class file may name another module, or none: such a vessel is no lamp, and
            // left standing as a "QERN" class it would be taken for a cargo module vessel.
            if (created != nullptr) {
                oapiDeleteVessel(created);
            }
            return false;
        }
        if (!lamp->UnpackLamp(true)) {
            return false;
        }
    }
    return true;
}

LumenCrate* LumenCrate::FromHandle(OBJHANDLE vessel) {
    VESSEL* object = vessel != nullptr ? oapiGetVesselInterface(vessel) : nullptr;
    // VESSEL has no virtual functions to check a cast from: only its version tells that the
    // object is a VESSEL4, from which the cast to a lamp can be checked.
    if (object == nullptr || object->Version() < 3) {
        return nullptr;
    }
    return dynamic_cast<LumenCrate*>(static_cast<VESSEL4*>(object));
}

}  // namespace QERN
