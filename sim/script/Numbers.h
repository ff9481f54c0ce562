// Strict number parsing for the runner: the whole text must be the number.
#pragma once

#include <string>

namespace sim {

// A decimal integer with an optional sign; false on anything else or on overflow.
bool ParseInteger(const std::string& text, long& value);

// A finite decimal number; false on anything else.
bool ParseReal(const std::string& text, double& value);

// A finite number above zero.
bool ParsePositiveReal(const std::string& text, double& value);

}  // namespace sim
