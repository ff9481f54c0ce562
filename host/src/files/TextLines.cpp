/*
 * Builds and copies lines held in one buffer, where each entry of ends closes one line and begins
 * the next.
 */
#include "host/src/files/TextLines.h"

#include <algorithm>

namespace host::detail {

TextLines::TextLines(const std::vector<std::string>& given) {
    size_t size = 0;
    for (const std::string& line : given) {
        size += line.size();
    }
    text.reserve(size);
    ends.reserve(given.size());
    for (const std::string& line : given) {
        Add(line);
    }
}

void TextLines::EndLine(size_t keep) {
    const size_t begin = ends.empty() ? 0 : ends.back();
    // Only the line being built is cut: with one finished line of 3 characters, 5 more in the
    // buffer and a keep of 2, text shrinks from 8 to 5.
    text.resize(begin + std::min(keep, text.size() - begin));
    ends.push_back(text.size());
}

void TextLines::AddFrom(const TextLines& other, size_t first, size_t count) {
    for (size_t i = first; i < first + count; ++i) {
        Add(other[i]);
    }
}

std::vector<std::string> TextLines::Copies() const {
    std::vector<std::string> copies;
    copies.reserve(Size());
    for (size_t i = 0; i < Size(); ++i) {
        copies.emplace_back((*this)[i]);
    }
    return copies;
}

}  // namespace host::detail
