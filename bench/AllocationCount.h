// Counting the heap allocations of the process: operator new is replaced and malloc, calloc and
// realloc are wrapped in the benchmark executable that links AllocationCount.cpp, so allocations
// made in any module (the host, the cargo API, a vessel module, strdup's copies) are counted.
#pragma once

namespace bench {

// Heap allocations made by the process so far; the difference across a call is what the call
// allocated.
long AllocationsSoFar();

}  // namespace bench
