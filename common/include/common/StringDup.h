// SPDX-License-Identifier: MIT
// The C run time's string duplicate under one name on every compiler. Texts handed across modules
// are made with it and released by their receiver with free.
#pragma once

#include <string.h>

namespace QERN::internal {

inline char* DuplicateString(const char* text) {
#if defined(_MSC_VER)
    return _strdup(text);
#else
    return strdup(text);
#endif
}

}  // namespace QERN::internal
