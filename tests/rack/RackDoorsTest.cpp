// The slot doors and the XR-2's bay doors: in realism mode every key going down asks the XR-2 for
// its bay doors and the slots follow them, also while they swing; without it they are never asked
// and the total cargo mass is not limited.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/rack/world/RackWorld.h"

namespace {

using Lines = std::vector<std::string>;

// A rack of class `rackClass` (a class file of the test's own with `realism` as its
// "RealismMode" lines) in the bay of an XR-2 that reports its door-state queries.
class RackDoorQueries : public RackWorld {
protected:
    void LoadWith(const std::string& realism) {
        LinkTree(WithoutXr2());
        tree.LinkAs("Modules/Tests/Xr2DoorProbe.so", "Modules/XR2Ravenstar.so");
        tree.Write("Config/Vessels/XR2Ravenstar.cfg", "Module = XR2Ravenstar\nSize = 12\n");
        WriteRackClass("TestRack", realism);
        Load(Xr2() + RackIn("XR2", "Rack", "TestRack"));
        host::TakeEvents();
    }

    static Lines DoorQueries() {
        Lines queries;
        for (const std::string& event : host::TakeEvents()) {
            if (event.compare(0, 11, "door-state ") == 0) {
                queries.push_back(event);
            }
        }
        return queries;
    }
};

class RackDoorQueriesInRealism : public RackDoorQueries,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(RackDoorQueriesInRealism, EveryKeyGoingDownAsksForTheBayDoors) {
    LoadWith(GetParam());
    EXPECT_FALSE(Press(OAPI_KEY_X));
    EXPECT_EQ(DoorQueries(), Lines{"door-state 14 null"});
    EXPECT_FALSE(Press(OAPI_KEY_LSHIFT));
    EXPECT_EQ(DoorQueries(), Lines{"door-state 14 null"});
    EXPECT_TRUE(Press(OAPI_KEY_S));
    EXPECT_EQ(DoorQueries(), Lines{"door-state 14 null"});
    EXPECT_TRUE(Press(OAPI_KEY_A, host::MOD_SHIFT));
    EXPECT_EQ(DoorQueries(), Lines{"door-state 14 null"});
    // Key-up events and steps ask nothing.
    char kstate[256] = {};
    static_cast<VESSEL2*>(Vessel("Rack"))->clbkConsumeBufferedKey(OAPI_KEY_S, false, kstate);
    Step(2);
    EXPECT_EQ(DoorQueries(), Lines{});
}

// Realism mode set, and a class file without the item.
INSTANTIATE_TEST_SUITE_P(Realism, RackDoorQueriesInRealism,
                         ::testing::Values("RealismMode = TRUE\n", ""),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.index == 0 ? "ItemTrue" : "ItemMissing");
                         });

TEST_F(RackDoorQueries, WithoutRealismModeTheDoorsAreNeverAsked) {
    LoadWith("RealismMode = FALSE\n");
    EXPECT_FALSE(Press(OAPI_KEY_X));
    EXPECT_TRUE(Press(OAPI_KEY_S));
    for (DWORD key : {OAPI_KEY_A, OAPI_KEY_G, OAPI_KEY_R, OAPI_KEY_D, OAPI_KEY_F}) {
        EXPECT_TRUE(Press(key, host::MOD_SHIFT));
    }
    Step(2);
    EXPECT_EQ(DoorQueries(), Lines{});
}

const char kAdded[] = "The selected cargo was added successfully.";
const char kDoorsClosed[] = "Couldn't add the selected cargo: the bay doors are closed.";

class RackBayDoors : public RackWorld {
public:
    void SetUp() override { CargoClass("Box", "Mass = 500\n"); }

    static std::string Add() {
        EXPECT_TRUE(Press(OAPI_KEY_A, host::MOD_SHIFT));
        return Message();
    }

    // Ctrl+B on the XR-2, then the focus back on the rack.
    static void SwingDoors() {
        ASSERT_TRUE(host::SetFocus("XR2"));
        EXPECT_TRUE(Press(OAPI_KEY_B, host::MOD_CTRL));
        ASSERT_TRUE(host::SetFocus("Rack"));
    }
};

TEST_F(RackBayDoors, SlotsAreOpenOnlyWhileTheXr2sBayDoorsStandOpen) {
    LoadInXr2();
    EXPECT_EQ(Add(), kAdded);
    ASSERT_TRUE(Press(OAPI_KEY_S));
    SwingDoors();
    EXPECT_EQ(Add(), kDoorsClosed);  // closing
    Step(11);                        // 5.5 s: closed
    EXPECT_EQ(Add(), kDoorsClosed);
    SwingDoors();
    Step(9);  // 4.5 s: still opening
    EXPECT_EQ(Add(), kDoorsClosed);
    Step(1);
    EXPECT_EQ(Add(), kAdded);
    EXPECT_EQ(HudAt(kHudTop + 308), "Cargoes count: 2/6");
}

TEST_F(RackBayDoors, TheXr2KeepsItsDoorsInTheScenario) {
    LoadInXr2();
    SwingDoors();
    Step(11);
    ASSERT_TRUE(host::SaveScenario("Saved"));
    std::ifstream saved(tree.Path() + "/Scenarios/Saved.scn");
    const std::string text((std::istreambuf_iterator<char>(saved)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("  PAYLOAD_BAY_DOORS CLOSED\n"), std::string::npos) << text;
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Saved"));
    ASSERT_TRUE(host::SetFocus("Rack"));
    EXPECT_EQ(Add(), kDoorsClosed);
}

TEST_F(RackBayDoors, InRealismModeTheRackHoldsUpTo10800Kg) {
    const struct {
        int extra;  // beside the 10000 kg held [kg]
        const char* message;
    } cases[] = {{800, "The nearest cargo was grappled successfully."},
                 {801, "Couldn't grapple cargo: the maximum total cargo mass will be exceeded."}};
    CargoClass("Heavy", "Mass = 10000\n");
    LinkTree();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        CargoClass("Extra", "Mass = " + std::to_string(c.extra) + "\n");
        ships.clear();
        InSlot(0, "Heavy1", "Heavy");
        Loose("Extra1", "Extra");
        Load(Xr2() + RackIn("XR2") + ships);
        ASSERT_TRUE(Press(OAPI_KEY_S));
        ASSERT_TRUE(Press(OAPI_KEY_G, host::MOD_SHIFT));
        EXPECT_EQ(Message(), c.message);
    }
}

TEST_F(RackBayDoors, WithoutRealismModeDoorsAndTotalMassAreNoLimit) {
    WriteRackClass("FreeRack", "RealismMode = FALSE\n");
    CargoClass("Heavy", "Mass = 10000\n");
    InSlot(0, "Heavy1", "Heavy");
    InSlot(1, "Heavy2", "Heavy");
    LoadInXr2(false, "FreeRack");
    ASSERT_TRUE(Press(OAPI_KEY_S));
    ASSERT_TRUE(Press(OAPI_KEY_S));
    EXPECT_EQ(Add(), kAdded);
    EXPECT_EQ(HudAt(kHudTop + 308), "Cargoes count: 3/6");
}

}  // namespace
