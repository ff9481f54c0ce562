// Host-internal: text files read as the simulator reads them, line by line, in memory bounded by
// the file's size, which has a limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/src/files/TextLines.h"

namespace host::detail {

// The largest text file the host reads (class files, configuration, the modules' own files): far
// above what a simulator's tree holds, and low enough that a file cannot take the machine's
// memory.
constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t(64) << 20;
// The largest scenario: a world of a few million vessels, a hundred bytes and more each, which
// the host holds and saves, must load again.
constexpr std::uint64_t kMaxScenarioBytes = std::uint64_t(1) << 30;

// Reads a text file as the simulator does: lines split at '\n' without a trailing '\r', each
// cut at a NUL byte and at kMaxLineLength characters. TRUNCATED, when given, receives the
// 1-based numbers of lines that were longer. False when the file does not open or cannot be read,
// is no regular file (a folder, a device, a FIFO) or is larger than LIMIT bytes, with the reason
// in WHY when given ("not a regular file", "larger than 64 MiB"); QERN::platform::
// ReadRegularFile reads it.
bool ReadTextLines(const std::string& path, TextLines& lines, std::vector<int>* truncated = nullptr,
                   std::string* why = nullptr, std::uint64_t limit = kMaxTextFileBytes);
// The same, each line a string of its own.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines,
                   std::vector<int>* truncated = nullptr, std::string* why = nullptr);

}  // namespace host::detail
