#include "Goals.h"

#include <cstdio>
#include <map>
#include <vector>

namespace bench {

namespace {

struct Result {
    double cpuSeconds;  // per iteration
    std::map<std::string, double> counters;
};

enum class Kind { RATIO, BUDGET, COUNTER };

struct Goal {
    Kind kind;
    std::string what;
    std::string measured;
    std::string baseline;  // may be empty for a counter
    std::string counter;
    double most;
};

std::vector<Goal>& Goals() {
    static std::vector<Goal> goals;
    return goals;
}

std::map<std::string, Result>& Results() {
    static std::map<std::string, Result> results;
    return results;
}

const Result* Find(const std::string& name) {
    auto found = Results().find(name);
    return found != Results().end() ? &found->second : nullptr;
}

double Counter(const Result& result, const std::string& name) {
    auto found = result.counters.find(name);
    return found != result.counters.end() ? found->second : 0.0;
}

double PerUnit(const Result& result) {
    const double units = Counter(result, kUnits);
    return units > 0.0 ? result.cpuSeconds / units : result.cpuSeconds;
}

// The goal's figure; false when a benchmark it needs did not run.
bool Figure(const Goal& goal, double& figure) {
    const Result* measured = Find(goal.measured);
    const Result* baseline = goal.baseline.empty() ? nullptr : Find(goal.baseline);
    if (measured == nullptr || (!goal.baseline.empty() && baseline == nullptr)) {
        return false;
    }
    switch (goal.kind) {
        case Kind::RATIO:
            figure = PerUnit(*measured) / PerUnit(*baseline);
            return true;
        case Kind::BUDGET:
            figure = measured->cpuSeconds;
            return true;
        case Kind::COUNTER:
            figure = Counter(*measured, goal.counter) -
                     (baseline != nullptr ? Counter(*baseline, goal.counter) : 0.0);
            return true;
    }
    return false;
}

std::string Limit(const Goal& goal) {
    if (goal.most == kNoGoal) {
        return "";
    }
    char text[64];
    if (goal.kind == Kind::BUDGET) {
        std::snprintf(text, sizeof text, "<= %.1f ms", goal.most * 1e3);
    } else {
        std::snprintf(text, sizeof text, "<= %g", goal.most);
    }
    return text;
}

std::string Shown(const Goal& goal, double figure) {
    char text[64];
    if (goal.kind == Kind::BUDGET) {
        std::snprintf(text, sizeof text, "%.3f ms", figure * 1e3);
    } else if (goal.kind == Kind::COUNTER) {
        std::snprintf(text, sizeof text, "%.1f", figure);
    } else {
        std::snprintf(text, sizeof text, "%.2f", figure);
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

void GoalBudget(const std::string& what, const std::string& measured, double seconds) {
    Goals().push_back({Kind::BUDGET, what, measured, "", "", seconds});
}

void GoalCounter(const std::string& what, const std::string& measured, const std::string& baseline,
                 const std::string& counter, double most) {
    Goals().push_back({Kind::COUNTER, what, measured, baseline, counter, most});
}

void GoalReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        // A single run stands for itself; of repeated ones only the median is kept.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
            continue;
        }
        Result result;
        result.cpuSeconds =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& counter : run.counters) {
            result.counters[counter.first] = counter.second.value;
        }
        Results()[run.run_name.str()] = result;
    }
}

bool ReportGoals() {
    bool allMet = true;
    bool header = false;
    for (const Goal& goal : Goals()) {
        double figure = 0.0;
        if (!Figure(goal, figure)) {
            continue;
        }
        if (!header) {
            std::printf("\n%-64s %12s %12s\n", "goal", "measured", "limit");
            header = true;
        }
        const bool met = figure <= goal.most;
        allMet = allMet && met;
        std::printf("%-64s %12s %12s %s\n", goal.what.c_str(), Shown(goal, figure).c_str(),
                    Limit(goal).c_str(),
                    goal.most == kNoGoal ? ""
                    : met                ? "met"
                                         : "MISSED");
    }
    std::fflush(stdout);
    return allMet;
}

}  // namespace bench
