#include "script/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sim {

namespace {

// strtol and strtod skip leading blanks, which a whole-text parse must not accept.
bool StartsPlain(const std::string& text) {
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

}  // namespace

bool ParseInteger(const std::string& text, long& value) {
    if (!StartsPlain(text)) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno == ERANGE || end != text.c_str() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseReal(const std::string& text, double& value) {
    if (!StartsPlain(text)) {
        return false;
    }
    // Hexadecimal, "inf" and "nan" forms are not numbers a script means.
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' &&
            c != 'e' && c != 'E') {
            return false;
        }
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParsePositiveReal(const std::string& text, double& value) {
    double parsed = 0;
    if (!ParseReal(text, parsed) || !(parsed > 0)) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace sim
