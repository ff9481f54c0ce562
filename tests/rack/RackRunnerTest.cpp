// The runner drives the rack as a pilot does: Shift+G on a rack in an XR-2's bay grapples the
// container beside it, voices it, and the HUD page shows the message and the new cargo.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "sim/script/Session.h"
#include "tests/rack/world/RackWorld.h"

namespace {

using Lines = std::vector<std::string>;

using RackRunner = RackWorld;

// Goes through the runner's text script and printed output instead of the fixture's Load and
// Press, so the scenario is written by hand and the results are read back as lines.
TEST_F(RackRunner, ShiftGGrapplesTheNearestCargoWithItsSoundAndHudPage) {
    LinkTree();
    tree.Link("Config/Vessels/QERN");
    // The container stands 0.0001 degrees of latitude north of the rack, about 11 m.
    tree.Write("Scenarios/Road.scn",
               "BEGIN_FOCUS\n  Ship Rack\nEND_FOCUS\n\nBEGIN_SHIPS\n" + Xr2() + RackIn("XR2") +
                   Landed("Container1:QERN/Container", -80.675, 28.5201) + "END_SHIPS\n");
    sim::Options options;
    options.root = tree.Path();
    options.scenario = "Road";
    std::istringstream script("key Shift+G\nhud\n");
    std::ostringstream out, err;
    ASSERT_EQ(sim::RunSession(options, script, "script", out, err), sim::EXIT_OK) << err.str();

    Lines lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) {
        lines.push_back(line);
    }
    // Stops here on short output, since the indexing and begin() + 2 below need two lines.
    ASSERT_GE(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[0], "key Shift+G consumed");
    EXPECT_EQ(lines[1], "sound 6 XRSound\\Default\\Cargo Latched In Bay.wav");
    const Lines hud(lines.begin() + 2, lines.end());
    // The y values follow the page's layout: 112 is kHudTop, and the message stands at 112 + 252 =
    // 364.
    const Lines expected = {
        "hud 310 112 Selected slot to use: 1",
        "hud 310 364 The nearest cargo was grappled successfully.",
        "hud 310 400 Cargoes information",
        "hud 310 420 Cargoes count: 1/6",
        "hud 310 440 Total cargoes mass: 500kg",
        "hud 310 476 Selected slot cargo information",
        "hud 310 496 Type: Static",
        "hud 310 516 Name: Container1",
        "hud 310 536 Mass: 500kg",
    };
    // Each line is sought anywhere on the page, so their order is not checked.
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(hud.begin(), hud.end(), line), hud.end()) << line << "\n" << out.str();
    }
    // Nine lines are matched by text; the other ten are only counted, so an extra or lost line
    // still fails.
    EXPECT_EQ(hud.size(), 19u) << out.str();
}

}  // namespace
