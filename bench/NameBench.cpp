// Unique vessel names with 1,000 names already taken, per name tried against the same call in a
// world where none is (measured before it in the same run: the host holds one world at a time);
// and the plugin freight registry's lookup among 1,000 freights, against a walk over the same
// freights that asks them nothing, made right after it (PairedTime.h): what the lookup costs
// beyond stepping through its list.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "QernPluginFreight.h"
#include "QernVessel.h"
#include "bench/BenchTree.h"
#include "bench/Goals.h"
#include "bench/PairedTime.h"
#include "host/Control.h"
#include "platform/Module.h"
#include "tests/support/TestVessels.h"

namespace {

const int kTaken = 1000;
const int kFreights = 1000;
const double kPerUnitRatio = 3.0;
// A lookup may cost this many steps of a walk over its list per freight: the call to each
// freight's GetFreightHandle and no more.
const double kLookupPerFreightRatio = 12.0;

const char* const kPlainClass = bench::kCrateClass;
const char kFreightClass[] = "QERN/LumenCrate";

OBJHANDLE CreateLanded(const std::string& name, const char* className, double lng) {
    OBJHANDLE vessel = CreateLandedVessel(name.c_str(), className, lng);
    if (vessel == nullptr) {
        bench::Fail("the host made no vessel " + name + " of class " + className);
    }
    return vessel;
}

// A carrier with its API and `count` vessels named PREFIX1, PREFIX2, ... of `className`.
class NamedWorld {
public:
    NamedWorld(const char* prefix, int count, const char* className) {
        tree.Open();
        carrier = oapiGetVesselInterface(CreateLanded("Carrier", kPlainClass, 0.0));
        api.reset(QERN::Vessel::CreateInstance(carrier));
        for (int i = 1; i <= count; ++i) {
            // A metre apart along the equator.
            handles.push_back(CreateLanded(prefix + std::to_string(i), className, i * 1.6e-7));
        }
        host::EndFrame();
        host::TakeLog();
    }

    bench::BenchTree tree;
    VESSEL* carrier = nullptr;
    std::unique_ptr<QERN::Vessel> api;
    std::vector<OBJHANDLE> handles;
};

// The world of the last benchmark, kept while the next asks for the same one.
NamedWorld& World(const char* prefix, int count, const char* className) {
    static std::unique_ptr<NamedWorld> world;
    static std::string built;
    const std::string wanted = std::string(prefix) + std::to_string(count) + className;
    if (world == nullptr || built != wanted) {
        world.reset();
        world = std::make_unique<NamedWorld>(prefix, count, className);
        built = wanted;
        bench::AfterRun([] { world.reset(); });
    }
    return *world;
}

void UniqueName(benchmark::State& state, int taken) {
    NamedWorld& world = World("Crate", taken, kPlainClass);
    for (auto _ : state) {
        char* name = world.api->GetUniqueVesselName("Crate");
        benchmark::DoNotOptimize(name);
        std::free(name);
    }
    // Names Crate1 to Crate<taken> are tried before the free one.
    bench::SetUnits(state, taken + 1.0);
}

void UniqueNameNoneTaken(benchmark::State& state) {
    UniqueName(state, 0);
}

void UniqueNameTaken(benchmark::State& state) {
    UniqueName(state, kTaken);
}

// The registry's lookup as the cargo API binds it.
using Lookup = QERN::PluginFreight* (*)(OBJHANDLE);

Lookup BindRegistry(QERN::platform::ModuleHandle& module) {
    module = QERN::platform::LoadModule("Modules/QERN/PluginFreight.dll");
    auto lookup = reinterpret_cast<Lookup>(QERN::platform::FindExport(module, "GetPluginFreight"));
    if (lookup == nullptr) {
        bench::Fail("no registry to look freight up in");
    }
    return lookup;
}

// A vessel that is no freight: the lookup asks every freight for its handle; the walk steps
// through the same pointers and asks nothing, so the ratio is the price of the questions.
void RegistryLookup(benchmark::State& state) {
    NamedWorld& world = World("Lamp", kFreights, kFreightClass);
    QERN::platform::ModuleHandle module = nullptr;
    Lookup lookup = BindRegistry(module);
    std::vector<QERN::PluginFreight*> freights;
    for (OBJHANDLE handle : world.handles) {
        freights.push_back(lookup(handle));
    }
    if (freights.back() == nullptr) {
        state.SkipWithError("the lamps are not registered");
    }
    OBJHANDLE wanted = world.carrier->GetHandle();
    {
        bench::PairedTime time(state, kFreights, kFreights);
        for (auto _ : state) {
            time.Measured([&] { benchmark::DoNotOptimize(lookup(wanted)); });
            time.Baseline([&] {
                for (QERN::PluginFreight* freight : freights) {
                    benchmark::DoNotOptimize(freight);
                }
            });
        }
    }
    QERN::platform::ReleaseModule(module);
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("UniqueNameNoneTaken", UniqueNameNoneTaken)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("UniqueNameTaken/1000", UniqueNameTaken)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RegistryLookup/1000", RegistryLookup)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    bench::GoalRatio("GetUniqueVesselName, 1000 taken, per name tried / none taken",
                     "UniqueNameTaken/1000", "UniqueNameNoneTaken", kPerUnitRatio);
    bench::GoalCounter("GetPluginFreight, 1000 freights, per freight / a walk asking nothing",
                       "RegistryLookup/1000", bench::kRatio, kLookupPerFreightRatio);
    return true;
}();

}  // namespace
