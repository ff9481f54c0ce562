// Host-internal: lines kept one after another in one buffer, so that a file read or a block of
// lines written costs a few allocations in all instead of one a line. Cleared, it keeps its room
// for the next lines; moved, its lines stay where they are, so views into them stay valid.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host::detail {

class TextLines {
public:
    TextLines() = default;
    // The GIVEN lines, in order.
    explicit TextLines(const std::vector<std::string>& given);
    TextLines(TextLines&&) = default;
    TextLines& operator=(TextLines&&) = default;
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    size_t Size() const { return ends.size(); }
    bool Empty() const { return ends.empty(); }
    // Line I, valid until the lines change.
    std::string_view operator[](size_t i) const {
        const size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text.data() + begin, ends[i] - begin);
    }

    // Adds LINE whole.
    void Add(std::string_view line) {
        Append(line);
        EndLine();
    }
    // Adds PIECE to the line being built, which ends at EndLine.
    void Append(std::string_view piece) { text.insert(text.end(), piece.begin(), piece.end()); }
    // The characters of the line being built.
    size_t Building() const { return text.size() - (ends.empty() ? 0 : ends.back()); }
    // Ends the line being built, keeping its first KEEP characters (all of them by default).
    void EndLine(size_t keep = std::string::npos);

    // Lines FIRST to FIRST + COUNT of OTHER added here.
    void AddFrom(const TextLines& other, size_t first, size_t count);

    // Every line gone, the room kept.
    void Clear() {
        text.clear();
        ends.clear();
    }

    std::vector<std::string> Copies() const;

private:
    std::vector<char> text;    // a vector's buffer, unlike a short string's, stays where it is
    std::vector<size_t> ends;  // where each line ends in text
};

}  // namespace host::detail
