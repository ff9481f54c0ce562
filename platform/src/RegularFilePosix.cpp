// Regular files read on POSIX: opened without waiting, looked at through the open descriptor, so
// that what is read is what was looked at, then read in pieces up to the limit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/RegularFile.h"

namespace QERN::platform {

namespace {

const size_t kPiece = size_t(1) << 16;

// "larger than 64 MiB", or the bytes when the limit is no whole number of MiB.
std::string LargerThan(std::uint64_t limit) {
    const std::uint64_t mib = std::uint64_t(1) << 20;
    return "larger than " + (limit % mib == 0 && limit > 0 ? std::to_string(limit / mib) + " MiB"
                                                           : std::to_string(limit) + " bytes");
}

bool Fails(int fd, std::string& why, const std::string& reason) {
    close(fd);
    why = reason;
    return false;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::uint64_t limit,
                     const std::function<void(const char* piece, size_t size)>& take,
                     std::string& why) {
    // Without O_NONBLOCK a FIFO would wait here for a writer before it could be refused.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return Fails(fd, why, std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return Fails(fd, why, "a folder");
    }
    if (!S_ISREG(status.st_mode)) {
        return Fails(fd, why, "not a regular file");
    }
    if (static_cast<std::uint64_t>(status.st_size) > limit) {
        return Fails(fd, why, LargerThan(limit));
    }
    char piece[kPiece];
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Fails(fd, why, std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::uint64_t>(got);
        if (total > limit) {
            return Fails(fd, why, LargerThan(limit));  // it grew while it was read
        }
        take(piece, static_cast<size_t>(got));
    }
    close(fd);
    return true;
}

}  // namespace QERN::platform
