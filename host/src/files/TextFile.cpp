// Text files read in pieces and cut into lines as they come, so that a long line costs no more
// than the part of it that is kept.
#include "host/src/files/TextFile.h"

#include <algorithm>
#include <cstring>

#include "host/src/files/TextFields.h"
#include "platform/RegularFile.h"

namespace host::detail {

namespace {

// The line being read: what is kept of it, and what decides its cut.
class LineCutter {
public:
    LineCutter(TextLines& into, std::vector<int>* longer) : lines(into), truncated(longer) {}

    // A piece of the file as read: the lines it ends, and the start of the next.
    void Feed(const char* piece, size_t size) {
        const char* end = piece + size;
        while (const void* newline = std::memchr(piece, '\n', static_cast<size_t>(end - piece))) {
            Take(piece, static_cast<const char*>(newline) - piece);
            End(false);
            piece = static_cast<const char*>(newline) + 1;
        }
        Take(piece, static_cast<size_t>(end - piece));
    }

    // The file has ended: its last line, unless it ended with its '\n'.
    void Finish() { End(true); }

private:
    // A piece of the current line, without '\n'.
    void Take(const char* piece, size_t size) {
        if (size == 0) {
            return;
        }
        any = true;
        endsInReturn = piece[size - 1] == '\r';
        if (nul) {
            return;  // the line ended at its NUL
        }
        const void* found = std::memchr(piece, '\0', size);
        const size_t before = found ? static_cast<const char*>(found) - piece : size;
        length += before;
        // One character past the cut tells a line that ends in '\r' from a longer one.
        const size_t room = kMaxLineLength + 1 - std::min(lines.Building(), kMaxLineLength + 1);
        lines.Append(std::string_view(piece, std::min(room, before)));
        nul = found != nullptr;
    }

    // The '\n' or the end of the file: the line is complete. At the end of the file a line with
    // nothing in it is no line.
    void End(bool atEndOfFile) {
        if (atEndOfFile && !any) {
            return;
        }
        ++number;
        const size_t full = nul || !endsInReturn ? length : length - 1;
        if (truncated != nullptr && full > kMaxLineLength) {
            truncated->push_back(number);
        }
        lines.EndLine(std::min(full, kMaxLineLength));
        length = 0;
        any = nul = endsInReturn = false;
    }

    TextLines& lines;  // the line being read is the one they are building
    std::vector<int>* truncated;
    size_t length = 0;  // characters before a NUL
    bool any = false;   // the line has a character, '\r' and NUL included
    bool nul = false;
    bool endsInReturn = false;
    int number = 0;
};

}  // namespace

bool ReadTextLines(const std::string& path, TextLines& lines, std::vector<int>* truncated,
                   std::string* why, std::uint64_t limit) {
    lines.Clear();
    if (truncated != nullptr) {
        truncated->clear();
    }
    LineCutter cutter(lines, truncated);
    std::string reason;
    const bool read = QERN::platform::ReadRegularFile(
        path, limit, [&cutter](const char* piece, size_t size) { cutter.Feed(piece, size); },
        reason);
    if (!read) {
        lines.Clear();
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    }
    cutter.Finish();
    return true;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines,
                   std::vector<int>* truncated, std::string* why) {
    TextLines read;
    const bool ok = ReadTextLines(path, read, truncated, why);
    lines = read.Copies();
    return ok;
}

}  // namespace host::detail
