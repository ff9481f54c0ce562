// Keys typed on the terminal as the simulator's keys: a lowercase letter is the letter key, an
// uppercase one Shift with it, a control character Ctrl with its letter; digits, blanks,
// punctuation (shifted ones as Shift with their key), arrows and function keys are their keys.
// q and Ctrl+C end the interactive mode instead, and so does Esc on its own; F3 and Ctrl+F3 move
// the focus;
// Alt with a key arrives as Esc followed by the key.
#pragma once

#include <string>

#include "sim/script/KeyNames.h"

namespace sim {

// The Escape character that begins an Alt sequence or stands alone for Esc.
extern const int kEscapeCode;

// True for q and Ctrl+C.
bool IsQuitKey(int code);

// True for F3, which passes the focus on to the next vessel (as the simulator's F3 chooses the
// focus vessel) instead of reaching the focus vessel.
bool IsNextFocusKey(int code);

// True for Ctrl+F3, which gives the focus back to the vessel that had it before, as in the
// simulator.
bool IsPreviousFocusKey(int code);

// The curses code of Ctrl+F3 (xterm's numbering of modified function keys), which the terminal
// set-up teaches curses where the terminal's description lacks it.
extern const int kCtrlF3Code;

// The simulator key for a curses key code (a character or a KEY_ code), named as the `key`
// command names it ("Shift+A", "Ctrl+B", "F1", "Space"); empty for codes that stand for no key.
std::string TerminalKeyName(int code);

}  // namespace sim
