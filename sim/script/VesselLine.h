// The line the `vessels` command prints for one vessel:
// vessel INDEX NAME CLASS landed|flying parent=NAME|- mass=KG pos=X,Y,Z hdg=DEG alt=M
#pragma once

#include <string>

#include "host/Control.h"

namespace sim {

// `position` is the vessel's position in the frame the list is given in. Mass %g, position
// and altitude with 3 decimals (every digit of a value near the limits of a double; a value that
// is not finite, the difference of two such, reads "out-of-range"), heading in degrees from 0
// up to (not including) 360 with 2.
std::string FormatVesselLine(int index, const host::VesselInfo& info, const VECTOR3& position);

}  // namespace sim
