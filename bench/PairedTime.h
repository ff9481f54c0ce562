// Timing a measured call against a baseline call made right after it in the same iteration, so
// that both meet the same machine (its caches, the other processes on it): on a shared machine
// the ratio of the two is steadier than either time. Times are the thread's CPU time.
#pragma once

#include <ctime>

#include <benchmark/benchmark.h>

namespace bench {

// The counter a paired benchmark reports: measured time over baseline time, per unit of work of
// each (a vessel walked, a vessel loaded), summed over the run.
const char kRatio[] = "ratio";

class PairedTime {
public:
    // The benchmark must be registered with UseManualTime(): its time is the measured call's.
    // `measuredUnits` and `baselineUnits` are the work of one call of each.
    PairedTime(benchmark::State& benchmarkState, double measuredWork, double baselineWork)
        : state(benchmarkState), measuredUnits(measuredWork), baselineUnits(baselineWork) {}
    PairedTime(const PairedTime&) = delete;
    PairedTime& operator=(const PairedTime&) = delete;

    ~PairedTime() {
        if (baseline > 0.0 && measured > 0.0) {
            state.counters[kRatio] = (measured / measuredUnits) / (baseline / baselineUnits);
        }
    }

    template <typename F>
    void Measured(F&& call) {
        const double seconds = Time(call);
        measured += seconds;
        state.SetIterationTime(seconds);
    }

    template <typename F>
    void Baseline(F&& call) {
        baseline += Time(call);
    }

private:
    template <typename F>
    static double Time(F& call) {
        const double start = Now();
        call();
        return Now() - start;
    }

    static double Now() {
        timespec now;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
    }

    benchmark::State& state;
    double measuredUnits;
    double baselineUnits;
    double measured = 0.0;
    double baseline = 0.0;
};

}  // namespace bench
