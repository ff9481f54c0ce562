// SPDX-License-Identifier: MIT
// The SDK's <lua/lualib.h>: Debian's Lua 5.1, with C linkage as the SDK includes it.
#pragma once

extern "C" {
#include <lua5.1/lualib.h>
}
