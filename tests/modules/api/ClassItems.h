// Reading a test vessel's set-up from its class file. The simulator's item functions take a
// writable name, so each reader hands them a copy. A missing item leaves the value as it was.
#pragma once

#include <string>

#include "Orbitersdk.h"

namespace test_items {

inline void Read(FILEHANDLE cfg, const char* name, int& value) {
    std::string item(name);
    oapiReadItem_int(cfg, item.data(), value);
}

inline void Read(FILEHANDLE cfg, const char* name, double& value) {
    std::string item(name);
    oapiReadItem_float(cfg, item.data(), value);
}

inline void Read(FILEHANDLE cfg, const char* name, bool& value) {
    std::string item(name);
    oapiReadItem_bool(cfg, item.data(), value);
}

// True when the item is present; a caller's buffer of 512 bytes holds any value.
inline bool Read(FILEHANDLE cfg, const char* name, std::string& value) {
    std::string item(name);
    char text[512] = "";
    if (!oapiReadItem_string(cfg, item.data(), text)) {
        return false;
    }
    value = text;
    return true;
}

// An enumeration stored as an integer item; 0 when missing.
template <typename E>
E ReadEnum(FILEHANDLE cfg, const char* name) {
    int value = 0;
    Read(cfg, name, value);
    return static_cast<E>(value);
}

}  // namespace test_items
