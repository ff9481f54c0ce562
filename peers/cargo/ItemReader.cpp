/*
 * Fetches single class items as text and converts them to checked values. A missing item yields
 * its default silently; a refused one also leaves a line in the rejections, which gather in
 * reading order until the caller takes them.
 */
#include "peers/cargo/ItemReader.h"

namespace cargo {

namespace {

// The simulator's item functions take a writable name; a value fits 512 bytes.
bool ReadItem(FILEHANDLE cfg, const char* item, std::string& value) {
    std::string name(item);
    char text[512] = "";
    // An item present but blank counts as missing, so it is not logged. The caller's string is
    // written only on success.
    if (!oapiReadItem_string(cfg, name.data(), text) || text[0] == '\0') {
        return false;
    }
    value = text;
    return true;
}

}  // namespace

bool ItemReader::Text(const char* item, std::string& value) const {
    return ReadItem(cfg, item, value);
}

double ItemReader::Number(const char* item, double fallback, bool positive) const {
    std::string text;
    if (!ReadItem(cfg, item, text)) {
        return fallback;
    }
    double value = 0.0;
    if (!ParseNumber(text, value)) {
        Reject(item, text, "is not a number", FormatNumber(fallback));
        return fallback;
    }
    // Zero is refused only with `positive`: a Size of 0 falls back, a Mass of 0 stands. The
    // fallback itself is not checked.
    if (value < 0.0 || (positive && value == 0.0)) {
        Reject(item, text, positive ? "is not above zero" : "is negative", FormatNumber(fallback));
        return fallback;
    }
    return value;
}

int32_t ItemReader::Count(const char* item) const {
    std::string text;
    if (!ReadItem(cfg, item, text)) {
        return 0;
    }
    int32_t value = 0;
    // Parsing stops at the first character that is no digit, so "12 crates" counts as 12.
    if (!ParseWhole(text, value)) {
        Reject(item, text, "is not a whole number", "0");
        return 0;
    }
    if (value < 0) {
        Reject(item, text, "is negative", "0");
        return 0;
    }
    return value;
}

bool ItemReader::Flag(const char* item) const {
    std::string text;
    if (!ReadItem(cfg, item, text)) {
        return false;
    }
    // Only the beginning is compared, so text after the word does no harm.
    if (StartsWithNoCase(text, "true")) {
        return true;
    }
    if (!StartsWithNoCase(text, "false")) {
        Reject(item, text, "is neither true nor false", "false");
    }
    return false;
}

int32_t ItemReader::Choice(const char* item, const NamedValue* names, size_t count) const {
    std::string text;
    if (!ReadItem(cfg, item, text)) {
        return names[0].value;
    }
    // Here the whole text must match, unlike in the number readers. The table needs at least one
    // entry, as names[0] is the default.
    for (size_t i = 0; i < count; ++i) {
        // A name as written, or its number written plainly ("2", not "02" or "2.0").
        if (text == names[i].name || text == std::to_string(names[i].value)) {
            return names[i].value;
        }
    }
    Reject(item, text, "is not a known value",
           std::string(names[0].name) + " (" + std::to_string(names[0].value) + ")");
    return names[0].value;
}

// Callable from the const readers because the list is mutable. A Mass of -5 in a class named Crate
// gives: class Crate: Mass "-5" is negative; 1000 used.
void ItemReader::Reject(const char* item, const std::string& value, const char* why,
                        const std::string& used) const {
    rejections.push_back("class " + className + ": " + item + " \"" + value + "\" " + why + "; " +
                         used + " used");
}

}  // namespace cargo
