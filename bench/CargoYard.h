// The world of the walk benchmarks: a landed carrier with two slots and a cargo API of its own,
// a yard beside it within the reach of every search of the API, and a field far beyond every
// reach. A search reads the record of each cargo in the yard and keeps each candidate there; in
// the field it only measures the distance.
//
// The vessels besides the carrier and its payload are of the benchmarks' mix (VesselMix.h); of
// each kind the same share stands in the yard.
#pragma once

#include <memory>

#include "Orbitersdk.h"
#include "QernVessel.h"
#include "bench/BenchTree.h"

namespace bench {

class CargoYard {
public:
    // The slot a grapple fills and the slot whose payload a release sets down.
    static const int kGrappleSlot = 0;
    static const int kReleaseSlot = 1;

    // A world of `vessels` vessels in all, the carrier and its payload included, with
    // `yardPercent` percent of each kind in the yard.
    CargoYard(int vessels, int yardPercent);
    ~CargoYard();
    CargoYard(const CargoYard&) = delete;
    CargoYard& operator=(const CargoYard&) = delete;

    VESSEL* Carrier() const { return carrier; }
    QERN::Vessel& Api() const { return *api; }

    // The packed, packable cargo nearest to the carrier's centre and to the grapple slot: what
    // a grapple takes and an unpack opens.
    OBJHANDLE Target() const { return target; }
    // The cargo hanging at the release slot.
    OBJHANDLE Payload() const { return payload; }

    // Puts the world back as it was built after a grapple, a release or an unpack.
    void UndoGrapple() const;
    void UndoRelease() const;
    void UndoUnpack() const;

private:
    BenchTree tree;
    VESSEL* carrier = nullptr;
    std::unique_ptr<QERN::Vessel> api;
    OBJHANDLE target = nullptr;
    OBJHANDLE payload = nullptr;
    VESSELSTATUS2 targetStatus{};  // where the target stands in the yard
};

// The world of `vessels` vessels with `yardPercent` percent in the yard, built on first use and
// kept while benchmarks ask for the same one (a benchmark function runs many times).
CargoYard& Yard(int vessels, int yardPercent);

}  // namespace bench
