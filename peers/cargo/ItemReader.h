// Reading a cargo class's items with checks: a value the module cannot take is logged (class,
// item, value, what is used instead) and replaced, so that a bad class file never stops a vessel.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Orbitersdk.h"

namespace cargo {

// An enumerator's name as class files write it.
struct NamedValue {
    const char* name;
    int32_t value;
};

class ItemReader {
public:
    ItemReader(FILEHANDLE file, std::string name) : cfg(file), className(std::move(name)) {}

    // The item's text; false when it is missing (or empty).
    bool Text(const char* item, std::string& value) const;

    // A number read from the start of the value, as the simulator reads numbers ("100 kg" is 100).
    // `fallback` when missing; when not a number, or below zero (or at zero with `positive`),
    // logged and `fallback`.
    double Number(const char* item, double fallback, bool positive = false) const;

    // A whole number of zero or more; 0 when missing, logged and 0 when bad.
    int32_t Count(const char* item) const;

    // true or false in any case; false when missing, logged and false when neither.
    bool Flag(const char* item) const;

    // One of `names` (exact case) or its number; names[0] when missing, logged and names[0] when
    // unknown.
    int32_t Choice(const char* item, const NamedValue* names, size_t count) const;

    const std::string& ClassName() const { return className; }

private:
    void Reject(const char* item, const std::string& value, const char* why,
                const std::string& used) const;

    FILEHANDLE cfg;
    std::string className;
};

// A number from the start of `text` (leading blanks skipped, the rest ignored); false when it
// does not begin with a finite number.
bool ParseNumber(const std::string& text, double& value);

// A whole number from the start of `text` that fits 32 bits; false otherwise.
bool ParseWhole(const std::string& text, int32_t& value);

// Writes "QERN Cargo: " and `text` as one line to the host log.
void WriteLogLine(const std::string& text);

// A double in its shortest exact form, for log lines.
std::string FormatNumber(double value);

}  // namespace cargo
