// The operations that walk the host's vessel list, at 1,000, 10,000 and 100,000 vessels, each
// timed against a bare walk of the same list that reads each vessel's class name and position,
// made right after it (PairedTime.h): the counter "ratio" is the operation's cost per vessel over
// the bare walk's. The bare walk itself is timed against the same reads over plain records of
// the host's record size (RecordWalk.h). The world is the cargo yard of CargoYard.h; benchmarks
// are named OPERATION/VESSELS/YARD, YARD the percent of each kind of vessel standing in the
// yard, within every reach: 10 for the world the goals hold for, 100 for the crowded case of
// every cargo in reach. Every benchmark of one world runs before the next world is built.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "api/src/VesselWalk.h"
#include "bench/BareWalk.h"
#include "bench/CargoYard.h"
#include "bench/Goals.h"
#include "bench/PairedTime.h"
#include "bench/RecordWalk.h"
#include "platform/Module.h"

namespace {

using bench::CargoYard;

const int kSizes[] = {1000, 10000, 100000};
const int kLargest = 100000;
const int kYardPercent = 10;
const int kCrowdedPercent = 100;
const double kPerVesselRatio = 2.0;  // at most this many bare walks per vessel
const double kLinearGrowth = 1.5;    // the ratio at one size over that at a tenth of it

CargoYard& Yard(const benchmark::State& state) {
    return bench::Yard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

std::string Name(const std::string& operation, int vessels, int yardPercent) {
    return operation + "/" + std::to_string(vessels) + "/" + std::to_string(yardPercent);
}

// Runs `operation` against the bare walk; `check` says what is wrong with its result (null when
// nothing is) and `undo` puts the world back, both untimed.
template <typename Operation, typename Check, typename Undo>
void AgainstBareWalk(benchmark::State& state, Operation operation, Check check, Undo undo) {
    Yard(state);
    const double vessels = oapiGetVesselCount();
    bench::PairedTime time(state, vessels, vessels);
    for (auto _ : state) {
        decltype(operation()) result{};
        time.Measured([&] { result = operation(); });
        time.Baseline(bench::BareWalk);
        const char* wrong = check(result);
        undo();
        if (wrong != nullptr) {
            state.SkipWithError(wrong);
            break;
        }
    }
}

// The bare walk against the same reads over plain records.
void BareWalk(benchmark::State& state) {
    Yard(state);
    const double vessels = oapiGetVesselCount();
    const bench::RecordWalk records;
    bench::PairedTime time(state, vessels, vessels);
    for (auto _ : state) {
        time.Measured(bench::BareWalk);
        time.Baseline([&] { records.Walk(); });
    }
}

void GrappleCargo(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    ATTACHMENTHANDLE slot = yard.Carrier()->GetAttachmentHandle(false, CargoYard::kGrappleSlot);
    AgainstBareWalk(
        state, [&] { return yard.Api().GrappleCargo(CargoYard::kGrappleSlot); },
        [&](QERN::GrappleResult result) {
            return result == QERN::GRAPPLE_SUCCESS &&
                           yard.Carrier()->GetAttachmentStatus(slot) == yard.Target()
                       ? nullptr
                       : "the grapple did not take the target";
        },
        [&] { yard.UndoGrapple(); });
}

void ReleaseCargo(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    AgainstBareWalk(
        state, [&] { return yard.Api().ReleaseCargo(CargoYard::kReleaseSlot); },
        [](QERN::ReleaseResult result) {
            return result == QERN::RELEASE_SUCCESS ? nullptr : "the payload was not set down";
        },
        [&] { yard.UndoRelease(); });
}

void UnpackCargo(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    AgainstBareWalk(
        state, [&] { return yard.Api().UnpackCargo(); },
        [](bool unpacked) { return unpacked ? nullptr : "nothing unpacked"; },
        [&] { yard.UndoUnpack(); });
}

void DrainNearbyResource(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    char fuel[] = "fuel";
    // Nothing gives loose fuel (the depots are packed): the walk goes to the end.
    AgainstBareWalk(
        state, [&] { return yard.Api().DrainNearbyResource(fuel, 100.0); },
        [](double got) { return got == 0.0 ? nullptr : "fuel was drained"; }, [] {});
}

void GetNearestBreathable(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    // Nothing breathes packed: every record in reach is read.
    AgainstBareWalk(
        state, [&] { return yard.Api().GetNearestBreathable(); },
        [](VESSEL* found) { return found == nullptr ? nullptr : "a packed cargo breathes"; },
        [] {});
}

// What of each operation the freight registry takes: every cargo standing in reach looked up in
// the registry once, as each operation does (the registry asks every registered freight in turn,
// so this grows with the cargo in reach times the freights), against the bare walk.
void FreightLookups(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    using Lookup = void* (*)(OBJHANDLE);
    auto lookup = reinterpret_cast<Lookup>(QERN::platform::FindExport(
        QERN::platform::FindLoadedModule("PluginFreight"), "GetPluginFreight"));
    if (lookup == nullptr) {
        state.SkipWithError("the registry is not loaded");
        return;
    }
    const double kYardReach = 20.0;  // from the carrier: the yard and no field [m]
    std::vector<OBJHANDLE> inReach;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
        VECTOR3 relative;
        vessel->GetRelativePos(yard.Carrier()->GetHandle(), relative);
        if (length(relative) < kYardReach && QERN::internal::HasCargoClass(vessel)) {
            inReach.push_back(vessel->GetHandle());
        }
    }
    const double vessels = oapiGetVesselCount();
    bench::PairedTime time(state, vessels, vessels);
    for (auto _ : state) {
        time.Measured([&] {
            for (OBJHANDLE cargo : inReach) {
                benchmark::DoNotOptimize(lookup(cargo));
            }
        });
        time.Baseline(bench::BareWalk);
    }
}

const std::pair<const char*, void (*)(benchmark::State&)> kOperations[] = {
    {"GrappleCargo", GrappleCargo},
    {"ReleaseCargo", ReleaseCargo},
    {"UnpackCargo", UnpackCargo},
    {"DrainNearbyResource", DrainNearbyResource},
    {"GetNearestBreathable", GetNearestBreathable}};

// One benchmark for each world: the yard is built once for all that measure it.
void Register(const char* name, void (*function)(benchmark::State&), int vessels, int yardPercent) {
    benchmark::RegisterBenchmark(name, function)
        ->Args({vessels, yardPercent})
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

void DeclareGoals(const std::string& operation, int yardPercent, double perVessel, double growth) {
    for (int vessels : kSizes) {
        bench::GoalCounter(Name(operation, vessels, yardPercent) + " per vessel / bare walk",
                           Name(operation, vessels, yardPercent), bench::kRatio, perVessel);
    }
    for (size_t i = 1; i < std::size(kSizes); ++i) {
        bench::GoalGrowth(operation + "/" + std::to_string(yardPercent) + " that ratio, " +
                              std::to_string(kSizes[i]) + " / " + std::to_string(kSizes[i - 1]),
                          Name(operation, kSizes[i], yardPercent),
                          Name(operation, kSizes[i - 1], yardPercent), bench::kRatio, growth);
    }
    bench::GoalBudget(Name(operation, kLargest, yardPercent) + " in one 60 Hz frame",
                      Name(operation, kLargest, yardPercent), bench::kFrameAt60Hz);
}

const bool kRegistered = [] {
    for (int yardPercent : {kYardPercent, kCrowdedPercent}) {
        for (int vessels : kSizes) {
            if (yardPercent == kYardPercent) {
                Register("BareWalk", BareWalk, vessels, yardPercent);
                Register("FreightLookups", FreightLookups, vessels, yardPercent);
            }
            for (const auto& operation : kOperations) {
                Register(operation.first, operation.second, vessels, yardPercent);
            }
        }
    }
    for (int vessels : kSizes) {
        bench::GoalCounter(Name("BareWalk", vessels, kYardPercent) + " per vessel / plain records",
                           Name("BareWalk", vessels, kYardPercent), bench::kRatio, kPerVesselRatio);
    }
    for (int vessels : kSizes) {
        bench::GoalCounter(
            Name("FreightLookups", vessels, kYardPercent) + " per vessel / bare walk",
            Name("FreightLookups", vessels, kYardPercent), bench::kRatio, bench::kNoGoal);
    }
    for (const auto& operation : kOperations) {
        DeclareGoals(operation.first, kYardPercent, kPerVesselRatio, kLinearGrowth);
    }
    // Every cargo in reach: the records and candidates of all of them, shown without a goal but
    // the frame.
    for (const auto& operation : kOperations) {
        DeclareGoals(operation.first, kCrowdedPercent, bench::kNoGoal, bench::kNoGoal);
    }
    return true;
}();

}  // namespace
