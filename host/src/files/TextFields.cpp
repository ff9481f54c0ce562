/*
 * Cuts, compares, reads and writes the small pieces of text that lines are made of. The trimming
 * and word functions return views into the caller's text, so that text must outlive them. Number
 * reading comes in two kinds: the Parse functions need the whole text to be a number, while the
 * Scan functions take one from its start. When either kind fails, the caller's value is left as it
 * was. Number writing goes through NumberText, so every double gets the same format.
 */
#include "host/src/files/TextFields.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace host::detail {

bool IsBlank(char c) {
    // Takes negative char values too, for which std::isspace is undefined.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

namespace {

// A to Z in lower case, every other character as it is.
char LowerChar(char c) {
    // The locale plays no part: bytes outside ASCII match only themselves.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerChar(a[i]) != LowerChar(b[i])) {
            return false;
        }
    }
    return true;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = LowerChar(c);
    }
    return lower;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view StripComment(std::string_view line) {
    size_t semicolon = line.find(';');
    // Without a ';' the position is npos, and substr then keeps the whole line.
    return Trim(line.substr(0, semicolon));
}

bool NeedsClipping(std::string_view line) {
    // A line of exactly kMaxLineLength characters passes unchanged; one more makes it need the
    // cut.
    return line.size() > kMaxLineLength || line.find('\0') != std::string_view::npos;
}

std::string ClipLine(std::string_view line) {
    size_t nul = line.find('\0');
    if (nul != std::string_view::npos) {
        line = line.substr(0, nul);
    }
    return std::string(line.substr(0, kMaxLineLength));
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        size_t begin = i;
        while (i < text.size() && !IsBlank(text[i])) {
            ++i;
        }
        // Blanks at the end of the text leave i at begin, and no empty word may be added for them.
        if (i > begin) {
            words.push_back(text.substr(begin, i - begin));
        }
    }
    return words;
}

std::string_view NextWord(std::string_view& text) {
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) {
        ++begin;
    }
    size_t end = begin;
    while (end < text.size() && !IsBlank(text[end])) {
        ++end;
    }
    std::string_view word = text.substr(begin, end - begin);
    // The blank after the word stays in the text: "  ab cd" gives "ab" and leaves " cd" for the
    // next call.
    text.remove_prefix(end);
    return word;
}

namespace {

// A terminated copy of a text for strtod and strtol, on the stack for any line a file holds.
class Terminated {
public:
    explicit Terminated(std::string_view text) {
        // The strict comparison leaves room for the terminator: 511 characters still fit in local,
        // 512 go to the heap.
        if (text.size() < sizeof local) {
            text.copy(local, text.size());
            local[text.size()] = '\0';
            chars = local;
        } else {
            heap.assign(text);
            chars = heap.c_str();
        }
    }
    const char* c_str() const { return chars; }

private:
    char local[kMaxLineLength + 1];
    std::string heap;
    const char* chars;
};

}  // namespace

bool ParseDouble(std::string_view text, double& value) {
    // strtod also takes hexadecimal and inf/nan, which no configuration writes, so only plain
    // decimal forms pass.
    std::string_view trimmed = Trim(text);
    if (trimmed.empty() || trimmed.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return false;
    }
    // The character check lets texts such as "1-2" and "1e" through. strtod stops after the 1 in
    // both, and the comparison of end with the full length below rejects them.
    Terminated copy(trimmed);
    char* end = nullptr;
    double parsed = std::strtod(copy.c_str(), &end);
    // Overflow gives infinity and fails here; underflow gives a usable tiny number.
    if (end != copy.c_str() + trimmed.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseInt(std::string_view text, int& value) {
    std::string_view t = Trim(text);
    // from_chars accepts no leading '+', so one is taken off here. The second check keeps "+-5"
    // from passing as -5, and a lone "+" leaves an empty text, which fails below.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') {
            return false;
        }
    }
    int parsed = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        return false;
    }
    value = parsed;
    return true;
}

namespace {

// One number from the start of TEXT as strtod reads it, TEXT then left holding what follows it;
// false when no finite number is there. from_chars reads the plain decimal forms where they
// stand; the forms it does not read as strtod does (a leading '+', hexadecimal, a value out of
// range) go to strtod.
bool ScanNumber(std::string_view& text, double& value) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    const std::string_view rest = text.substr(start);
    const size_t sign = !rest.empty() && (rest[0] == '+' || rest[0] == '-') ? 1 : 0;
    // from_chars would read "0x10" as 0 and leave "x10" behind, where strtod reads 16. The sign is
    // stepped over so that "-0x10" is recognised too.
    const bool hex = rest.size() >= sign + 2 && rest[sign] == '0' &&
                     (rest[sign + 1] == 'x' || rest[sign + 1] == 'X');
    if (!hex && (rest.empty() || rest[0] != '+')) {
        double parsed = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
        // invalid_argument means that no number starts here. The second half turns away "inf" and
        // "nan", which from_chars reads successfully.
        if (ec == std::errc::invalid_argument || (ec == std::errc() && !std::isfinite(parsed))) {
            return false;
        }
        // A value out of range falls through to strtod, which tells the two cases apart: "1e999"
        // becomes infinity and is refused, while "1e-999" becomes zero or a tiny number and is
        // accepted.
        if (ec == std::errc()) {
            value = parsed;
            text.remove_prefix(static_cast<size_t>(ptr - text.data()));
            return true;
        }
    }
    Terminated copy(rest);
    char* end = nullptr;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    // end points into the copy, which begins after the skipped blanks, so start is added to get
    // the distance in the caller's text.
    text.remove_prefix(start + static_cast<size_t>(end - copy.c_str()));
    return true;
}

}  // namespace

size_t ScanDoubles(std::string_view text, double* values, size_t count) {
    size_t read = 0;
    // Stops at the first text that is no number: "1 2 x" with a count of 3 answers 2 and leaves
    // values[2] untouched. A comma stops it too, so "1,2" gives one number.
    while (read < count && ScanNumber(text, values[read])) {
        ++read;
    }
    return read;
}

bool ScanDouble(std::string_view text, double& value) {
    return ScanDoubles(text, &value, 1) == 1;
}

bool ScanInt(std::string_view text, int& value) {
    Terminated copy(text);
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    long parsed = std::strtol(copy.c_str(), &end, 10);
    if (end == copy.c_str() || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool ScanBool(std::string_view text, bool& value) {
    // Leading blanks are not skipped here, so " true" is no boolean unless the caller trims it
    // first.
    if (StartsWithNoCase(text, "true")) {
        value = true;
        return true;
    }
    if (StartsWithNoCase(text, "false")) {
        value = false;
        return true;
    }
    return false;
}

NumberText::NumberText(double value) {
    // to_chars writes no terminator; the text is known only by its size, which is why View builds
    // it from both.
    auto [ptr, ec] = std::to_chars(chars, chars + sizeof chars, value);
    if (ec != std::errc()) {
        chars[0] = '0';
        ptr = chars + 1;
    }
    size = static_cast<size_t>(ptr - chars);
}

void AppendNumber(std::string& out, double value) {
    // The temporary NumberText lives until the end of this statement, so its view is still valid
    // while it is appended.
    out += NumberText(value).View();
}

void AppendRounded(std::string& out, double value, double step) {
    // With a step of 0.5, 2.3 becomes 4.6 steps, rounds to 5 and gives 2.5. Halves round away from
    // zero: 1.25 gives 1.5.
    double rounded = std::round(value / step) * step;
    AppendNumber(out, rounded == 0 ? 0.0 : rounded);  // never "-0"
}

void AppendNumbers(std::string& out, const double* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            out += ' ';
        }
        AppendNumber(out, values[i]);
    }
}

void AppendInt(std::string& out, long long value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion fits and its
    // error code needs no check.
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string FormatNumber(double value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

std::string FormatRounded(double value, double step) {
    std::string text;
    AppendRounded(text, value, step);
    return text;
}

std::string Excerpt(std::string_view line) {
    constexpr size_t kMax = 60;
    std::string out;
    for (size_t i = 0; i < line.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (line.size() > kMax) {
        out += "...";
    }
    return "\"" + out + "\"";
}

}  // namespace host::detail
