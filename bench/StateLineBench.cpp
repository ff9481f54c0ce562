// The host's reader of a vessel's state lines: a scenario of one tanker whose block holds 100,000
// PRPLEVEL lines, each load timed against loading the same block of a tenth of the lines right
// after it (PairedTime.h, "ratio" the cost per line of the larger over the smaller: 1 is linear
// growth), and the heap the loaded vessel holds compared the same way ("memory"). Each line used
// to copy the whole fuel list and keep every copy, in time and memory growing with the square of
// the lines.
#include <malloc.h>

#include <memory>
#include <string>

#include "bench/BenchTree.h"
#include "bench/Goals.h"
#include "bench/PairedTime.h"
#include "host/Control.h"
#include "tests/support/HeapInUse.h"

namespace {

const int kLines = 100000;
const int kTenth = 10;
// The cost per line of the larger block over that of the smaller, at most: 12 times the time or
// the memory for 10 times the lines.
const double kLinearGrowth = 1.2;
const char kMemory[] = "memory";
const char kTanker[] = "BenchTanker";

std::string Scenario(int lines) {
    std::string block = "BEGIN_SHIPS\nTanker:" + std::string(kTanker) +
                        "\n  STATUS Landed Earth\n  POS 0 0\n  HEADING 90\n";
    for (int i = 0; i < lines; ++i) {
        block += i % 2 == 0 ? "  PRPLEVEL 0:0.5\n" : "  PRPLEVEL 1:0.25 0:0.75\n";
    }
    return block + "END\nEND_SHIPS\n";
}

bench::BenchTree& Tree() {
    static std::unique_ptr<bench::BenchTree> tree = [] {
        auto made = std::make_unique<bench::BenchTree>();
        made->Write("Config/Vessels/" + std::string(kTanker) + ".cfg",
                    "Size = 5\nPropellantResource1 = 1000\nPropellantResource2 = 100\n");
        for (int lines : {kLines, kLines / kTenth}) {
            made->Write("Scenarios/Lines" + std::to_string(lines) + ".scn", Scenario(lines));
        }
        made->Open();
        return made;
    }();
    return *tree;
}

// Loads the block of LINES lines into an empty world; the heap it holds once loaded.
double Load(int lines) {
    host::Reset();
    malloc_trim(0);
    const double before = static_cast<double>(HeapBytesInUse());
    if (!host::LoadScenario("Lines" + std::to_string(lines))) {
        bench::Fail("the host does not load the scenario");
    }
    host::EndFrame();
    const double held = static_cast<double>(HeapBytesInUse()) - before;
    VESSEL* tanker = oapiGetVesselInterface(oapiGetVesselByName(const_cast<char*>("Tanker")));
    if (tanker == nullptr ||
        tanker->GetPropellantMass(tanker->GetPropellantHandleByIndex(1)) != 25.0) {
        bench::Fail("the tanker's tanks are not as its last PRPLEVEL line sets them");
    }
    return held;
}

void LoadPrplevelBlock(benchmark::State& state) {
    Tree();
    const int lines = static_cast<int>(state.range(0));
    bench::SetUnits(state, lines);
    double measuredBytes = 0, baselineBytes = 0;
    {
        bench::PairedTime time(state, lines, lines / kTenth);
        for (auto _ : state) {
            time.Measured([&] { measuredBytes += Load(lines); });
            time.Baseline([&] { baselineBytes += Load(lines / kTenth); });
        }
    }
    if (baselineBytes > 0) {
        state.counters[kMemory] = (measuredBytes / lines) / (baselineBytes / (lines / kTenth));
    }
    host::Reset();
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("LoadPrplevelBlock", LoadPrplevelBlock)
        ->Arg(kLines)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    const std::string name = bench::Name("LoadPrplevelBlock", kLines);
    const std::string sizes = std::to_string(kLines) + " / " + std::to_string(kLines / kTenth);
    bench::GoalCounter("LoadPrplevelBlock time per line, " + sizes, name, bench::kRatio,
                       kLinearGrowth);
    bench::GoalCounter("LoadPrplevelBlock memory per line, " + sizes, name, kMemory, kLinearGrowth);
    return true;
}();

}  // namespace
