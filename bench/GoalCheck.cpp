// The goals report held to its own rules: a benchmark whose result check fails is a missed goal
// and makes the program exit 1, whether a goal names it or not. Run by CTest (GoalCheck.cmake),
// never by tools/bench.sh.
#include "bench/Goals.h"

namespace {

void CheckPasses(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.iterations());
    }
    state.counters["answer"] = 1.0;
}

void CheckFails(benchmark::State& state) {
    for (auto _ : state) {
        state.SkipWithError("its result is wrong");
        break;
    }
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("CheckPasses", CheckPasses)->Iterations(1);
    benchmark::RegisterBenchmark("CheckFails", CheckFails)->Iterations(1);
    benchmark::RegisterBenchmark("CheckFailsWithoutAGoal", CheckFails)->Iterations(1);
    bench::GoalCounter("a goal of a check that passes", "CheckPasses", "answer", 1.0);
    bench::GoalCounter("a goal of a check that fails", "CheckFails", "answer", bench::kNoGoal);
    return true;
}();

}  // namespace
