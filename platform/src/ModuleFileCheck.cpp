/*
 * Decides whether a file has the outline of a shared object for this machine, reading just its ELF
 * header and segment table. CheckModuleFile opens the file and lets only a regular one through to
 * Check, which tests the header, then the table, then each segment's place in the file. The order
 * matters, as each stage relies on fields the earlier ones accepted. The first failure ends the
 * check and leaves its reason in `why`; a pass leaves `why` untouched.
 */
#include "platform/src/ModuleFileCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace QERN::platform::detail {

namespace {

// The most segments a shared object is taken to have; real ones have about ten.
const unsigned kMostSegments = 4096;

#if __SIZEOF_POINTER__ == 8
// A module is loaded into this process, so its word size and byte order have to be those of this
// build.
const unsigned char kElfClass = ELFCLASS64;
#else
const unsigned char kElfClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const unsigned char kElfData = ELFDATA2LSB;
#else
const unsigned char kElfData = ELFDATA2MSB;
#endif

// Reads SIZE bytes at OFFSET; false when the file ends first or cannot be read.
bool ReadAt(int fd, void* into, size_t size, std::uint64_t offset) {
    auto* at = static_cast<char*>(into);
    // One pread may return less than asked: if 40 of 64 bytes arrive, the next turn asks for 24 at
    // an offset 40 further on.
    while (size > 0) {
        const ssize_t got = pread(fd, at, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before the whole piece was read.
        if (got <= 0) {
            return false;
        }
        at += got;
        size -= static_cast<size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Whether [offset, offset + size) lies within a file of `fileSize` bytes, without overflow.
bool Within(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    // The first test keeps the subtraction from wrapping below zero. In a file of 100 bytes,
    // offset 90 with size 20 fails because only 10 bytes remain.
    return offset <= fileSize && size <= fileSize - offset;
}

bool Check(int fd, std::uint64_t fileSize, std::string& why) {
    ElfW(Ehdr) header;
    if (fileSize < sizeof header || !ReadAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        why = "not a shared object: no ELF header";
        return false;
    }
    // The fields after e_ident are laid out as these two bytes say, so they can be read through
    // this build's header type only once both match.
    if (header.e_ident[EI_CLASS] != kElfClass || header.e_ident[EI_DATA] != kElfData) {
        why = "a shared object of another kind of machine";
        return false;
    }
    if (header.e_type != ET_DYN) {
        why = "not a shared object: an ELF file of another type";
        return false;
    }
    // The table is read below as an array of this build's entry type, so the entry size must be
    // exactly that; the count also bounds the memory taken for it.
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 ||
        header.e_phnum > kMostSegments) {
        why = "a damaged shared object: its segment table is malformed";
        return false;
    }
    const std::uint64_t tableSize = std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr));
    if (!Within(header.e_phoff, tableSize, fileSize)) {
        why = "cut short: its segment table reaches past the end of the file (" +
              std::to_string(fileSize) + " bytes)";
        return false;
    }
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(fd, segments.data(), tableSize, header.e_phoff)) {
        why = "its segment table cannot be read";
        return false;
    }
    for (const ElfW(Phdr) & segment : segments) {
        // Compares p_filesz, not p_memsz: a segment may take more memory than the file supplies,
        // the rest being zero-filled.
        if (!Within(segment.p_offset, segment.p_filesz, fileSize)) {
            // An end past what 64 bits hold wraps round to a small number.
            const std::uint64_t end = std::uint64_t(segment.p_offset) + segment.p_filesz;
            why = end < segment.p_offset
                      ? "cut short: a segment reaches past the end of a file of " +
                            std::to_string(fileSize) + " bytes"
                      : "cut short: a segment reaches " + std::to_string(end) +
                            " bytes into a file of " + std::to_string(fileSize);
            return false;
        }
    }
    return true;
}

}  // namespace

bool CheckModuleFile(const std::string& path, std::string& why) {
    // O_NONBLOCK lets the open of a FIFO return at once, so that the type test below can refuse
    // it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat status;
    bool good = false;
    // Asks about the open descriptor, so type and size belong to the very file read, even if the
    // path is given to another meanwhile.
    if (fstat(fd, &status) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        why = "not a regular file";
    } else {
        good = Check(fd, static_cast<std::uint64_t>(status.st_size), why);
    }
    close(fd);
    return good;
}

}  // namespace QERN::platform::detail
