/*
 * Converts between text and values for the item and scenario readers. A parser that returns false
 * leaves its output untouched.
 */
#include "peers/cargo/TextValues.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Orbitersdk.h"

namespace cargo {

bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // An unmoved end means nothing was converted. strtod also accepts "inf" and "nan", and makes
    // infinity of "1e999"; the finite test refuses them.
    if (end == text.c_str() || !std::isfinite(d)) {
        return false;
    }
    value = d;
    return true;
}

bool ParseWhole(const std::string& text, int32_t& value) {
    char* end = nullptr;
    // strtol sets errno but never clears it, so a stale ERANGE would refuse a good number. Where
    // long has 64 bits, 3000000000 converts without error and only the limits below refuse it.
    errno = 0;
    long n = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || n < std::numeric_limits<int32_t>::min() ||
        n > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    value = static_cast<int32_t>(n);
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char may hold.
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

std::string FormatNumber(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer bounds the string.
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

void WriteLogLine(const std::string& text) {
    std::string line = "QERN Cargo: " + text;
    oapiWriteLog(line.data());
}

}  // namespace cargo
