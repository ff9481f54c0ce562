#include "common/UniqueName.h"

#include "Orbitersdk.h"
#include "common/StringDup.h"

namespace QERN::internal {

void MakeUniqueName(std::string& name) {
    // A string of our own, not a fixed buffer: names of any length stay whole.
    for (unsigned long n = 1;; ++n) {
        std::string candidate = name + std::to_string(n);
        if (oapiGetVesselByName(candidate.data()) == nullptr) {
            name = candidate;
            return;
        }
    }
}

char* NewUniqueName(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    std::string unique(name);
    MakeUniqueName(unique);
    return DuplicateString(unique.c_str());
}

}  // namespace QERN::internal
