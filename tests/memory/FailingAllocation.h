// A test executable that links FailingAllocation.cpp replaces operator new for the whole process,
// modules included, so that a test can make one allocation fail as memory running out would.
#pragma once

namespace memory_test {

// The next allocation through a throwing operator new throws std::bad_alloc; the ones after it
// succeed again.
void FailNextAllocation();

}  // namespace memory_test
