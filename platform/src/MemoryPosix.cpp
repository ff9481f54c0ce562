// Pages of memory on POSIX: anonymous private mappings, given back with madvise.
#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "platform/Memory.h"

// The leak checker scans the heap and the program's own data for pointers, not pages mapped
// like these: what only records in them point to would look leaked. GCC says it builds with the
// address sanitizer by a macro, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QERN_SCANNED_PAGES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QERN_SCANNED_PAGES 1
#endif
#endif
#ifdef QERN_SCANNED_PAGES
#include <sanitizer/lsan_interface.h>
#endif

namespace QERN::platform {

size_t PageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

void* ReservePages(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        throw std::bad_alloc();
    }
#ifdef QERN_SCANNED_PAGES
    __lsan_register_root_region(p, bytes);
#endif
    return p;
}

// A private anonymous mapping reads as zeros after MADV_DONTNEED.
void GiveBackPages(void* begin, size_t bytes) {
    madvise(begin, bytes, MADV_DONTNEED);
}

void ReleasePages(void* begin, size_t bytes) {
#ifdef QERN_SCANNED_PAGES
    __lsan_unregister_root_region(begin, bytes);
#endif
    munmap(begin, bytes);
}

}  // namespace QERN::platform
