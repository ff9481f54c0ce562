// The goals a benchmark run is held to, each measured against a baseline of the same run, and
// the report printed after the run: ratios of costs per unit, time budgets, counter limits.
#pragma once

#include <limits>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

// What a "unit" is depends on the benchmark (a vessel walked, a name tried, a frame): each
// iteration's count of them, so that costs compare per unit.
const char kUnits[] = "units";
void SetUnits(benchmark::State& state, double units);

// No limit: the figure is shown for information.
const double kNoGoal = std::numeric_limits<double>::infinity();

// The CPU time per unit of `measured` over that of `baseline` (benchmark names with their
// arguments, "GrappleCargo/10000"), at most `most`.
void GoalRatio(const std::string& what, const std::string& measured, const std::string& baseline,
               double most);
// The CPU time of one iteration of `measured`, at most `seconds`.
void GoalBudget(const std::string& what, const std::string& measured, double seconds);
// The counter `counter` of `measured` (with its value per iteration), minus the same counter of
// `baseline` when one is given, at most `most`.
void GoalCounter(const std::string& what, const std::string& measured, const std::string& baseline,
                 const std::string& counter, double most);

// A console reporter that also keeps each benchmark's result: the median of its repetitions when
// there are several.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the report goes to files and terminals alike.
    GoalReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
};

// Prints every goal whose benchmarks ran, with its figure and "met" or "MISSED"; false when one
// is missed.
bool ReportGoals();

}  // namespace bench
