// SPDX-License-Identifier: MIT
// The Windows header as a module built on Linux finds it: the types, constants and calls the
// simulator's SDK header brings, none of which shows anything headless.
#pragma once

#include "WindowsTypes.h"
