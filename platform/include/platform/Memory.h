// SPDX-License-Identifier: MIT
// Memory taken from the system in whole pages, whose pages can be given back while their
// addresses stay reserved: a pool whose records must never move, nor their addresses be taken by
// another record, still returns the memory of the records it no longer needs.
#pragma once

#include <cstddef>

namespace QERN::platform {

// The size of a page, in bytes.
size_t PageSize();

// BYTES (a multiple of the page size) of zeroed memory at a page boundary; throws
// std::bad_alloc when the system has none.
void* ReservePages(size_t bytes);

// Gives back the memory of the pages in [BEGIN, BEGIN + BYTES) (page-aligned); the addresses stay
// reserved and read as zeros from then on.
void GiveBackPages(void* begin, size_t bytes);

// Returns pages taken by ReservePages, addresses and all.
void ReleasePages(void* begin, size_t bytes);

}  // namespace QERN::platform
