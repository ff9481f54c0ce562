/*
 * Formats printf-style text into the rack's scratch buffer; the variadic form passes its arguments
 * on to the va_list form.
 */
#include "rack/RackText.h"

#include <cstdio>

namespace QERN {

int FormatTextV(RackText& buffer, const char* format, va_list args) {
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // vsnprintf reports the uncut length: a text of 300 characters gives 255.
    return length < RACK_TEXT_SIZE ? length : RACK_TEXT_SIZE - 1;
}

int FormatText(RackText& buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int length = FormatTextV(buffer, format, args);
    va_end(args);
    return length;
}

}  // namespace QERN
