// The interactive mode's flight keys: attitude bursts end on the vessel that fired them.
#include <gtest/gtest.h>

#include "sim/interactive/FlightKeys.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

namespace {

TEST(FlightKeys, ABurstEndsOnItsVesselWhenAnotherFiresTheSameGroupMeanwhile) {
    TempTree tree;
    tree.Link("Modules/Tests/HoverLander.so");
    tree.Write("Config/Vessels/Lander.cfg", "Module = Tests/HoverLander\n");
    tree.Open();
    OBJHANDLE first = CreateLandedVessel("First", "Lander");
    OBJHANDLE second = CreateLandedVessel("Second", "Lander", 0.001);
    ASSERT_TRUE(first && second);

    // One object serves both landers, so it has to remember for each burst which vessel fired it.
    sim::FlightKeys keys;
    const sim::KeyPress pitchUp{OAPI_KEY_2};
    for (OBJHANDLE lander : {first, second}) {
        // A key acts on the vessel in focus, so the same group fires on each in turn.
        oapiSetFocusObject(lander);
        EXPECT_EQ(keys.Press(pitchUp), "att_pitchup burst");
    }
    // By now both bursts are over. The focus is still on the second, yet the first lander's jets
    // must stop too.
    keys.BeforeStep(host::SimTime() + 1.0);
    for (OBJHANDLE lander : {first, second}) {
        EXPECT_EQ(oapiGetVesselInterface(lander)->GetThrusterGroupLevel(THGROUP_ATT_PITCHUP), 0.0)
            << oapiGetVesselInterface(lander)->GetName();
    }
}

}  // namespace
