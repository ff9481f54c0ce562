// SPDX-License-Identifier: MIT
// Regular files read in bounded memory: what the headless host reads (scenarios, class files) is
// taken in pieces, and only from a regular file of a stated size at most. POSIX only, as the
// headless host is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace QERN::platform {

// Hands the bytes of the file at `path` to `take` in pieces, in order. False, with nothing or a
// part handed over, when the file does not open or cannot be read, is no regular file (a folder,
// a FIFO, a device: refused before anything is read, and without waiting for a FIFO's writer) or
// holds more than `limit` bytes, with the reason in `why` ("a folder", "not a regular file",
// "larger than 64 MiB").
bool ReadRegularFile(const std::string& path, std::uint64_t limit,
                     const std::function<void(const char* piece, size_t size)>& take,
                     std::string& why);

}  // namespace QERN::platform
