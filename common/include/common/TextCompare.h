// The one case-blind comparison of the system's texts (class names, module names, key names).
// Header-only, so that the platform layer, which links nothing of the system, shares it too.
#pragma once

#include <string_view>

namespace QERN::internal {

// True when the two texts are equal but for the case of the letters A to Z; every other byte
// compares as it is, whatever the locale.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace QERN::internal
