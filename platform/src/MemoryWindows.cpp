// Pages of memory on Windows: virtual memory reserved and committed, decommitted to give back.
#include <windows.h>

#include <new>

#include "platform/Memory.h"

namespace QERN::platform {

size_t PageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

void* ReservePages(size_t bytes) {
    void* p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

// Decommitted and committed again: the pages take memory only once written, and read as zeros.
void GiveBackPages(void* begin, size_t bytes) {
    VirtualFree(begin, bytes, MEM_DECOMMIT);
    VirtualAlloc(begin, bytes, MEM_COMMIT, PAGE_READWRITE);
}

void ReleasePages(void* begin, size_t /*bytes*/) {
    VirtualFree(begin, 0, MEM_RELEASE);
}

}  // namespace QERN::platform
