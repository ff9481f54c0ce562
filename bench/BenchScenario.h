// The scenario of the host's load and save benchmarks: the benchmarks' mix (VesselMix.h) standing
// in a field 10 m apart, every hundredth vessel a flatbed carrying a crate (ATTACHED), the focus
// on the last vessel.
#pragma once

#include <string>

namespace bench {

// The scenario file's text for VESSELS vessels.
std::string FieldScenario(int vessels);

}  // namespace bench
