// Thrust in the host's step: a world of 1,000 and 10,000 hovering landers (tests/modules/flight)
// in orbit. Each step with their hover engines, main engine and pitch jets firing is timed
// against a step of the same world with the thrusters idle right after it (PairedTime.h): at most
// 3 times as long, and that ratio the same from one size to the next, the thrust's cost growing
// as the rest of the step does. The same landers with their thrusters cleared make the world of
// a step without thrusters, timed against a bare walk of its list; at 10,000 landers the step
// with thrusters stays within 3 times that too.
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BareWalk.h"
#include "bench/BenchTree.h"
#include "bench/Goals.h"
#include "bench/PairedTime.h"
#include "host/Control.h"

namespace {

const int kSizes[] = {1000, 10000};
const double kLinearGrowth = 1.5;  // the firing / idle ratio over the same at a tenth of the size
const double kThrustCost = 3.0;    // a step with thrusters firing over one without, per vessel
const double kStep = 0.1;          // [s]
const char kLanderClass[] = "BenchLander";
const double kOrbitRadius = 7371010.0;  // m: a thousand kilometres up
const double kOrbitSpeed = 7354.0;      // m/s: near circular there
const double kSpacing = 50.0;           // between landers [m]

const char kWith[] = "StepWithThrusters";
const char kWithout[] = "StepWithoutThrusters";

std::string Scenario(int vessels) {
    std::string ships;
    for (int i = 0; i < vessels; ++i) {
        char block[256];
        std::snprintf(block, sizeof block,
                      "Lander%d:%s\n  STATUS Orbiting Earth\n  RPOS %.1f %.1f 0\n"
                      "  RVEL 0 0 %.1f\n  PRPLEVEL 0:1\nEND\n",
                      i, kLanderClass, kOrbitRadius, i * kSpacing, kOrbitSpeed);
        ships += block;
    }
    return "BEGIN_SHIPS\n" + ships + "END_SHIPS\n";
}

bench::BenchTree& Tree() {
    static std::unique_ptr<bench::BenchTree> tree = [] {
        auto made = std::make_unique<bench::BenchTree>();
        made->Write(std::string("Config/Vessels/") + kLanderClass + ".cfg",
                    "Module = Tests/HoverLander\n");
        for (int vessels : kSizes) {
            made->Write("Scenarios/Landers" + std::to_string(vessels) + ".scn", Scenario(vessels));
        }
        made->Open();
        return made;
    }();
    return *tree;
}

// The world of `vessels` landers, with their thrusters or with them cleared.
void Load(int vessels, bool thrusters) {
    host::Reset();
    if (!host::LoadScenario("Landers" + std::to_string(vessels))) {
        bench::Fail("the host does not load the landers' scenario");
    }
    if (static_cast<int>(oapiGetVesselCount()) != vessels) {
        bench::Fail("the scenario loaded " + std::to_string(oapiGetVesselCount()) + " landers");
    }
    for (int i = 0; i < vessels; ++i) {
        VESSEL* v = oapiGetVesselInterface(oapiGetVesselByIndex(i));
        if (v == nullptr || v->GetThrusterCount() == 0) {
            bench::Fail("a lander without thrusters: the flight test modules are not built");
        }
        if (!thrusters) {
            v->ClearThrusterDefinitions();
        }
    }
    host::EndFrame();
}

// Every lander's hover engines, main engine and pitch jets at their levels, or idle.
void Fire(bool firing) {
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        VESSEL* v = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
        v->SetThrusterGroupLevel(THGROUP_HOVER, firing ? 0.5 : 0.0);
        v->SetThrusterGroupLevel(THGROUP_MAIN, firing ? 0.1 : 0.0);
        v->SetThrusterGroupLevel(THGROUP_ATT_PITCHUP, firing ? 0.2 : 0.0);
        if (firing) {
            // The pitch jets' turn would otherwise add up over the iterations until the landers
            // spin at the host's limit, where every step takes the integrator's top level: the
            // benchmark would time the spin, not the thrust.
            v->SetAngularVel(_V(0, 0, 0));
        }
    }
}

void StepWithThrusters(benchmark::State& state) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    Load(vessels, true);
    {
        bench::PairedTime time(state, vessels, vessels);
        for (auto _ : state) {
            Fire(true);
            time.Measured([] { host::Step(kStep); });
            Fire(false);
            time.Baseline([] { host::Step(kStep); });
        }
    }
    bench::SetUnits(state, vessels);
    host::Reset();
}

void StepWithoutThrusters(benchmark::State& state) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    Load(vessels, false);
    {
        bench::PairedTime time(state, vessels, vessels);
        for (auto _ : state) {
            time.Measured([] { host::Step(kStep); });
            time.Baseline(bench::BareWalk);
        }
    }
    bench::SetUnits(state, vessels);
    host::Reset();
}

using bench::Name;

const bool kRegistered = [] {
    for (auto* b : {benchmark::RegisterBenchmark(kWith, StepWithThrusters),
                    benchmark::RegisterBenchmark(kWithout, StepWithoutThrusters)}) {
        for (int vessels : kSizes) {
            b->Arg(vessels);
        }
        b->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
    for (int vessels : kSizes) {
        bench::GoalCounter(Name(kWith, vessels) + " firing / idle", Name(kWith, vessels),
                           bench::kRatio, kThrustCost);
        // The two worlds cannot be paired, so their ratio is less steady; the goal holds at the
        // size that matters, the smaller one is shown.
        bench::GoalRatio(Name(kWith, vessels) + " per vessel / " + kWithout, Name(kWith, vessels),
                         Name(kWithout, vessels),
                         vessels == kSizes[1] ? kThrustCost : bench::kNoGoal);
        bench::GoalCounter(Name(kWithout, vessels) + " per vessel / bare walk",
                           Name(kWithout, vessels), bench::kRatio, bench::kNoGoal);
    }
    bench::GoalGrowth(std::string(kWith) + " firing / idle, 10000 / 1000", Name(kWith, 10000),
                      Name(kWith, 1000), bench::kRatio, kLinearGrowth);
    return true;
}();

}  // namespace
