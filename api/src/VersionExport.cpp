// SPDX-License-Identifier: MIT
// The version every module that links the vessel cargo API exports. Compiled into each such
// module itself (an interface source of the API's library), so the linker cannot drop it.
#include "Orbitersdk.h"
#include "common/StringDup.h"

DLLCLBK char* GetQERNVersion() {
    return QERN::internal::DuplicateString("1.1.1");
}
