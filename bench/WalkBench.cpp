// The operations that walk the host's vessel list, at 100, 1,000 and 10,000 vessels, each timed
// against a bare walk of the same list that reads each vessel's class name and position, made
// right after it (PairedTime.h): the counter "ratio" is the operation's cost per vessel over the
// bare walk's. The world is the cargo yard of CargoYard.h; benchmarks are named
// OPERATION/VESSELS/YARD, YARD the percent of each kind of vessel standing in the yard, within
// every reach: 10 for the world the goals hold for, 100 for the crowded case of every cargo in
// reach.
#include <string>
#include <utility>

#include "BareWalk.h"
#include "CargoYard.h"
#include "Goals.h"
#include "PairedTime.h"

namespace {

using bench::CargoYard;

const int kSizes[] = {100, 1000, 10000};
const int kYardPercent = 10;
const int kCrowdedPercent = 100;
const double kPerVesselRatio = 3.0;  // at most this many bare walks per vessel
const double kLinearGrowth = 1.5;    // the ratio at 10,000 vessels over that at 1,000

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

void BareWalk(benchmark::State& state) {
    Yard(state);
    for (auto _ : state) {
        bench::BareWalk();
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

const std::pair<const char*, void (*)(benchmark::State&)> kOperations[] = {
    {"GrappleCargo", GrappleCargo},
    {"ReleaseCargo", ReleaseCargo},
    {"UnpackCargo", UnpackCargo},
    {"DrainNearbyResource", DrainNearbyResource},
    {"GetNearestBreathable", GetNearestBreathable}};

benchmark::internal::Benchmark* Register(const char* name, void (*function)(benchmark::State&)) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, function);
    for (int yardPercent : {kYardPercent, kCrowdedPercent}) {
        for (int vessels : kSizes) {
            b->Args({vessels, yardPercent});
        }
    }
    return b->Unit(benchmark::kMicrosecond);
}

void DeclareGoals(const std::string& operation, int yardPercent, double perVessel, double growth) {
    for (int vessels : kSizes) {
        bench::GoalCounter(Name(operation, vessels, yardPercent) + " per vessel / bare walk",
                           Name(operation, vessels, yardPercent), bench::kRatio, perVessel);
    }
    bench::GoalGrowth(operation + "/" + std::to_string(yardPercent) + " that ratio, 10000 / 1000",
                      Name(operation, 10000, yardPercent), Name(operation, 1000, yardPercent),
                      bench::kRatio, growth);
    bench::GoalBudget(Name(operation, 10000, yardPercent) + " in one 60 Hz frame",
                      Name(operation, 10000, yardPercent), bench::kFrameAt60Hz);
}

const bool kRegistered = [] {
    Register("BareWalk", BareWalk);
    for (const auto& operation : kOperations) {
        Register(operation.first, operation.second)->UseManualTime();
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
