// The operations that walk the host's vessel list, at 100, 1,000 and 10,000 vessels, against a
// bare walk of the same list that reads each vessel's class name and position. The world is the
// cargo yard of CargoYard.h; benchmarks are named OPERATION/VESSELS/YARD, YARD the percent of
// each kind of vessel standing in the yard, within every reach: 10 for the world the goals hold
// for, 100 for the crowded case of every cargo in reach.
#include <string>
#include <utility>

#include "CargoYard.h"
#include "Goals.h"

namespace {

using bench::CargoYard;

const int kSizes[] = {100, 1000, 10000};
const int kYardPercent = 10;
const int kCrowdedPercent = 100;
const double kPerVesselRatio = 3.0;  // at most this many bare walks per vessel
const double kFrame = 1.0 / 60.0;    // s, one frame at 60 Hz
const double kLinearGrowth = 1.5;    // cost per vessel at 10,000 over that at 1,000

CargoYard& Yard(const benchmark::State& state) {
    return bench::Yard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

std::string Name(const std::string& operation, int vessels, int yardPercent) {
    return operation + "/" + std::to_string(vessels) + "/" + std::to_string(yardPercent);
}

// Each iteration walks the whole list once.
void Walked(benchmark::State& state) {
    bench::SetUnits(state, static_cast<double>(oapiGetVesselCount()));
}

void BareWalk(benchmark::State& state) {
    Yard(state);
    for (auto _ : state) {
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
            VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
            const char* className = vessel->GetClassNameA();
            VECTOR3 position;
            vessel->GetGlobalPos(position);
            benchmark::DoNotOptimize(className);
            benchmark::DoNotOptimize(position);
        }
    }
    Walked(state);
}

void GrappleCargo(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    ATTACHMENTHANDLE slot = yard.Carrier()->GetAttachmentHandle(false, CargoYard::kGrappleSlot);
    for (auto _ : state) {
        const QERN::GrappleResult result = yard.Api().GrappleCargo(CargoYard::kGrappleSlot);
        state.PauseTiming();
        if (result != QERN::GRAPPLE_SUCCESS ||
            yard.Carrier()->GetAttachmentStatus(slot) != yard.Target()) {
            state.SkipWithError("the grapple did not take the target");
        }
        yard.UndoGrapple();
        state.ResumeTiming();
    }
    Walked(state);
}

void ReleaseCargo(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    for (auto _ : state) {
        const QERN::ReleaseResult result = yard.Api().ReleaseCargo(CargoYard::kReleaseSlot);
        state.PauseTiming();
        if (result != QERN::RELEASE_SUCCESS) {
            state.SkipWithError("the payload was not set down");
        }
        yard.UndoRelease();
        state.ResumeTiming();
    }
    Walked(state);
}

void UnpackCargo(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    for (auto _ : state) {
        const bool unpacked = yard.Api().UnpackCargo();
        state.PauseTiming();
        if (!unpacked) {
            state.SkipWithError("nothing unpacked");
        }
        yard.UndoUnpack();
        state.ResumeTiming();
    }
    Walked(state);
}

void DrainNearbyResource(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    char fuel[] = "fuel";
    for (auto _ : state) {
        // Nothing gives loose fuel (the depots are packed): the walk goes to the end.
        benchmark::DoNotOptimize(yard.Api().DrainNearbyResource(fuel, 100.0));
    }
    Walked(state);
}

void GetNearestBreathable(benchmark::State& state) {
    CargoYard& yard = Yard(state);
    for (auto _ : state) {
        // Nothing breathes packed: every record in reach is read.
        benchmark::DoNotOptimize(yard.Api().GetNearestBreathable());
    }
    Walked(state);
}

const std::pair<const char*, void (*)(benchmark::State&)> kOperations[] = {
    {"GrappleCargo", GrappleCargo},
    {"ReleaseCargo", ReleaseCargo},
    {"UnpackCargo", UnpackCargo},
    {"DrainNearbyResource", DrainNearbyResource},
    {"GetNearestBreathable", GetNearestBreathable}};

void Register(const char* name, void (*function)(benchmark::State&)) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, function);
    for (int yardPercent : {kYardPercent, kCrowdedPercent}) {
        for (int vessels : kSizes) {
            b->Args({vessels, yardPercent});
        }
    }
    b->Unit(benchmark::kMicrosecond);
}

void DeclareGoals(const std::string& operation, int yardPercent, double perVessel, double growth) {
    for (int vessels : kSizes) {
        bench::GoalRatio(Name(operation, vessels, yardPercent) + " per vessel / bare walk",
                         Name(operation, vessels, yardPercent),
                         Name("BareWalk", vessels, yardPercent), perVessel);
    }
    bench::GoalRatio(operation + "/" + std::to_string(yardPercent) + " per vessel, 10000 / 1000",
                     Name(operation, 10000, yardPercent), Name(operation, 1000, yardPercent),
                     growth);
}

const bool kRegistered = [] {
    Register("BareWalk", BareWalk);
    for (const auto& operation : kOperations) {
        Register(operation.first, operation.second);
    }
    for (int yardPercent : {kYardPercent, kCrowdedPercent}) {
        bench::GoalRatio("BareWalk/" + std::to_string(yardPercent) + " per vessel, 10000 / 1000",
                         Name("BareWalk", 10000, yardPercent), Name("BareWalk", 1000, yardPercent),
                         bench::kNoGoal);
    }
    for (const auto& operation : kOperations) {
        DeclareGoals(operation.first, kYardPercent, kPerVesselRatio, kLinearGrowth);
        bench::GoalBudget(Name(operation.first, 10000, kYardPercent) + " in one 60 Hz frame",
                          Name(operation.first, 10000, kYardPercent), kFrame);
    }
    // Every cargo in reach: the records and candidates of all of them, shown without a goal.
    for (const auto& operation : kOperations) {
        DeclareGoals(operation.first, kCrowdedPercent, bench::kNoGoal, bench::kNoGoal);
        bench::GoalBudget(Name(operation.first, 10000, kCrowdedPercent) + " in one 60 Hz frame",
                          Name(operation.first, 10000, kCrowdedPercent), kFrame);
    }
    return true;
}();

}  // namespace
