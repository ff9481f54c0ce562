/*
 * Reads key texts such as "Ctrl+F3" into a key code and modifier bits. ParseKey strips the
 * prefixes from the left, gathering their bits, and hands what remains to ParseKeyName, which
 * looks up single characters by index and longer names in a table. The caller's KeyPress is
 * written only once the whole text has been understood.
 */
#include "sim/script/KeyNames.h"

#include <cctype>
#include <string_view>

#include "common/TextCompare.h"

namespace sim {

namespace {

struct NamedKey {
    const char* name;
    DWORD code;
};

// Several names may share one code, as Return and Enter do. Single characters never reach this
// table, so an entry with a one-letter name would not be found.
const NamedKey kNamedKeys[] = {
    {"Space", OAPI_KEY_SPACE},
    {"Return", OAPI_KEY_RETURN},
    {"Enter", OAPI_KEY_RETURN},
    {"Escape", OAPI_KEY_ESCAPE},
    {"Esc", OAPI_KEY_ESCAPE},
    {"Tab", OAPI_KEY_TAB},
    {"Back", OAPI_KEY_BACK},
    {"Backspace", OAPI_KEY_BACK},
    {"Minus", OAPI_KEY_MINUS},
    {"Equals", OAPI_KEY_EQUALS},
    {"Comma", OAPI_KEY_COMMA},
    {"Period", OAPI_KEY_PERIOD},
    {"Slash", OAPI_KEY_SLASH},
    {"Backslash", OAPI_KEY_BACKSLASH},
    {"Semicolon", OAPI_KEY_SEMICOLON},
    {"Apostrophe", OAPI_KEY_APOSTROPHE},
    {"Grave", OAPI_KEY_GRAVE},
    {"LBracket", OAPI_KEY_LBRACKET},
    {"RBracket", OAPI_KEY_RBRACKET},
    {"Left", OAPI_KEY_LEFT},
    {"Right", OAPI_KEY_RIGHT},
    {"Up", OAPI_KEY_UP},
    {"Down", OAPI_KEY_DOWN},
    {"Home", OAPI_KEY_HOME},
    {"End", OAPI_KEY_END},
    {"PageUp", OAPI_KEY_PRIOR},
    {"PageDown", OAPI_KEY_NEXT},
    {"Insert", OAPI_KEY_INSERT},
    {"Delete", OAPI_KEY_DELETE},
    {"F1", OAPI_KEY_F1},
    {"F2", OAPI_KEY_F2},
    {"F3", OAPI_KEY_F3},
    {"F4", OAPI_KEY_F4},
    {"F5", OAPI_KEY_F5},
    {"F6", OAPI_KEY_F6},
    {"F7", OAPI_KEY_F7},
    {"F8", OAPI_KEY_F8},
    {"F9", OAPI_KEY_F9},
    {"F10", OAPI_KEY_F10},
    {"F11", OAPI_KEY_F11},
    {"F12", OAPI_KEY_F12},
};

// Letters in alphabetical order; the keyboard codes follow the key rows, not the alphabet.
const DWORD kLetterKeys[26] = {
    OAPI_KEY_A, OAPI_KEY_B, OAPI_KEY_C, OAPI_KEY_D, OAPI_KEY_E, OAPI_KEY_F, OAPI_KEY_G,
    OAPI_KEY_H, OAPI_KEY_I, OAPI_KEY_J, OAPI_KEY_K, OAPI_KEY_L, OAPI_KEY_M, OAPI_KEY_N,
    OAPI_KEY_O, OAPI_KEY_P, OAPI_KEY_Q, OAPI_KEY_R, OAPI_KEY_S, OAPI_KEY_T, OAPI_KEY_U,
    OAPI_KEY_V, OAPI_KEY_W, OAPI_KEY_X, OAPI_KEY_Y, OAPI_KEY_Z,
};

// Indexed by the digit's value, so 0 must stay first even though it ends the row on a keyboard.
const DWORD kDigitKeys[10] = {
    OAPI_KEY_0, OAPI_KEY_1, OAPI_KEY_2, OAPI_KEY_3, OAPI_KEY_4,
    OAPI_KEY_5, OAPI_KEY_6, OAPI_KEY_7, OAPI_KEY_8, OAPI_KEY_9,
};

struct Prefix {
    const char* name;
    unsigned modifier;
};

// The names include the '+', because ParseKey compares the piece up to and including it.
const Prefix kPrefixes[] = {
    {"Shift+", host::MOD_SHIFT},
    {"Ctrl+", host::MOD_CTRL},
    {"Alt+", host::MOD_ALT},
};

bool ParseKeyName(const std::string& name, DWORD& code) {
    if (name.size() == 1) {
        // The character tests are defined for unsigned char values, not for negative chars.
        const auto c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) {
            // Either case gives the same index: 'C' becomes 'c', and 'c' - 'a' is 2, the entry of
            // OAPI_KEY_C. Case never implies Shift.
            code = kLetterKeys[std::tolower(c) - 'a'];
            return true;
        }
        if (std::isdigit(c)) {
            code = kDigitKeys[c - '0'];
            return true;
        }
        // Punctuation is refused here; such keys go by name, as in "Comma" or "Slash".
        return false;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (QERN::internal::EqualsIgnoringCase(name, key.name)) {
            code = key.code;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParseKey(const std::string& text, KeyPress& key) {
    unsigned modifiers = host::MOD_NONE;
    size_t at = 0;
    // Each round takes one prefix, in any order. "Ctrl+Shift+F3" has a '+' at 4 and at 10: the
    // rounds take "Ctrl+" and "Shift+", at moves to 5 and then 11, and "F3" is left as the key.
    for (;;) {
        const size_t plus = text.find('+', at);
        // A '+' at the very end is never a prefix separator ("Shift+" alone names no key).
        if (plus == std::string::npos || plus + 1 == text.size()) {
            break;
        }
        const Prefix* prefix = nullptr;
        for (const Prefix& p : kPrefixes) {
            if (QERN::internal::EqualsIgnoringCase(std::string_view(text).substr(at, plus + 1 - at),
                                                   p.name)) {
                prefix = &p;
            }
        }
        // The bit test refuses a repeat such as "Shift+Shift+A", which OR-ing the bits would
        // otherwise hide.
        if (prefix == nullptr || (modifiers & prefix->modifier) != 0) {
            return false;
        }
        modifiers |= prefix->modifier;
        at = plus + 1;
    }
    DWORD code = 0;
    // An empty remainder or a bare "Shift+" matches no name, so it fails here.
    if (!ParseKeyName(text.substr(at), code)) {
        return false;
    }
    key.code = code;
    key.modifiers = modifiers;
    return true;
}

}  // namespace sim
