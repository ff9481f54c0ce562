// Timing a measured call against a baseline call made right after it in the same iteration, so
// that both meet the same machine (its caches, the other processes on it): on a shared machine
// the ratio of the two is steadier than either time. The clock is the monotonic one, cheap to
// read (the thread's CPU clock costs a microsecond a reading on this kind of machine, more than
// some calls measured); a call shorter than a few microseconds is repeated within one reading.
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
    // `measuredWork` and `baselineWork` are the units of work of one call of each; every
    // reading times `repeats` calls.
    PairedTime(benchmark::State& benchmarkState, double measuredWork, double baselineWork,
               int repeatedCalls = 1)
        : state(benchmarkState),
          measuredUnits(measuredWork),
          baselineUnits(baselineWork),
          repeats(repeatedCalls) {}
    PairedTime(const PairedTime&) = delete;
    PairedTime& operator=(const PairedTime&) = delete;

    ~PairedTime() {
        if (baseline > 0.0 && measured > 0.0) {
            state.counters[kRatio] = (measured / measuredUnits) / (baseline / baselineUnits);
        }
    }

    // The iteration's time is that of one call.
    template <typename F>
    void Measured(F&& call) {
        const double seconds = Time(call);
        measured += seconds;
        state.SetIterationTime(seconds / repeats);
    }

    template <typename F>
    void Baseline(F&& call) {
        baseline += Time(call);
    }

private:
    template <typename F>
    double Time(F& call) const {
        const double start = Now();
        for (int i = 0; i < repeats; ++i) {
            call();
        }
        return Now() - start;
    }

    static double Now() {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
    }

    benchmark::State& state;
    double measuredUnits;
    double baselineUnits;
    int repeats;
    double measured = 0.0;
    double baseline = 0.0;
};

}  // namespace bench
