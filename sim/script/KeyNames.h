// Key names of the runner's `key` command: [Shift+][Ctrl+][Alt+]K where K is a letter, a digit
// or a key name (Space, Return, Escape, Tab, Back, F1..F12, Left, Right, Up, Down, ...).
// Names and prefixes are matched without regard to case.
#pragma once

#include <string>

#include "host/Control.h"

namespace sim {

struct KeyPress {
    DWORD code = 0;                       // an OAPI_KEY_ code
    unsigned modifiers = host::MOD_NONE;  // host::KeyModifier bits
};

// False for an unknown key name, an empty key or a repeated or unknown prefix.
bool ParseKey(const std::string& text, KeyPress& key);

}  // namespace sim
