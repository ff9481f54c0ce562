// The payload rack's work per frame, its callbacks called as the simulator calls them:
// clbkPreStep linked to an XR-2, unlinked on the ground and unlinked under another vessel, and
// clbkDrawHUD with each kind of cargo in the selected slot. Each is timed against a baseline made
// right after it (PairedTime.h): for the step, the one attachment query a linked step costs; for
// the page, the same texts drawn straight onto the same sketchpad.
//
// Heap allocations are counted during the call (AllocationCount.h). The page is drawn on the
// host's plain sketchpad, which records nothing, so the host's own allocations do not enter.
// The cargo API's GetCargoInfo, which the page calls once, hands out copies of its texts made on
// the heap: its allocations are counted by calling the same GetCargoInfo on an API of the
// benchmark's own over the rack's slots, and taken off. For the step under another vessel the
// module and symbol look-up of the platform layer (the operating system's part) is taken off
// likewise. What is left is the rack's own, which must be zero.
#include <memory>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "QernVessel.h"
#include "bench/AllocationCount.h"
#include "bench/BenchTree.h"
#include "bench/Goals.h"
#include "bench/PairedTime.h"
#include "host/Control.h"
#include "platform/Module.h"

namespace {

const char kRackAllocations[] = "rack_allocations";
const double kStep = 0.02;         // a frame at 50 Hz [s]
const double kStartMjd = 51544.5;  // the date handed to the step, as the host's at time 0
const int kHudWidth = 1920;
const int kHudHeight = 1080;
const int kSlotCount = 6;
// A frame's work takes a microsecond or two: each reading of the clock times this many, and
// a run takes this many readings (the time reported is one frame's, which would otherwise make
// the library run a hundred times too many).
const int kFramesPerReading = 100;
const int kReadings = 2000;

// The cargo in each of the rack's slots, one of each kind, and the last slot empty.
struct SlotCargo {
    const char* kind;       // the benchmark's name
    const char* className;  // null for the empty slot
};
const SlotCargo kSlots[kSlotCount] = {
    {"Static", "QERN/Container"},  {"Resource", "QERN/FuelTank"},
    {"Packable", "QERN/Habitat"},  {"UnpackableOnly", "QERN/ProbeCrate"},
    {"Custom", "QERN/LumenCrate"}, {"Empty", nullptr},
};

std::string Block(const std::string& header, const std::string& extra) {
    return header + "\n  STATUS Landed Earth\n  POS -80.675 28.52\n  HEADING 90\n" + extra +
           "END\n";
}

enum class Where { IN_XR2, ON_GROUND, UNDER_FLATBED };

// The scenario of the rack standing where `where` says, its slots filled as kSlots says.
std::string Scenario(Where where) {
    std::string ships;
    if (where == Where::IN_XR2) {
        ships += Block("XR2:XR2Ravenstar", "  PAYLOAD_BAY_DOORS OPEN\n");
        ships += Block("Rack:PayloadRack", "  ATTACHED 0:0,XR2\n");
    } else if (where == Where::UNDER_FLATBED) {
        ships += Block(std::string("Flatbed1:") + bench::kFlatbedClass, "");
        ships += Block("Rack:PayloadRack", "  ATTACHED 0:0,Flatbed1\n");
    } else {
        ships += Block("Rack:PayloadRack", "");
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (kSlots[slot].className != nullptr) {
            ships += Block("Cargo" + std::to_string(slot) + ":" + kSlots[slot].className,
                           "  ATTACHED 0:" + std::to_string(slot) + ",Rack\n");
        }
    }
    return "BEGIN_FOCUS\n  Ship Rack\nEND_FOCUS\n\nBEGIN_SHIPS\n" + ships + "END_SHIPS\n";
}

// The rack's world, with an API of the benchmark's own over the rack's slots.
class RackWorld {
public:
    explicit RackWorld(Where where) {
        tree.Write("Scenarios/Rack.scn", Scenario(where));
        tree.Open();
        if (!host::LoadScenario("Rack")) {
            bench::Fail("the host does not load the rack's scenario");
        }
        host::EndFrame();
        char name[] = "Rack";
        rack = oapiGetVesselInterface(oapiGetVesselByName(name));
        if (rack == nullptr || rack->Version() < 3) {
            bench::Fail("no payload rack");
        }
        twin.reset(QERN::Vessel::CreateInstance(rack));
        for (int slot = 0; slot < kSlotCount; ++slot) {
            twin->SetSlotAttachment(slot, rack->GetAttachmentHandle(false, slot), true);
            if (kSlots[slot].className != nullptr && !twin->GetCargoInfo(slot).valid) {
                bench::Fail("slot " + std::to_string(slot) + " holds no cargo");
            }
        }
        parentPoint = rack->GetAttachmentHandle(true, 0);
        // The start-up message ages out: the page is drawn as a pilot sees it most of the time.
        for (int i = 0; i < 10; ++i) {
            host::Step(1.0);
        }
        host::TakeLog();
        host::TakeEvents();
    }

    VESSEL4* Rack() const { return static_cast<VESSEL4*>(rack); }

    // Presses S until `slot` is the selected one (the page's first line says which).
    void Select(int slot) {
        while (selected != slot) {
            host::PressKey(OAPI_KEY_S);
            selected = (selected + 1) % kSlotCount;
        }
        const std::string line = "Selected slot to use: " + std::to_string(slot + 1);
        std::vector<host::HudText> page = host::DrawHud(kHudWidth, kHudHeight);
        if (page.empty() || page.front().text != line) {
            bench::Fail("the rack did not select slot " + std::to_string(slot + 1));
        }
    }

    bench::BenchTree tree;
    VESSEL* rack = nullptr;
    std::unique_ptr<QERN::Vessel> twin;
    ATTACHMENTHANDLE parentPoint = nullptr;
    int selected = 0;
};

RackWorld& World(Where where) {
    static std::unique_ptr<RackWorld> world;
    static Where built = Where::IN_XR2;
    if (world == nullptr || built != where) {
        world.reset();
        world = std::make_unique<RackWorld>(where);
        built = where;
        bench::AfterRun([] { world.reset(); });
    }
    return *world;
}

// Heap allocations made by `call`.
template <typename F>
long Allocations(F&& call) {
    const long before = bench::AllocationsSoFar();
    call();
    return bench::AllocationsSoFar() - before;
}

// Reports the allocations per frame: all of them, those of the outside part (`outside`, counted
// apart on the same work), and the rack's own, the difference.
void ReportAllocations(benchmark::State& state, long total, long outside) {
    const double frames = static_cast<double>(state.iterations()) * kFramesPerReading;
    state.counters["allocations"] = total / frames;
    state.counters["outside_allocations"] = outside / frames;
    state.counters[kRackAllocations] = (total - outside) / frames;
}

// A sketchpad that keeps every text the page draws, to draw them again as the baseline.
class KeepingSketchpad : public oapi::Sketchpad {
public:
    KeepingSketchpad() : Sketchpad(nullptr) {}
    bool Text(int x, int y, const char* str, int len) override {
        texts.push_back({x, y, std::string(str, static_cast<size_t>(len))});
        return true;
    }
    std::vector<host::HudText> texts;
};

void DrawHud(benchmark::State& state, int slot) {
    RackWorld& world = World(Where::IN_XR2);
    world.Select(slot);
    HUDPAINTSPEC hps = host::HudPaintSpec(kHudWidth, kHudHeight);
    KeepingSketchpad page;
    world.Rack()->clbkDrawHUD(HUD_SURFACE, &hps, &page);

    oapi::Sketchpad plain(nullptr);  // the host's own: it draws and records nothing
    long total = 0;
    long outside = 0;
    {
        bench::PairedTime time(state, 1.0, 1.0, kFramesPerReading);
        for (auto _ : state) {
            time.Measured([&] {
                total += Allocations([&] { world.Rack()->clbkDrawHUD(HUD_SURFACE, &hps, &plain); });
            });
            time.Baseline([&] {
                for (const host::HudText& text : page.texts) {
                    plain.Text(text.x, text.y, text.text.c_str(),
                               static_cast<int>(text.text.size()));
                }
            });
            for (int i = 0; i < kFramesPerReading; ++i) {
                outside += Allocations([&] {
                    QERN::CargoInfo info = world.twin->GetCargoInfo(slot);
                    QERN::FreeCargoInfoTexts(info);
                });
            }
        }
    }
    ReportAllocations(state, total, outside);
    state.counters["texts"] = static_cast<double>(page.texts.size());
}

void PreStep(benchmark::State& state, Where where) {
    RackWorld& world = World(where);
    VESSEL4* rack = world.Rack();
    // The platform's look-up of the parent's module, as the step makes it under a vessel that is
    // no linked XR-2.
    char* parentClass = nullptr;
    if (OBJHANDLE parent = rack->GetAttachmentStatus(world.parentPoint)) {
        parentClass = oapiGetVesselInterface(parent)->GetClassNameA();
    }
    double simt = host::SimTime();
    long total = 0;
    long outside = 0;
    {
        bench::PairedTime time(state, 1.0, 1.0, kFramesPerReading);
        for (auto _ : state) {
            time.Measured([&] {
                simt += kStep;
                total += Allocations([&] { rack->clbkPreStep(simt, kStep, kStartMjd); });
            });
            time.Baseline(
                [&] { benchmark::DoNotOptimize(rack->GetAttachmentStatus(world.parentPoint)); });
            for (int i = 0; where == Where::UNDER_FLATBED && i < kFramesPerReading; ++i) {
                outside += Allocations([&] {
                    benchmark::DoNotOptimize(QERN::platform::FindExport(
                        QERN::platform::FindLoadedModule(parentClass), "XRVesselCtrlFlag"));
                });
            }
        }
    }
    ReportAllocations(state, total, outside);
}

const bool kRegistered = [] {
    const std::pair<const char*, Where> steps[] = {{"PreStep/Linked", Where::IN_XR2},
                                                   {"PreStep/OnGround", Where::ON_GROUND},
                                                   {"PreStep/UnderFlatbed", Where::UNDER_FLATBED}};
    // The HUD's world is the XR-2's: its benchmarks come first, then the step's in the same world.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string name = std::string("DrawHud/") + kSlots[slot].kind;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [slot](benchmark::State& state) { DrawHud(state, slot); })
            ->UseManualTime()
            ->Iterations(kReadings)
            ->Unit(benchmark::kMicrosecond);
        bench::GoalCounter(name + " rack's own allocations per frame", name, kRackAllocations, 0.0);
        bench::GoalCounter(name + " / drawing its texts", name, bench::kRatio, bench::kNoGoal);
        bench::GoalBudget(name + " in one 60 Hz frame", name, bench::kFrameAt60Hz);
    }
    for (const auto& step : steps) {
        const Where where = step.second;
        benchmark::RegisterBenchmark(step.first,
                                     [where](benchmark::State& state) { PreStep(state, where); })
            ->UseManualTime()
            ->Iterations(kReadings)
            ->Unit(benchmark::kMicrosecond);
        bench::GoalCounter(std::string(step.first) + " rack's own allocations per frame",
                           step.first, kRackAllocations, 0.0);
        bench::GoalCounter(std::string(step.first) + " / one attachment query", step.first,
                           bench::kRatio, bench::kNoGoal);
        bench::GoalBudget(std::string(step.first) + " in one 60 Hz frame", step.first,
                          bench::kFrameAt60Hz);
    }
    return true;
}();

}  // namespace
