// The runner's key, focus and hud commands and the printing of posted events, on a probe
// vessel module that consumes Shift+K with a sound and draws two HUD texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunSim.h"
#include "tests/support/TempTree.h"

namespace {

using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so every test writes and runs its own tree. P1's
// class names the probe module and R1's names none, which is what lets the tests tell the two
// focus vessels apart.
class RunnerInput : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Link("Modules/Tests/RunnerProbe.so");
        tree.Write("Config/Vessels/Probe.cfg", "Module = Tests/RunnerProbe\nSize = 1\nMass = 10\n");
        tree.Write("Config/Vessels/Rock.cfg", "Size = 1\nMass = 900\n");
        tree.Write("Scenarios/Probes.scn",
                   "BEGIN_FOCUS\n  Ship P1\nEND_FOCUS\nBEGIN_SHIPS\n"
                   "P1:Probe\n  STATUS Landed Earth\n  POS -80.675 28.52\n  HEADING 0\nEND\n"
                   "R1:Rock\n  STATUS Landed Earth\n  POS -80.675 28.5201\n  HEADING 0\nEND\n"
                   "END_SHIPS\n");
        std::filesystem::create_directories(tree.Path() + "/run");
    }

    // Extra options go between the root and the scenario name, which stays last.
    SimRun Run(const std::string& script, Lines extra = {}) {
        Lines args = {"--root", tree.Path()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("Probes");
        return RunSim(tree.Path() + "/run", args, script);
    }

    TempTree tree;
};

TEST_F(RunnerInput, KeysReportConsumedOrIgnoredAndEventsFollowTheirCommand) {
    const SimRun run = Run("key Shift+K\necho a\nkey K\nkey shift+k\nkey Ctrl+K\necho b\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The Ready sound precedes the first key's line, so it was posted before that command
    // reported. Each Key sound comes after its own key line and before the next command's output.
    // The key's name is echoed as typed, though its case makes no difference to the match.
    EXPECT_EQ(run.OutLines(),
              (Lines{"sound 2 Probe\\Ready.wav", "key Shift+K consumed", "sound 1 Probe\\Key.wav",
                     "echo a", "key K ignored", "key shift+k consumed", "sound 1 Probe\\Key.wav",
                     "key Ctrl+K ignored", "echo b"}));
}

TEST_F(RunnerInput, HudUsesTheFocusVesselAndTheHudSize) {
    const SimRun run = Run("hud\nfocus R1\nhud\n", {"--hud", "800x600"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Lines hud = run.Lines("hud");
    ASSERT_GE(hud.size(), 2u) << run.out;
    EXPECT_EQ(hud[0], "hud 10 20 probe P1");
    // The corner text follows the size given: 750 is 800 - 50 and 590 is 600 - 10.
    EXPECT_EQ(hud[1], "hud 750 590 corner");
    // The rock is a plain vessel: whatever the host's own HUD draws, not the probe's texts.
    for (size_t i = 2; i < hud.size(); ++i) {
        EXPECT_EQ(hud[i].find("probe"), std::string::npos) << hud[i];
    }
}

TEST_F(RunnerInput, KeyGoesToTheNewFocus) {
    const SimRun run = Run("focus R1\nkey Shift+K\nfocus P1\nkey Shift+K\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Shift+K is consumed at the start focus in the first test, so the ignored one here comes from
    // the move to R1, and the second shows that P1 gets keys again once refocused.
    EXPECT_EQ(run.Lines("key"), (Lines{"key Shift+K ignored", "key Shift+K consumed"}));
}

}  // namespace
