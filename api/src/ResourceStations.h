// Resource stations: vessels that are not cargo but supply the resources their class file lists.
#pragma once

#include <string>

#include "Orbitersdk.h"

namespace QERN::internal {

// True when the vessel carries a parent-side point "QERN_ST" and the item "QERN_Resources" of
// its class file lists `resource` (exact text between commas; of a list longer than 256
// characters only the entries that end within the first 256 count).
// A missing file or item supplies nothing.
bool StationSupplies(VESSEL* vessel, const std::string& resource);

}  // namespace QERN::internal
