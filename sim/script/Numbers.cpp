/*
 * Parses whole texts as numbers and words the refusals. ReadInteger and ReadReal do the work and
 * answer with a Reading; the Parse functions reduce it to true or false, while the Quoted
 * functions read the text again to tell the user why it failed. A result is stored only on
 * success, so callers keep their defaults otherwise.
 */
#include "sim/script/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sim {

namespace {

// strtol and strtod skip leading blanks, which a whole-text parse must not accept.
bool StartsPlain(const std::string& text) {
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

// Hexadecimal, "inf" and "nan" forms are not numbers a script means.
bool HasDecimalCharacters(const std::string& text) {
    // Only the characters are checked: "1e" passes here and is refused by ReadReal, since strtod
    // stops before the 'e'.
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' &&
            c != 'e' && c != 'E') {
            return false;
        }
    }
    return true;
}

enum class Reading { NUMBER, NOT_A_NUMBER, TOO_LARGE, TOO_NEAR_ZERO };

Reading ReadInteger(const std::string& text, long& value) {
    if (!StartsPlain(text)) {
        return Reading::NOT_A_NUMBER;
    }
    // strtol sets errno on failure but does not clear it on success, so an old ERANGE would be
    // mistaken for this call's.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The end must be the text's end: "12abc" stops at the 'a' and is refused. This comes before
    // the range check, so overlong digits with a tail count as no number.
    if (end != text.c_str() + text.size() || end == text.c_str()) {
        return Reading::NOT_A_NUMBER;
    }
    if (errno == ERANGE) {
        // Also the answer for values too far below zero.
        return Reading::TOO_LARGE;
    }
    value = parsed;
    return Reading::NUMBER;
}

Reading ReadReal(const std::string& text, double& value) {
    if (!StartsPlain(text) || !HasDecimalCharacters(text)) {
        return Reading::NOT_A_NUMBER;
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || end == text.c_str()) {
        return Reading::NOT_A_NUMBER;
    }
    if (errno == ERANGE) {
        // strtod answers a huge value on overflow, and on underflow a value at most the
        // smallest normal one (a subnormal, or zero).
        return std::fabs(parsed) <= DBL_MIN ? Reading::TOO_NEAR_ZERO : Reading::TOO_LARGE;
    }
    if (!std::isfinite(parsed)) {
        return Reading::TOO_LARGE;
    }
    value = parsed;
    return Reading::NUMBER;
}

std::string Quoted(const std::string& text, Reading reading, const char* kind) {
    std::string quoted = "\"" + text + "\"";
    // Other readings add no reason, so a valid number refused for its range is just quoted.
    if (reading == Reading::TOO_LARGE) {
        quoted += std::string(" (too large to be held as ") + kind + ")";
    } else if (reading == Reading::TOO_NEAR_ZERO) {
        quoted += std::string(" (too near zero to be held as ") + kind + ")";
    }
    return quoted;
}

}  // namespace

bool ParseInteger(const std::string& text, long& value) {
    return ReadInteger(text, value) == Reading::NUMBER;
}

bool ParseReal(const std::string& text, double& value) {
    return ReadReal(text, value) == Reading::NUMBER;
}

bool ParsePositiveReal(const std::string& text, double& value) {
    double parsed = 0;
    // Parsed into a local first, so "0" or "-1" leaves the caller's value alone.
    if (!ParseReal(text, parsed) || !(parsed > 0)) {
        return false;
    }
    value = parsed;
    return true;
}

std::string QuotedInteger(const std::string& text) {
    long ignored = 0;
    return Quoted(text, ReadInteger(text, ignored), "a whole number");
}

std::string QuotedReal(const std::string& text) {
    double ignored = 0;
    return Quoted(text, ReadReal(text, ignored), "a number");
}

std::string FormatNumber(double value) {
    char text[64];
    // %g keeps six significant digits: 0.1 gives "0.1", 1234567 gives "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace sim
