// The operations a test vessel module was asked to do ("Pack Crate1", "OnFreightGrappled
// Freight1"), kept for the tests to read back through the module's exports of CallLog.cpp.
#pragma once

#include "Orbitersdk.h"

namespace test_calls {

// Records the operation as "<operation> <vessel name>".
void Record(const char* operation, const VESSEL& vessel);

}  // namespace test_calls
