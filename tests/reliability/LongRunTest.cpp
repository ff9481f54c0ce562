// The demo world (the demo scenario QERN/Demo: an XR-2 landed with the payload rack in its bay,
// a fuel station, loose cargo of every kind and a lamp crate) run for an hour of simulated time,
// with a pilot giving commands at random moments: the rack's selection and cargo keys, the
// XR-2's bay doors, and unpacking and packing through a cargo API of the test's own for the rack,
// as the runner's api command makes one, reaching as far as the lamp crate. At the end the world
// holds the vessels the commands' results say it should, no handle was refused and nothing raised.
#include <random>
#include <string>
#include <vector>

#include "QernVessel.h"
#include "tests/rack/world/RackWorld.h"

namespace {

const double kRunSeconds = 3600.0;
const double kStep = 0.1;          // the runner's default [s]
const double kMeanPause = 10.0;    // between two commands, on average [s]
const int kLampsPerUnpacking = 4;  // a lamp crate stands up as itself and four more lamps
const double kPackedLampSize = 0.65;
const double kPackingReach = 15.0;  // m: the lamp crate stands 8 m off the rack
const unsigned kSeed = 1;           // the run is the same every time

// What a command's message says it did to the count of vessels.
int CountChange(const std::string& message) {
    if (message == "The selected cargo was added successfully.") {
        return 1;
    }
    if (message == "The selected cargo was deleted successfully.") {
        return -1;
    }
    return 0;
}

class LongRunTest : public RackWorld {
protected:
    void SetUp() override {
        for (const char* part : {"Config", "Modules", "Scenarios", "XRSound"}) {
            tree.Link(part);
        }
        tree.Open();
        ASSERT_TRUE(host::LoadScenario("QERN/Demo"));
        host::EndFrame();
        ASSERT_TRUE(host::SetFocus("Rack"));
        ASSERT_NE(Handle("XR2"), nullptr);
    }

    // Lamp crates still packed, by name.
    static std::vector<std::string> PackedLamps() {
        std::vector<std::string> packed;
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
            VESSEL* v = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
            if (std::string(v->GetClassNameA()) == "QERN/LumenCrate" &&
                v->GetSize() == kPackedLampSize) {
                packed.emplace_back(v->GetName());
            }
        }
        return packed;
    }

    // The vessels hanging at the rack's six slot points.
    static int HeldByRack() {
        VESSEL* rack = Vessel("Rack");
        int held = 0;
        for (DWORD i = 0; i < rack->AttachmentCount(false); ++i) {
            held += rack->GetAttachmentStatus(rack->GetAttachmentHandle(false, i)) != nullptr;
        }
        return held;
    }
};

TEST_F(LongRunTest, AnHourOfCommandsEndsWithTheVesselsTheirResultsMake) {
    std::unique_ptr<QERN::Vessel> rackApi(QERN::Vessel::CreateInstance(Vessel("Rack")));
    rackApi->SetPackingRange(kPackingReach);
    std::mt19937 random(kSeed);
    std::exponential_distribution<double> pause(1.0 / kMeanPause);
    std::uniform_int_distribution<int> pick(0, 11);
    int expected = static_cast<int>(oapiGetVesselCount());
    int commands = 0;
    int changes = 0;
    double next = pause(random);
    for (double t = 0; t < kRunSeconds; t += kStep) {
        host::Step(kStep);
        if (host::SimTime() < next) {
            continue;
        }
        next = host::SimTime() + pause(random);
        ++commands;
        const int command = pick(random);
        if (command < 8) {
            // The rack's keys: the selections, then the cargo commands with Shift.
            static const DWORD keys[] = {OAPI_KEY_S, OAPI_KEY_F, OAPI_KEY_S, OAPI_KEY_A,
                                         OAPI_KEY_G, OAPI_KEY_R, OAPI_KEY_D, OAPI_KEY_F};
            const bool shift = command >= 2;
            ASSERT_TRUE(Press(keys[command], shift ? host::MOD_SHIFT : host::MOD_NONE));
            if (command >= 3) {
                const int change = CountChange(Message());
                expected += change;
                changes += change != 0;
            }
        } else if (command < 10) {
            const std::vector<std::string> packedBefore = PackedLamps();
            const bool unpack = command == 8;
            if (unpack ? rackApi->UnpackCargo() : rackApi->PackCargo()) {
                ++changes;
            }
            host::EndFrame();
            expected +=
                kLampsPerUnpacking * static_cast<int>(packedBefore.size() - PackedLamps().size());
        } else {
            ASSERT_TRUE(host::SetFocus("XR2"));
            ASSERT_TRUE(Press(OAPI_KEY_B, host::MOD_CTRL));
            ASSERT_TRUE(host::SetFocus("Rack"));
        }
        ASSERT_EQ(static_cast<int>(oapiGetVesselCount()), expected)
            << "after command " << commands << " at " << host::SimTime() << " s";
    }
    EXPECT_GE(host::SimTime(), kRunSeconds);
    EXPECT_EQ(static_cast<int>(oapiGetVesselCount()), expected);
    EXPECT_GT(commands, 200);
    EXPECT_GT(changes, 20) << "the commands changed the world";
    std::string count;
    for (const host::HudText& text : Hud()) {
        if (text.text.compare(0, 15, "Cargoes count: ") == 0) {
            count = text.text;
        }
    }
    EXPECT_EQ(count, "Cargoes count: " + std::to_string(HeldByRack()) + "/6");
    EXPECT_EQ(HandleComplaints(), std::vector<std::string>{});
    for (const std::string& line : host::Log()) {
        EXPECT_EQ(line.find("raised an exception"), std::string::npos) << line;
    }
    rackApi.reset();
}

}  // namespace
