// Unpacking: the crate becomes a lamp and four more lamps of its class appear on the same spot.
#include <cstdlib>

#include "common/Vessel4Cast.h"
#include "common/VesselStatus.h"
#include "lamp/src/LumenCrate.h"

namespace QERN {

namespace {

// The spawned lamps are named this, followed by the first free number.
const char kSpawnBaseName[] = "CargoCustomLamp";

}  // namespace

void LumenCrate::BecomeLamp() {
    info.unpacked = true;
    ApplyUnpackedConfiguration(true);
}

bool LumenCrate::UnpackFreight() {
    BecomeLamp();
    // Taken after re-seating, so every lamp stands where this one stands now. The pad this one
    // may stand on stays its own: the lamps beside it book none.
    VESSELSTATUS2 status = internal::ReadVesselStatus(*this);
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
        lamp->BecomeLamp();
    }
    return true;
}

LumenCrate* LumenCrate::FromHandle(OBJHANDLE vessel) {
    return internal::Vessel4Cast<LumenCrate>(vessel != nullptr ? oapiGetVesselInterface(vessel)
                                                               : nullptr);
}

}  // namespace QERN
