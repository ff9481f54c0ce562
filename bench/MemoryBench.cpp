// The memory the host keeps and takes: heap allocations per vessel of a scenario's load and save
// (AllocationCount.h), the growth of the resident memory while vessels are made and deleted with a
// thousand alive at a time, and while lamp crates are made, unpacked and deleted again and again.
#include <deque>
#include <fstream>
#include <memory>
#include <string>

#include "Orbitersdk.h"
#include "QernVessel.h"
#include "bench/AllocationCount.h"
#include "bench/BenchScenario.h"
#include "bench/BenchTree.h"
#include "bench/Goals.h"
#include "host/Control.h"
#include "platform/Memory.h"
#include "tests/support/TestVessels.h"

namespace {

const int kLoaded = 10000;
const double kAllocationsPerVessel = 5.0;
const int kAlive = 1000;
const int kChurnCycles = 100000;
const int kChurnWarmUp = 20000;  // cycles before the measure: the lists and the heap at rest
const int kChurnPerFrame = 100;
const double kChurnGrowth = 1024.0 * 1024.0;  // bytes over the cycles
const int kLampCycles = 2000;
const int kLampWarmUp = 200;
const double kLampCycleGrowth = 64.0;  // bytes a cycle: nothing but the page granularity
const char kAllocationsCounter[] = "allocations_per_vessel";
const char kGrowthCounter[] = "rss_growth_bytes";
const char kGrowthPerCycleCounter[] = "rss_growth_bytes_per_cycle";

// The process's resident memory, bytes (Linux: the second figure of /proc/self/statm, in pages).
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) {
        bench::Fail("no resident memory figure in /proc/self/statm");
    }
    return resident * static_cast<double>(QERN::platform::PageSize());
}

bench::BenchTree& Tree() {
    static std::unique_ptr<bench::BenchTree> tree = [] {
        auto made = std::make_unique<bench::BenchTree>();
        made->Write("Scenarios/Bench" + std::to_string(kLoaded) + ".scn",
                    bench::FieldScenario(kLoaded));
        made->Open();
        return made;
    }();
    return *tree;
}

void Load() {
    if (!host::LoadScenario("Bench" + std::to_string(kLoaded))) {
        bench::Fail("the host does not load the scenario");
    }
}

void LoadAllocations(benchmark::State& state) {
    Tree();
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host::Reset();
        state.ResumeTiming();
        const long before = bench::AllocationsSoFar();
        Load();
        allocations += bench::AllocationsSoFar() - before;
    }
    state.counters[kAllocationsCounter] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kLoaded;
    host::Reset();
}

void SaveAllocations(benchmark::State& state) {
    Tree();
    host::Reset();
    Load();
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationsSoFar();
        if (!host::SaveScenario("BenchSaved")) {
            bench::Fail("the host does not save the scenario");
        }
        allocations += bench::AllocationsSoFar() - before;
    }
    state.counters[kAllocationsCounter] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kLoaded;
    host::Reset();
}

// Vessels made and deleted, a hundred a frame, a thousand alive at a time.
void Churn(std::deque<OBJHANDLE>& alive, int cycles, int& made) {
    for (int done = 0; done < cycles; done += kChurnPerFrame) {
        for (int i = 0; i < kChurnPerFrame; ++i) {
            const std::string name = "Churn" + std::to_string(made++);
            OBJHANDLE h = CreateLandedVessel(name.c_str(), bench::kCrateClass, made * 1e-7);
            if (h == nullptr) {
                bench::Fail("the host made no vessel " + name);
            }
            alive.push_back(h);
            oapiDeleteVessel(alive.front());
            alive.pop_front();
        }
        host::EndFrame();
    }
}

void ChurnResidentMemory(benchmark::State& state) {
    Tree();
    host::Reset();
    std::deque<OBJHANDLE> alive;
    int made = 0;
    for (int i = 0; i < kAlive; ++i) {
        const std::string name = "Churn" + std::to_string(made++);
        alive.push_back(CreateLandedVessel(name.c_str(), bench::kCrateClass, made * 1e-7));
    }
    host::EndFrame();
    Churn(alive, kChurnWarmUp, made);
    double growth = 0;
    for (auto _ : state) {
        const double before = ResidentBytes();
        Churn(alive, kChurnCycles, made);
        growth += ResidentBytes() - before;
    }
    state.counters[kGrowthCounter] = growth / static_cast<double>(state.iterations());
    host::Reset();
}

// A carrier with its API: a lamp crate made beside it, unpacked into its five lamps, and the
// lamps deleted, again and again (the crate does not pack).
void LampCycleResidentMemory(benchmark::State& state) {
    Tree();
    host::Reset();
    VESSEL* carrier =
        oapiGetVesselInterface(CreateLandedVessel("Carrier", bench::kCrateClass, 0.0));
    std::unique_ptr<QERN::Vessel> api(QERN::Vessel::CreateInstance(carrier));
    host::EndFrame();
    auto cycle = [&] {
        if (CreateLandedVessel("Lamp", "QERN/LumenCrate", 3e-7) == nullptr) {
            bench::Fail("the host made no lamp crate");
        }
        if (!api->UnpackCargo()) {
            bench::Fail("the lamp crate did not unpack");
        }
        host::EndFrame();
        for (DWORD i = 1; i < oapiGetVesselCount(); ++i) {
            oapiDeleteVessel(oapiGetVesselByIndex(static_cast<int>(i)));
        }
        host::EndFrame();
    };
    for (int i = 0; i < kLampWarmUp; ++i) {
        cycle();
    }
    double growth = 0;
    for (auto _ : state) {
        const double before = ResidentBytes();
        for (int i = 0; i < kLampCycles; ++i) {
            cycle();
        }
        growth += ResidentBytes() - before;
    }
    state.counters[kGrowthPerCycleCounter] =
        growth / static_cast<double>(state.iterations()) / kLampCycles;
    api.reset();
    host::Reset();
}

const bool kRegistered = [] {
    const std::string loaded = std::to_string(kLoaded);
    // The resident memory first, the smallest world first: the heap a reset frees stays
    // resident and would take in what a later benchmark keeps.
    benchmark::RegisterBenchmark("LampCycleResidentMemory", LampCycleResidentMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    const std::string churn = "ChurnResidentMemory/" + std::to_string(kAlive);
    benchmark::RegisterBenchmark(churn.c_str(), ChurnResidentMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LoadAllocations/" + loaded).c_str(), LoadAllocations)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("SaveAllocations/" + loaded).c_str(), SaveAllocations)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    bench::GoalCounter("LoadScenario, allocations per vessel, " + loaded + " vessels",
                       "LoadAllocations/" + loaded, kAllocationsCounter, kAllocationsPerVessel);
    bench::GoalCounter("SaveScenario, allocations per vessel, " + loaded + " vessels",
                       "SaveAllocations/" + loaded, kAllocationsCounter, kAllocationsPerVessel);
    bench::GoalCounter("100000 vessels made and deleted, 1000 alive: resident memory growth, bytes",
                       churn, kGrowthCounter, kChurnGrowth);
    bench::GoalCounter(
        "a lamp crate made, unpacked and its lamps deleted: resident memory kept a cycle, bytes",
        "LampCycleResidentMemory", kGrowthPerCycleCounter, kLampCycleGrowth);
    return true;
}();

}  // namespace
