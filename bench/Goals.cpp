/*
 * Joins what was declared before the run with what the run measured. The Goal functions append to
 * one list, ReportRuns files each run by name as a result or a failure, and ReportGoals looks
 * every goal up by that name once the runs are over. The three collections live for the whole
 * process, and names must match exactly.
 */
#include "bench/Goals.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace bench {

namespace {

struct Result {
    double seconds;  // per iteration
    std::map<std::string, double> counters;
};

enum class Kind { COUNTER, GROWTH, RATIO, BUDGET, UNIT_BUDGET };

// Goals are filled by position, so the order of these fields matters: four of them are strings,
// and a swapped pair would still compile. Strings a kind has no use for stay empty.
struct Goal {
    Kind kind;
    std::string what;
    std::string measured;
    std::string baseline;  // the smaller size of a growth
    std::string counter;
    // Seconds for the two budgets, a plain number for the other kinds; infinity when the figure is
    // only shown.
    double most;
};

// Goals are declared by initialisers of static constants in other source files, whose order is not
// fixed. A static inside the function is built at the first call, so the list exists whichever of
// them comes first.
std::vector<Goal>& Goals() {
    static std::vector<Goal> goals;
    return goals;
}

std::map<std::string, Result>& Results() {
    static std::map<std::string, Result> results;
    return results;
}

// Benchmarks whose result check failed (SkipWithError), with what it said.
std::map<std::string, std::string>& Failures() {
    static std::map<std::string, std::string> failures;
    return failures;
}

// The benchmark of the goal that failed its check, first the measured one; false when none did.
bool FailedBenchmark(const Goal& goal, std::string& name) {
    for (const std::string* benchmark : {&goal.measured, &goal.baseline}) {
        // Counter goals and budgets have an empty baseline, which names no benchmark.
        if (!benchmark->empty() && Failures().count(*benchmark) != 0) {
            name = *benchmark;
            return true;
        }
    }
    return false;
}

bool Names(const Goal& goal, const std::string& benchmark) {
    return goal.measured == benchmark || goal.baseline == benchmark;
}

void PrintHeader(bool& printed) {
    if (!printed) {
        std::printf("\n%-66s %10s %12s\n", "goal (medians)", "measured", "limit");
        printed = true;
    }
}

// The counter of a benchmark that ran; false when it did not run or has no such counter.
bool CounterOf(const std::string& benchmark, const std::string& counter, double& value) {
    // A lookup with find adds no empty entry, which would make a benchmark seem to have run.
    auto result = Results().find(benchmark);
    if (result == Results().end()) {
        return false;
    }
    auto found = result->second.counters.find(counter);
    if (found == result->second.counters.end()) {
        return false;
    }
    value = found->second;
    return true;
}

// The time per unit of a benchmark that ran.
bool PerUnit(const std::string& benchmark, double& seconds) {
    auto result = Results().find(benchmark);
    if (result == Results().end()) {
        return false;
    }
    double units = 1.0;
    // The result is ignored on purpose: without the counter, units keeps its 1.0 and the time per
    // unit is the time per iteration. An iteration of 0.002 s over 1000 units gives 2e-6 s.
    CounterOf(benchmark, kUnits, units);
    seconds = result->second.seconds / (units > 0.0 ? units : 1.0);
    return true;
}

// The goal's figure; false when a benchmark it needs did not run.
bool Figure(const Goal& goal, double& figure) {
    switch (goal.kind) {
        case Kind::COUNTER:
            return CounterOf(goal.measured, goal.counter, figure);
        // A counter of 1.2 at the larger size over 1.0 at the smaller gives 1.2. A zero at the
        // smaller size gives no figure, so the goal is left out of the report.
        case Kind::GROWTH: {
            double larger = 0.0, smaller = 0.0;
            if (!CounterOf(goal.measured, goal.counter, larger) ||
                !CounterOf(goal.baseline, goal.counter, smaller) || smaller == 0.0) {
                return false;
            }
            figure = larger / smaller;
            return true;
        }
        case Kind::RATIO: {
            double measured = 0.0, baseline = 0.0;
            if (!PerUnit(goal.measured, measured) || !PerUnit(goal.baseline, baseline) ||
                baseline == 0.0) {
                return false;
            }
            figure = measured / baseline;
            return true;
        }
        // The whole iteration's time, whatever its units counter says.
        case Kind::BUDGET: {
            auto result = Results().find(goal.measured);
            if (result == Results().end()) {
                return false;
            }
            figure = result->second.seconds;
            return true;
        }
        case Kind::UNIT_BUDGET:
            return PerUnit(goal.measured, figure);
    }
    return false;
}

std::string Shown(const Goal& goal, double value) {
    char text[64];
    const bool time = goal.kind == Kind::BUDGET || goal.kind == Kind::UNIT_BUDGET;
    // The unit follows each value, so a figure and its limit can differ in it: 0.0009 s shows as
    // 900.000 us beside a limit of 16.667 ms.
    if (time && value < 1e-3) {
        std::snprintf(text, sizeof text, "%.3f us", value * 1e6);
    } else if (time) {
        std::snprintf(text, sizeof text, "%.3f ms", value * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.2f", value);
    }
    return text;
}

}  // namespace

void SetUnits(benchmark::State& state, double units) {
    state.counters[kUnits] = units;
}

void GoalRatio(const std::string& what, const std::string& measured, const std::string& baseline,
               double most) {
    Goals().push_back({Kind::RATIO, what, measured, baseline, "", most});
}

void GoalCounter(const std::string& what, const std::string& measured, const std::string& counter,
                 double most) {
    Goals().push_back({Kind::COUNTER, what, measured, "", counter, most});
}

void GoalGrowth(const std::string& what, const std::string& larger, const std::string& smaller,
                const std::string& counter, double most) {
    Goals().push_back({Kind::GROWTH, what, larger, smaller, counter, most});
}

void GoalBudget(const std::string& what, const std::string& measured, double seconds) {
    Goals().push_back({Kind::BUDGET, what, measured, "", "", seconds});
}

void GoalUnitBudget(const std::string& what, const std::string& measured, double seconds) {
    Goals().push_back({Kind::UNIT_BUDGET, what, measured, "", "", seconds});
}

// Must build the same text as the key in ReportRuns, or the goal finds no result.
std::string Name(const std::string& function, int arg) {
    return function + "/" + std::to_string(arg);
}

void GoalReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Goals name benchmarks by function and arguments, whatever time they are measured in.
        const benchmark::BenchmarkName& name = run.run_name;
        // The library keeps suffixes such as the iteration count or manual time in other fields of
        // the name, so they stay out of the key.
        const std::string key =
            name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
        if (run.error_occurred) {
            // One failed repetition is enough: nothing removes the entry when later ones succeed,
            // and a later failure replaces the message.
            Failures()[key] = run.error_message;
            continue;
        }
        // A single run stands for itself; of repeated ones only the median is kept.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
            continue;
        }
        Result result;
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count in a second: 16 ms / 1000 = 0.016 s.
        result.seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& counter : run.counters) {
            result.counters[counter.first] = counter.second.value;
        }
        // Repetitions overwrite each other here, and the median, reported after them, has the last
        // word.
        Results()[key] = result;
    }
}

bool ReportGoals() {
    bool allMet = true;
    bool header = false;
    for (const Goal& goal : Goals()) {
        // A benchmark whose result is wrong measured nothing worth a figure: its goals are missed,
        // whatever their limit.
        std::string failed;
        // Comes before Figure, which would find no result for a failed benchmark and let the goal
        // drop out unseen.
        if (FailedBenchmark(goal, failed)) {
            PrintHeader(header);
            std::printf("%-66s %10s %12s MISSED\n", goal.what.c_str(), "failed", "");
            allMet = false;
            continue;
        }
        double figure = 0.0;
        // A goal without a figure, as when a filter left its benchmark out, is neither printed nor
        // counted as missed.
        if (!Figure(goal, figure)) {
            continue;
        }
        PrintHeader(header);
        // A figure equal to its limit meets it.
        const bool met = figure <= goal.most;
        allMet = allMet && met;
        std::string limit;
        if (goal.most != kNoGoal) {
            limit = "<= " + Shown(goal, goal.most);
        }
        std::printf("%-66s %10s %12s %s\n", goal.what.c_str(), Shown(goal, figure).c_str(),
                    limit.c_str(),
                    goal.most == kNoGoal ? ""
                    : met                ? "met"
                                         : "MISSED");
    }
    // Every failed check is named with what it found, held to a goal or not.
    for (const auto& failure : Failures()) {
        // A failure that a goal names already has its MISSED line from the loop above and gets
        // only its message here; one like CheckFailsWithoutAGoal gets both lines.
        const bool held = std::any_of(Goals().begin(), Goals().end(),
                                      [&](const Goal& goal) { return Names(goal, failure.first); });
        if (!held) {
            PrintHeader(header);
            std::printf("%-66s %10s %12s MISSED\n", (failure.first + " result check").c_str(),
                        "failed", "");
        }
        std::printf("  %s: %s\n", failure.first.c_str(), failure.second.c_str());
        allMet = false;
    }
    std::fflush(stdout);
    return allMet;
}

}  // namespace bench
