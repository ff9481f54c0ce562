// The baseline of the benchmarks that walk the vessel list: the same walk doing nothing but
// reading each vessel's class name and position.
#pragma once

namespace bench {

void BareWalk();

}  // namespace bench
