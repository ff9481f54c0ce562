// The slot doors and the XR-2's bay doors: in realism mode every key going down asks the XR-2 for
// its bay doors; without it, never.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RackWorld.h"

namespace {

using Lines = std::vector<std::string>;

const char kRackPoint[] = "BEGIN_ATTACHMENT\nP  0 -0.8096 0   0 -1 0   0 0 1   XR2BAY\nEND_ATTACHMENT\n";

// A rack of class `rackClass` (a class file of the test's own with `realism` as its
// "RealismMode" lines) in the bay of an XR-2 that reports its door-state queries.
class RackDoorQueries : public RackWorld {
protected:
    void LoadWith(const std::string& realism) {
        LinkTree(true, true, false);
        tree.LinkAs("Modules/Tests/Xr2DoorProbe.so", "Modules/XR2Ravenstar.so");
        tree.Write("Config/Vessels/XR2Ravenstar.cfg", "Module = XR2Ravenstar\nSize = 12\n");
        tree.Write("Config/Vessels/TestRack.cfg",
                   "Module = PayloadRack\nSize = 2.5\nMass = 450\n" + realism + kRackPoint);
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

}  // namespace
