// Casting a vessel object to a class of its module. VESSEL has no virtual functions to check a
// cast from: only its version tells that the object is a VESSEL4, from which the cast can be
// checked.
#pragma once

#include "Orbitersdk.h"

namespace QERN::internal {

// VESSEL::Version() of a VESSEL4 object.
const int kVessel4Version = 3;

// The vessel as a T, a class with VESSEL4 among its bases; null for a null vessel, a vessel
// older than VESSEL4 or one whose dynamic type is no T.
template <typename T>
T* Vessel4Cast(VESSEL* vessel) {
    if (vessel == nullptr || vessel->Version() < kVessel4Version) {
        return nullptr;
    }
    return dynamic_cast<T*>(static_cast<VESSEL4*>(vessel));
}

}  // namespace QERN::internal
