// The version 2 status record as the system fills it: every field zeroed first, so that what
// the host leaves unwritten reads as nothing.
#pragma once

#include <cstring>

#include "Orbitersdk.h"

namespace QERN::internal {

// A zeroed record of version 2, for a state written field by field.
inline VESSELSTATUS2 BlankVesselStatus() {
    VESSELSTATUS2 status;
    std::memset(&status, 0, sizeof status);
    status.version = 2;
    return status;
}

// The vessel's state as the host reports it.
inline VESSELSTATUS2 ReadVesselStatus(const VESSEL& vessel) {
    VESSELSTATUS2 status = BlankVesselStatus();
    vessel.GetStatusEx(&status);
    return status;
}

}  // namespace QERN::internal
