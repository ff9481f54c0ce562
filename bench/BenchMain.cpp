// The benchmark executables' entry: Google Benchmark's own options, then the goals report.
// Exits 1 when a goal is missed, 2 on a bad option.
#include <benchmark/benchmark.h>

#include "bench/BenchTree.h"
#include "bench/Goals.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::EndAfterRun();
    benchmark::Shutdown();
    return bench::ReportGoals() ? 0 : 1;
}
