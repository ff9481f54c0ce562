// The bytes the process holds on the heap now, as its allocator counts them: the sanitizers'
// allocator when the build has one, else the C library's. The difference across a call is what
// the call keeps.
#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QERN_HEAP_FROM_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QERN_HEAP_FROM_SANITIZER 1
#endif

#ifdef QERN_HEAP_FROM_SANITIZER
// The sanitizers' runtime answers it (GCC installs no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

inline size_t HeapBytesInUse() {
#ifdef QERN_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}
