// The module's reading and writing of value texts (class items, scenario lines, log lines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cargo {

// A number from the start of `text` (leading blanks skipped, the rest ignored), as the simulator
// reads numbers ("100 kg" is 100); false when it does not begin with a finite number.
bool ParseNumber(const std::string& text, double& value);

// A whole number from the start of `text` that fits 32 bits; false otherwise.
bool ParseWhole(const std::string& text, int32_t& value);

// Case-blind comparisons of ASCII letters.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EqualsNoCase(std::string_view a, std::string_view b);

// A double in its shortest exact form.
std::string FormatNumber(double value);

// Writes "QERN Cargo: " and `text` as one line to the host log.
void WriteLogLine(const std::string& text);

}  // namespace cargo
