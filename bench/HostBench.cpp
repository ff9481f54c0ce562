// The headless host itself: loading a scenario of 1,000 and 10,000 vessels, each load timed
// against loading a tenth of the vessels right after it (PairedTime.h, "ratio" the cost per
// vessel of the larger over the smaller: 1 is linear growth); and one step of the world of 100,
// 1,000 and 10,000 vessels against a bare walk of its vessel list, whose ratio must stay the same
// from one size to the next. The scenario is the benchmarks' mix (VesselMix.h) standing in a
// field, with every hundredth vessel a flatbed carrying a crate (ATTACHED) and the focus on the
// last vessel.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "BareWalk.h"
#include "BenchTree.h"
#include "Goals.h"
#include "PairedTime.h"
#include "VesselMix.h"
#include "host/Control.h"

namespace {

const int kSizes[] = {100, 1000, 10000};
const double kLinearGrowth = 1.5;  // cost per vessel over that at a tenth of the size
const int kTenth = 10;
const double kStep = 0.1;  // s
const int kFlatbedEvery = 100;

std::string Block(const std::string& header, double lng, double lat, const std::string& extra) {
    char pos[64];
    std::snprintf(pos, sizeof pos, "%.9f %.9f", lng, lat);
    return header + "\n  STATUS Landed Earth\n  POS " + pos + "\n  HEADING 90\n" + extra + "END\n";
}

// A scenario of `vessels` vessels standing 10 m apart on a square grid.
std::string Scenario(int vessels) {
    const double spacing = 10.0 / 6371010.0 * 180.0 / PI;  // degrees, 10 m at the equator
    const int side = 100;
    std::string ships;
    for (int i = 0; i < vessels; ++i) {
        const double lng = (i % side) * spacing;
        const double lat = (i / side) * spacing;
        const std::string name = "Vessel" + std::to_string(i);
        if (i % kFlatbedEvery == 0 && i + 1 < vessels) {
            ships += Block(name + ":" + bench::kFlatbedClass, lng, lat, "");
            ships += Block("Vessel" + std::to_string(i + 1) + ":" + bench::kCrateClass, lng, lat,
                           "  ATTACHED 0:0," + name + "\n");
            ++i;
            continue;
        }
        ships += Block(name + ":" + bench::ClassAt(i), lng, lat, "");
    }
    return "BEGIN_FOCUS\n  Ship Vessel" + std::to_string(vessels - 1) +
           "\nEND_FOCUS\n\nBEGIN_SHIPS\n" + ships + "END_SHIPS\n";
}

// One tree holding a scenario of every size.
bench::BenchTree& Tree() {
    static std::unique_ptr<bench::BenchTree> tree = [] {
        auto made = std::make_unique<bench::BenchTree>();
        for (int vessels : kSizes) {
            made->Write("Scenarios/Bench" + std::to_string(vessels) + ".scn", Scenario(vessels));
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

void StepWorld(benchmark::State& state) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    host::Reset();
    Load(vessels);
    {
        bench::PairedTime time(state, vessels, vessels);
        for (auto _ : state) {
            time.Measured([] { host::Step(kStep); });
            time.Baseline(bench::BareWalk);
        }
    }
    host::Reset();
}

std::string Name(const char* benchmark, int vessels) {
    return std::string(benchmark) + "/" + std::to_string(vessels);
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("LoadScenario", LoadScenario)
        ->Arg(1000)
        ->Arg(10000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (int vessels : {1000, 10000}) {
        bench::GoalCounter("LoadScenario per vessel, " + std::to_string(vessels) + " / " +
                               std::to_string(vessels / kTenth),
                           Name("LoadScenario", vessels), bench::kRatio, kLinearGrowth);
    }
    benchmark::internal::Benchmark* step = benchmark::RegisterBenchmark("StepWorld", StepWorld);
    for (int vessels : kSizes) {
        step->Arg(vessels);
        bench::GoalCounter(Name("StepWorld", vessels) + " per vessel / bare walk",
                           Name("StepWorld", vessels), bench::kRatio, bench::kNoGoal);
    }
    step->UseManualTime()->Unit(benchmark::kMicrosecond);
    for (int i = 1; i < 3; ++i) {
        bench::GoalGrowth("StepWorld that ratio, " + std::to_string(kSizes[i]) + " / " +
                              std::to_string(kSizes[i - 1]),
                          Name("StepWorld", kSizes[i]), Name("StepWorld", kSizes[i - 1]),
                          bench::kRatio, kLinearGrowth);
    }
    return true;
}();

}  // namespace
