// The mix of vessels the benchmark worlds are made of: 1% custom cargo (lamp crates), half plain
// vessels of a class without a module (the benchmarks' crate), the rest cargo module vessels of the
// six demo classes in turn, the kinds alternating along the vessel list.
#pragma once

namespace bench {

enum class VesselKind { FREIGHT, PLAIN, CARGO };
const int kVesselKindCount = 3;

// The kind and the class of the vessel at `index` of the mix.
VesselKind KindAt(int index);
const char* ClassAt(int index);

}  // namespace bench
