/*
 * Copies text byte by byte, replacing each control byte with a four-character escape.
 */
#include "sim/script/Printable.h"

#include <cstdio>

namespace sim {

namespace {

const unsigned char kFirstVisible = 0x20;
const unsigned char kDelete = 0x7f;

}  // namespace

std::string Printable(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // byte.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < kFirstVisible || byte == kDelete) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace sim
