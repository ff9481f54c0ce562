// Host-internal helpers for the text side: blanks, case-blind comparison, strict numbers and
// the number format that every written file uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::detail {

// The longest line the simulator reads from a file; a caller's string buffer holds one line
// and its terminator.
constexpr size_t kMaxLineLength = 511;

bool IsBlank(char c);
std::string_view Trim(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// The text with A to Z made lower case: two texts are EqualsNoCase exactly when these are equal.
std::string LowerCase(std::string_view text);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The text before the first ';', trimmed.
std::string_view StripComment(std::string_view line);

// The line cut at its first NUL and at kMaxLineLength characters; whether that changes it.
std::string ClipLine(std::string_view line);
bool NeedsClipping(std::string_view line);

// Splits at runs of blanks.
std::vector<std::string_view> SplitWords(std::string_view text);
// The first word of TEXT, blanks skipped, with TEXT left holding what follows it; empty when no
// word is left. A line's words one by one, without a list of them.
std::string_view NextWord(std::string_view& text);

// Whole-text numbers (the strict parsers): surrounding blanks allowed, anything else makes them
// fail. Doubles must
// be finite; ints must be decimal and in range.
bool ParseDouble(std::string_view text, double& value);
bool ParseInt(std::string_view text, int& value);

// Numbers as sscanf reads them ("%lf", "%d"): from the start of the text, blanks skipped, as far
// as a number goes, so "100 kg" is 100 and "5.7" as an int is 5. ScanDoubles reads up to COUNT
// numbers one after the other and answers how many it read. Doubles must be finite, ints in range.
size_t ScanDoubles(std::string_view text, double* values, size_t count);
bool ScanDouble(std::string_view text, double& value);
bool ScanInt(std::string_view text, int& value);
// A boolean as the simulator reads one: a value beginning with true or false in either case.
bool ScanBool(std::string_view text, bool& value);

// The shortest text that reads back as the same double.
std::string FormatNumber(double value);
// FormatNumber's text, kept on the stack.
class NumberText {
public:
    explicit NumberText(double value);
    std::string_view View() const { return std::string_view(chars, size); }

private:
    char chars[32];  // to_chars' shortest form of a double has at most 24
    size_t size;
};

// VALUE rounded to a whole number of STEPs, then as FormatNumber writes it: a saved value drops
// the rounding noise of the arithmetic behind it ("90", not "90.00000000000001").
std::string FormatRounded(double value, double step);

// The texts of FormatNumber, FormatRounded, of COUNT numbers with a blank between them and of an
// int (as std::to_string writes it) added to OUT: a line of numbers is made without a string for
// each.
void AppendNumber(std::string& out, double value);
void AppendRounded(std::string& out, double value, double step);
void AppendNumbers(std::string& out, const double* values, size_t count);
void AppendInt(std::string& out, long long value);

// A short, printable rendering of a line for a log message.
std::string Excerpt(std::string_view line);

}  // namespace host::detail
