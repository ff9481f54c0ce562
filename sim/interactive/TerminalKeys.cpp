/*
 * Sorts curses key codes into those the interactive mode keeps for itself and those it passes on
 * by name. The caller asks the Is... functions first and TerminalKeyName last; a key after Esc
 * skips those questions, so Alt+q is sent on rather than quitting.
 */
#include "sim/interactive/TerminalKeys.h"

#include <curses.h>

#include <cctype>

namespace sim {

const int kEscapeCode = 27;
// Ctrl adds 24 to the function key's number: 24 + 3 = 27.
const int kCtrlF3Code = KEY_F(27);

namespace {

const int kCtrlC = 3;

struct CharacterKey {
    int code;
    const char* name;
};

// Characters of a US keyboard's keys, and the keys that give them with Shift.
const CharacterKey kCharacterKeys[] = {
    {' ', "Space"},
    {'\t', "Tab"},
    {'\n', "Return"},
    {'\r', "Return"},
    {KEY_ENTER, "Return"},
    {127, "Back"},
    {'\b', "Back"},
    {KEY_BACKSPACE, "Back"},
    {'-', "Minus"},
    {'=', "Equals"},
    {',', "Comma"},
    {'.', "Period"},
    {'/', "Slash"},
    {'\\', "Backslash"},
    {';', "Semicolon"},
    {'\'', "Apostrophe"},
    {'`', "Grave"},
    {'[', "LBracket"},
    {']', "RBracket"},
    {'!', "Shift+1"},
    {'@', "Shift+2"},
    {'#', "Shift+3"},
    {'$', "Shift+4"},
    {'%', "Shift+5"},
    {'^', "Shift+6"},
    {'&', "Shift+7"},
    {'*', "Shift+8"},
    {'(', "Shift+9"},
    {')', "Shift+0"},
    {'_', "Shift+Minus"},
    {'+', "Shift+Equals"},
    {'<', "Shift+Comma"},
    {'>', "Shift+Period"},
    {'?', "Shift+Slash"},
    {'|', "Shift+Backslash"},
    {':', "Shift+Semicolon"},
    {'"', "Shift+Apostrophe"},
    {'~', "Shift+Grave"},
    {'{', "Shift+LBracket"},
    {'}', "Shift+RBracket"},
    {KEY_LEFT, "Left"},
    {KEY_RIGHT, "Right"},
    {KEY_UP, "Up"},
    {KEY_DOWN, "Down"},
    {KEY_HOME, "Home"},
    {KEY_END, "End"},
    {KEY_PPAGE, "PageUp"},
    {KEY_NPAGE, "PageDown"},
    {KEY_IC, "Insert"},
    {KEY_DC, "Delete"},
    {KEY_BTAB, "Shift+Tab"},
};

// Higher function key codes, such as KEY_F(13), get no name.
const int kFunctionKeys = 12;

}  // namespace

// Only the lowercase q quits; Q goes on as Shift+Q.
bool IsQuitKey(int code) {
    return code == 'q' || code == kCtrlC;
}

bool IsNextFocusKey(int code) {
    return code == KEY_F(3);
}

bool IsPreviousFocusKey(int code) {
    return code == kCtrlF3Code;
}

std::string TerminalKeyName(int code) {
    // The table must come before the control characters: Tab is 9 and would otherwise be named
    // Ctrl+I, and Return, 13, Ctrl+M.
    for (const CharacterKey& key : kCharacterKeys) {
        if (key.code == code) {
            return key.name;
        }
    }
    for (int f = 1; f <= kFunctionKeys; ++f) {
        if (code == KEY_F(f)) {
            return "F" + std::to_string(f);
        }
    }
    if (code >= 'a' && code <= 'z') {
        return std::string(1, static_cast<char>(std::toupper(code)));
    }
    if (code >= 'A' && code <= 'Z') {
        return "Shift+" + std::string(1, static_cast<char>(code));
    }
    if (code >= '0' && code <= '9') {
        return std::string(1, static_cast<char>(code));
    }
    if (code >= 1 && code <= 26) {
        // Code 2 gives 'A' + 1, hence "Ctrl+B".
        return "Ctrl+" + std::string(1, static_cast<char>('A' + code - 1));
    }
    // Reached by KEY_RESIZE, for one, which the caller then drops because the name is empty.
    return std::string();
}

}  // namespace sim
