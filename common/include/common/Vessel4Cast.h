// Casting a vessel object to a class of its module. VESSEL has no virtual functions to check a
// cast from: only its version tells that the object is a VESSEL4, from which the cast can be
// checked.
#pragma once

#include <cstddef>
#include <typeinfo>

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

// Vessel4Cast, with its answers kept by the object's dynamic type. A cast to a class of another
// module compares type names along the object's bases (a sixth of a walk that recognises every
// cargo in reach); the answer depends only on the dynamic type and on which of its VESSEL4
// subobjects the object is, both read from the object's own type information at the cost of a
// few loads. A type is known by its type_info object, which stays while its module is loaded:
// a caster must not outlive the modules whose vessels it has met (the vessels of a session, whose
// modules stay loaded until it ends).
template <typename T>
class Vessel4Caster {
public:
    T* operator()(VESSEL* vessel) {
        if (vessel == nullptr || vessel->Version() < kVessel4Version) {
            return nullptr;
        }
        auto* v4 = static_cast<VESSEL4*>(vessel);
        const std::type_info* type = &typeid(*v4);
        char* whole = static_cast<char*>(dynamic_cast<void*>(v4));
        const std::ptrdiff_t top = reinterpret_cast<char*>(v4) - whole;
        for (size_t i = 0; i < known; ++i) {
            const Answer& a = answers[i];
            if (a.type == type && a.top == top) {
                return a.isT ? static_cast<T*>(static_cast<void*>(whole + a.offset)) : nullptr;
            }
        }
        T* cast = dynamic_cast<T*>(v4);
        Answer& a = answers[known < kTypes ? known++ : next++ % kTypes];
        a.type = type;
        a.top = top;
        a.isT = cast != nullptr;
        a.offset = cast != nullptr ? reinterpret_cast<char*>(cast) - whole : 0;
        return cast;
    }

private:
    // The types remembered; a world has a few classes of module, and a later type takes the
    // place of the earliest.
    static constexpr size_t kTypes = 8;
    struct Answer {
        const std::type_info* type;
        std::ptrdiff_t top;  // the VESSEL4 subobject's place in the whole object [bytes]
        bool isT;
        std::ptrdiff_t offset;  // the T subobject's place in the whole object [bytes]
    };
    Answer answers[kTypes] = {};
    size_t known = 0;
    size_t next = 0;
};

}  // namespace QERN::internal
