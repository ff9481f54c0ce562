// Strict number parsing for the runner (the whole text must be the number), and numbers as the
// runner writes them.
#pragma once

#include <string>

namespace sim {

// A decimal integer with an optional sign; false on anything else or on overflow.
bool ParseInteger(const std::string& text, long& value);

// A finite decimal number that a double holds to full precision; false on anything else, on
// overflow and on underflow (a magnitude below about 2.2e-308).
bool ParseReal(const std::string& text, double& value);

// A finite number above zero.
bool ParsePositiveReal(const std::string& text, double& value);

// A text the parsers above refused, quoted for a message, with what is wrong when it is a
// number that cannot be held: "\"1e-308\" (too near zero to be held as a number)",
// "\"1e999\" (too large to be held as a number)"; only the quoted text when it is no number.
std::string QuotedInteger(const std::string& text);
std::string QuotedReal(const std::string& text);

// `value` as printf's %g writes it ("0.05", "10000", "1e+07").
std::string FormatNumber(double value);

}  // namespace sim
