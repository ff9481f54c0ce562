// Reading a cargo class's items with checks: a value the module cannot take is noted for the log
// (class, item, value, what is used instead) and replaced, so that a bad class file never stops a
// vessel.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Orbitersdk.h"
#include "peers/cargo/TextValues.h"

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

    // A number (ParseNumber): `fallback` when missing; when not a number, or below zero (or at zero
    // with `positive`), refused and `fallback`.
    double Number(const char* item, double fallback, bool positive = false) const;

    // A whole number of zero or more; 0 when missing, refused and 0 when bad.
    int32_t Count(const char* item) const;

    // true or false in any case; false when missing, refused and false when neither.
    bool Flag(const char* item) const;

    // One of `names` (exact case) or its number; names[0] when missing, refused and names[0] when
    // unknown.
    int32_t Choice(const char* item, const NamedValue* names, size_t count) const;

    // The log lines of the values refused so far, in the order they were read.
    const std::vector<std::string>& Rejections() const { return rejections; }

private:
    void Reject(const char* item, const std::string& value, const char* why,
                const std::string& used) const;

    FILEHANDLE cfg;
    std::string className;
    mutable std::vector<std::string> rejections;
};

}  // namespace cargo
