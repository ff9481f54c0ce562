/*
 * Derives a vessel's kind and class from its index by arithmetic alone, with ClassAt building on
 * KindAt, so the same index gives the same vessel in every run.
 */
#include "bench/VesselMix.h"

#include "bench/BenchTree.h"

namespace bench {

namespace {

const int kFreightEvery = 100;
const char kFreightClass[] = "QERN/LumenCrate";
const char* const kCargoClasses[] = {"QERN/Container", "QERN/FuelDepot",      "QERN/FuelTank",
                                     "QERN/Habitat",   "QERN/RamjetFuelTank", "QERN/ProbeCrate"};
const int kCargoClassCount = sizeof kCargoClasses / sizeof kCargoClasses[0];

}  // namespace

VesselKind KindAt(int index) {
    // Matches 50, 150 and so on, which are even: freight displaces cargo, never a plain vessel.
    if (index % kFreightEvery == kFreightEvery / 2) {
        return VesselKind::FREIGHT;
    }
    return index % 2 == 1 ? VesselKind::PLAIN : VesselKind::CARGO;
}

const char* ClassAt(int index) {
    switch (KindAt(index)) {
        case VesselKind::FREIGHT:
            return kFreightClass;
        case VesselKind::PLAIN:
            return kCrateClass;
        default:
            // Cargo indices are even, so halving reaches the odd entries too: 14 gives 7 % 6 = 1.
            return kCargoClasses[(index / 2) % kCargoClassCount];
    }
}

}  // namespace bench
