// The goals a benchmark run is held to, and the report printed after the run: counters (ratios
// against baselines measured in the same run, allocation counts), their growth from one size to
// the next, and time budgets.
#pragma once

#include <limits>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

// What a "unit" of a benchmark is depends on it (a name tried, a frame): each iteration's count
// of them, so that benchmarks that cannot be paired (PairedTime.h) compare per unit.
const char kUnits[] = "units";
void SetUnits(benchmark::State& state, double units);

// One frame at 60 Hz [s]: the time budget of anything done every frame or by a key press.
const double kFrameAt60Hz = 1.0 / 60.0;

// No limit: the figure is shown for information.
const double kNoGoal = std::numeric_limits<double>::infinity();

// The name goals give a benchmark run with the one argument `arg`: "StepWorld/1000".
std::string Name(const std::string& function, int arg);

// The counter `counter` of the benchmark `measured` (its name with its arguments,
// "GrappleCargo/10000/10"), at most `most`.
void GoalCounter(const std::string& what, const std::string& measured, const std::string& counter,
                 double most);
// The counter of `larger` over the same counter of `smaller`, at most `most`: a ratio against a
// baseline that stays the same from one size to the next means linear growth.
void GoalGrowth(const std::string& what, const std::string& larger, const std::string& smaller,
                const std::string& counter, double most);
// The time per unit of `measured` over that of `baseline`, at most `most`: for a baseline that
// cannot run in the same world, measured earlier or later in the same run.
void GoalRatio(const std::string& what, const std::string& measured, const std::string& baseline,
               double most);
// The time of one iteration of `measured` (the measured call's, for a paired benchmark), at most
// `seconds`.
void GoalBudget(const std::string& what, const std::string& measured, double seconds);
// The time per unit of `measured` (its iteration's time over its kUnits counter), at most
// `seconds`.
void GoalUnitBudget(const std::string& what, const std::string& measured, double seconds);

// A console reporter that also keeps each benchmark's result: the median of its repetitions when
// there are several.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the report goes to files and terminals alike.
    GoalReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
};

// Prints every goal whose benchmarks ran, with its figure and "met" or "MISSED", then every
// benchmark whose result check failed with what it found; false when a goal is missed or a check
// failed. A goal of a benchmark whose check failed is missed.
bool ReportGoals();

}  // namespace bench
