// The headless host itself, at 1,000, 10,000 and 100,000 vessels: loading a scenario, each load
// timed against loading a tenth of the vessels right after it (PairedTime.h, "ratio" the cost
// per vessel of the larger over the smaller: 1 is linear growth); and saving the world, ending
// every vessel in one frame, resetting it and one step, each against a bare walk of its vessel
// list, whose ratio must stay the same from one size to the next. Load and save are also held
// to a time per vessel. The scenario is BenchScenario.h's.
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "bench/BareWalk.h"
#include "bench/BenchScenario.h"
#include "bench/BenchTree.h"
#include "bench/Goals.h"
#include "bench/PairedTime.h"
#include "bench/VesselMix.h"
#include "host/Control.h"

namespace {

const int kSizes[] = {1000, 10000, 100000};
const double kLinearGrowth = 1.5;  // cost per vessel over that at a tenth of the size
const int kTenth = 10;
const double kStep = 0.1;            // [s]
const double kLoadPerVessel = 5e-6;  // s: loading or saving a vessel of a tree of a few classes
const double kStepRatio = 2.0;       // a step at most this many bare walks
// Benchmarks that must load the world again for every iteration run this many.
const int kReloadedIterations = 3;

// One tree holding a scenario of every size.
bench::BenchTree& Tree() {
    static std::unique_ptr<bench::BenchTree> tree = [] {
        auto made = std::make_unique<bench::BenchTree>();
        for (int vessels : kSizes) {
            for (int size : {vessels, vessels / kTenth}) {
                made->Write("Scenarios/Bench" + std::to_string(size) + ".scn",
                            bench::FieldScenario(size));
            }
        }
        made->Open();
        return made;
    }();
    return *tree;
}

void Load(int vessels) {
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

// CALL on the world of the benchmark's size against a bare walk of it made right before; with
// `reload`, CALL ends the world, which is loaded again untimed before every iteration.
template <typename Call>
void AgainstBareWalk(benchmark::State& state, bool reload, Call call) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    bench::SetUnits(state, vessels);
    host::Reset();
    Load(vessels);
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
    host::Reset();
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

const bool kRegistered = [] {
    benchmark::internal::Benchmark* load =
        benchmark::RegisterBenchmark("LoadScenario", LoadScenario);
    for (int vessels : kSizes) {
        load->Arg(vessels);
        bench::GoalCounter("LoadScenario per vessel, " + std::to_string(vessels) + " / " +
                               std::to_string(vessels / kTenth),
                           Name("LoadScenario", vessels), bench::kRatio, kLinearGrowth);
    }
    load->UseManualTime()->Unit(benchmark::kMillisecond);
    DeclareTimePerVessel("LoadScenario");

    const std::pair<const char*, void (*)(benchmark::State&)> paired[] = {
        {"SaveScenario", SaveScenario},
        {"DeleteEveryVessel", DeleteEveryVessel},
        {"ResetWorld", ResetWorld},
        {"StepWorld", StepWorld}};
    for (const auto& benchmark : paired) {
        benchmark::internal::Benchmark* b =
            benchmark::RegisterBenchmark(benchmark.first, benchmark.second);
        for (int vessels : kSizes) {
            b->Arg(vessels);
        }
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (benchmark.second == DeleteEveryVessel || benchmark.second == ResetWorld) {
            b->Iterations(kReloadedIterations);
        }
    }
    DeclareTimePerVessel("SaveScenario");
    DeclareRatioGoals("SaveScenario", bench::kNoGoal);
    DeclareRatioGoals("DeleteEveryVessel", bench::kNoGoal);
    DeclareRatioGoals("ResetWorld", bench::kNoGoal);
    DeclareRatioGoals("StepWorld", kStepRatio);
    return true;
}();

}  // namespace
