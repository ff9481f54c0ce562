// The headless host itself, at 1,000, 10,000, 100,000 and 1,000,000 vessels: loading a scenario,
// each load timed against loading a tenth of the vessels right after it (PairedTime.h, "ratio"
// the cost per vessel of the larger over the smaller: 1 is linear growth); and saving the world,
// ending every vessel in one frame, resetting it and one step, each against a bare walk of its
// vessel list, whose ratio must stay the same from one size to the next. Load and save are also
// held to a time per vessel, the step of the largest world to one frame, and the bare walk of the
// largest against the same reads over plain records (bench_walks holds it at the smaller sizes).
// The scenario is BenchScenario.h's.
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "bench/BareWalk.h"
#include "bench/BenchScenario.h"
#include "bench/BenchTree.h"
#include "bench/Goals.h"
#include "bench/PairedTime.h"
#include "bench/RecordWalk.h"
#include "bench/VesselMix.h"
#include "host/Control.h"

namespace {

const int kSizes[] = {1000, 10000, 100000, 1000000};
const int kLargest = 1000000;
const double kLinearGrowth = 1.5;  // cost per vessel over that at a tenth of the size
const int kTenth = 10;
const double kStep = 0.1;            // [s]
const double kLoadPerVessel = 5e-6;  // s: loading or saving a vessel of a tree of a few classes
const double kStepRatio = 2.0;       // a step at most this many bare walks
const double kBareWalkRatio = 2.0;   // the bare walk at most this many walks over plain records
// Benchmarks that must load the world again for every iteration run this many.
const int kReloadedIterations = 3;

bench::BenchTree& Tree() {
    static std::unique_ptr<bench::BenchTree> tree = [] {
        auto made = std::make_unique<bench::BenchTree>();
        made->Open();
        return made;
    }();
    return *tree;
}

// The scenario of VESSELS vessels, written when a benchmark first loads it: the largest is over
// a hundred megabytes.
void Load(int vessels) {
    static std::set<int> written;
    if (written.insert(vessels).second) {
        Tree().Write("Scenarios/Bench" + std::to_string(vessels) + ".scn",
                     bench::FieldScenario(vessels));
    }
    if (!host::LoadScenario("Bench" + std::to_string(vessels))) {
        bench::Fail("the host does not load the scenario");
    }
    host::EndFrame();
    if (static_cast<int>(oapiGetVesselCount()) != vessels) {
        bench::Fail("the scenario loaded " + std::to_string(oapiGetVesselCount()) +
                    " vessels, not " + std::to_string(vessels));
    }
}

void LoadScenario(benchmark::State& state) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    bench::SetUnits(state, vessels);
    {
        bench::PairedTime time(state, vessels, vessels / kTenth);
        for (auto _ : state) {
            host::Reset();
            time.Measured([&] { Load(vessels); });
            host::Reset();
            time.Baseline([&] { Load(vessels / kTenth); });
        }
    }
    host::Reset();
}

// The world of VESSELS vessels, loaded unless it stands already: the benchmarks that keep it as
// it is (or only step it) share one load, which takes seconds at the largest size.
void Hold(int vessels) {
    bench::AfterRun(host::Reset);
    if (static_cast<int>(oapiGetVesselCount()) != vessels) {
        host::Reset();
        Load(vessels);
    }
}

// CALL on the world of the benchmark's size against a bare walk of it made right before; with
// `reload`, CALL ends the world, which is loaded again untimed before every iteration.
template <typename Call>
void AgainstBareWalk(benchmark::State& state, bool reload, Call call) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    bench::SetUnits(state, vessels);
    Hold(vessels);
    {
        bench::PairedTime time(state, vessels, vessels);
        for (auto _ : state) {
            if (reload && oapiGetVesselCount() == 0) {
                Load(vessels);
            }
            time.Baseline(bench::BareWalk);
            time.Measured(call);
        }
    }
}

void SaveScenario(benchmark::State& state) {
    AgainstBareWalk(state, false, [] {
        if (!host::SaveScenario("BenchSaved")) {
            bench::Fail("the host does not save the scenario");
        }
    });
}

// Every vessel deleted in one frame, ended at the frame's end.
void DeleteEveryVessel(benchmark::State& state) {
    AgainstBareWalk(state, true, [] {
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
            oapiDeleteVessel(oapiGetVesselByIndex(static_cast<int>(i)));
        }
        host::EndFrame();
    });
}

void ResetWorld(benchmark::State& state) {
    AgainstBareWalk(state, true, [] { host::Reset(); });
}

void StepWorld(benchmark::State& state) {
    AgainstBareWalk(state, false, [] { host::Step(kStep); });
}

// The bare walk against the same reads over plain records.
void BareWalk(benchmark::State& state) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    bench::SetUnits(state, vessels);
    Hold(vessels);
    const bench::RecordWalk records;
    bench::PairedTime time(state, vessels, vessels);
    for (auto _ : state) {
        time.Measured(bench::BareWalk);
        time.Baseline([&] { records.Walk(); });
    }
}

using bench::Name;

// The ratio of BENCHMARK against the bare walk at each size, at most `most` (or shown), and its
// growth from one size to the next at most kLinearGrowth.
void DeclareRatioGoals(const char* benchmark, double most) {
    for (int vessels : kSizes) {
        bench::GoalCounter(Name(benchmark, vessels) + " per vessel / bare walk",
                           Name(benchmark, vessels), bench::kRatio, most);
    }
    for (size_t i = 1; i < std::size(kSizes); ++i) {
        bench::GoalGrowth(std::string(benchmark) + " that ratio, " + std::to_string(kSizes[i]) +
                              " / " + std::to_string(kSizes[i - 1]),
                          Name(benchmark, kSizes[i]), Name(benchmark, kSizes[i - 1]), bench::kRatio,
                          kLinearGrowth);
    }
}

void DeclareTimePerVessel(const char* benchmark) {
    for (int vessels : kSizes) {
        bench::GoalUnitBudget(Name(benchmark, vessels) + " per vessel", Name(benchmark, vessels),
                              kLoadPerVessel);
    }
}

// BENCHMARK at every size in milliseconds of manual time; one that loads its world again for
// every iteration runs kReloadedIterations, and one iteration at the largest size, where a load
// takes seconds (the others run as many as a time of their own needs).
void Register(const char* name, void (*benchmark)(benchmark::State&), bool reloads) {
    benchmark::internal::Benchmark* smaller = benchmark::RegisterBenchmark(name, benchmark);
    for (int vessels : kSizes) {
        if (vessels != kLargest) {
            smaller->Arg(vessels);
        }
    }
    benchmark::internal::Benchmark* largest =
        benchmark::RegisterBenchmark(name, benchmark)->Arg(kLargest);
    for (benchmark::internal::Benchmark* b : {smaller, largest}) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    if (reloads) {
        smaller->Iterations(kReloadedIterations);
        largest->Iterations(1);
    }
}

const bool kRegistered = [] {
    Register("LoadScenario", LoadScenario, false);
    for (int vessels : kSizes) {
        bench::GoalCounter("LoadScenario per vessel, " + std::to_string(vessels) + " / " +
                               std::to_string(vessels / kTenth),
                           Name("LoadScenario", vessels), bench::kRatio, kLinearGrowth);
    }
    DeclareTimePerVessel("LoadScenario");

    Register("SaveScenario", SaveScenario, false);
    Register("DeleteEveryVessel", DeleteEveryVessel, true);
    Register("ResetWorld", ResetWorld, true);
    Register("StepWorld", StepWorld, false);
    benchmark::RegisterBenchmark("BareWalk", BareWalk)
        ->Arg(kLargest)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    DeclareTimePerVessel("SaveScenario");
    DeclareRatioGoals("SaveScenario", bench::kNoGoal);
    DeclareRatioGoals("DeleteEveryVessel", bench::kNoGoal);
    DeclareRatioGoals("ResetWorld", bench::kNoGoal);
    DeclareRatioGoals("StepWorld", kStepRatio);
    bench::GoalBudget(Name("StepWorld", kLargest) + " in one 60 Hz frame",
                      Name("StepWorld", kLargest), bench::kFrameAt60Hz);
    bench::GoalCounter(Name("BareWalk", kLargest) + " per vessel / plain records",
                       Name("BareWalk", kLargest), bench::kRatio, kBareWalkRatio);
    return true;
}();

}  // namespace
