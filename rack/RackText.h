// Formatting into the rack's fixed scratch text: a text longer than the buffer is cut at its end,
// never written past it.
#pragma once

#include <cstdarg>

namespace QERN {

const int RACK_TEXT_SIZE = 256;  // the text's end included [bytes]
using RackText = char[RACK_TEXT_SIZE];

// Formats into `buffer`; returns the length of what the buffer holds (0 on an encoding error).
int FormatText(RackText& buffer, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
int FormatTextV(RackText& buffer, const char* format, va_list args);

// `text`, or "" for null: the cargo API may report no text where a line expects one.
inline const char* TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace QERN
