// glibc lets a program replace malloc by defining it; the replacements here count and hand the
// work to glibc's own allocator, so every module's allocations and frees stay compatible.
#include "bench/AllocationCount.h"

#include <cstddef>
#include <new>

extern "C" {
// These are declared by hand so the replacements below can reach the allocator directly: a call to
// malloc from inside malloc would come back to itself and never end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

// One simulation thread: a plain counter is enough.
long allocations = 0;

// Calls __libc_malloc rather than malloc, which would count the same request a second time.
void* Allocate(size_t size) {
    ++allocations;
    // A request for 0 bytes asks for 1, because operator new must return a non-null pointer even
    // then; null is left to mean failure alone.
    void* block = __libc_malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* AllocateAligned(size_t size, std::align_val_t alignment) {
    ++allocations;
    // Memory from __libc_memalign goes back through __libc_free like any other block, so the
    // aligned deletes need no path of their own.
    void* block = __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

namespace bench {

long AllocationsSoFar() {
    return allocations;
}

}  // namespace bench

extern "C" {

void* malloc(size_t size) {
    ++allocations;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    ++allocations;
    // Count and size are passed on unmultiplied, so glibc can detect a product that overflows and
    // return null.
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
    // Each call counts as one allocation, even if the block is resized in place or the request
    // fails.
    ++allocations;
    return __libc_realloc(block, size);
}

void free(void* block) {
    __libc_free(block);
}

}  // extern "C"

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
// Does not go through Allocate, whose bad_alloc would end the program on leaving a noexcept
// function; null reaches the caller instead.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept {
    __libc_free(block);
}
void operator delete[](void* block) noexcept {
    __libc_free(block);
}
void operator delete(void* block, size_t) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, size_t) noexcept {
    __libc_free(block);
}
// The alignment serves only to select this overload; the block alone is enough to free it.
void operator delete(void* block, std::align_val_t) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    __libc_free(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept {
    __libc_free(block);
}
