// The interactive mode in a real terminal (tmux): the HUD page and the map appear, typed keys
// reach the focus vessel with Shift for uppercase, sounds and the HUD's timed message show as
// they happen, the map follows S, a small terminal gets a notice, and q, Esc and Ctrl+C quit
// cleanly; on the payload rack, Shift+A adds a cargo and its message shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sim/ProbeTree.h"
#include "tests/sim/Tmux.h"
#include "tests/support/ShellQuote.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Interactive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v tmux > /dev/null"), 0)
            << "the interactive tests need tmux (Debian: tmux)";
        WriteProbeTree(tree, false);
        fs::create_directories(RunDir());
    }

    std::string RunDir() const { return tree.Path() + "/run"; }

    // The runner without a script on `scenario` in a terminal of its own, its environment
    // changed by `environment` ("TERM=x "); its exit status goes to status.txt and what it
    // wrote on standard error to err.txt.
    std::unique_ptr<Tmux> Start(int columns, int rows, const std::string& scenario = "Probes",
                                const std::string& environment = "") {
        const std::string command = "cd " + ShellQuote(RunDir()) + " && " + environment +
                                    ShellQuote(QERN_BIN_DIR "/qern-sim") + " --root " +
                                    ShellQuote(tree.Path()) + " " + ShellQuote(scenario) +
                                    " 2> err.txt; echo $? > status.txt";
        auto tmux = std::make_unique<Tmux>(RunDir(), columns, rows, command);
        EXPECT_TRUE(tmux->Started());
        return tmux;
    }

    std::string Status() { return WaitForLine(RunDir() + "/status.txt"); }
    std::string Errors() { return ReadAll(RunDir() + "/err.txt"); }

    TempTree tree;
};

TEST_F(Interactive, ShowsThePageAndTheMapPassesKeysAndQuitsWithQ) {
    auto tmux = Start(80, 24);
    ASSERT_TRUE(tmux->WaitFor("probe P1")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("sound 2 Probe\\Ready.wav")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("@ P1 (focus)")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("a R1 10 m")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("+ release grid of slot 1")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("keys go to P1")) << tmux->Screen();

    tmux->Send("K");  // uppercase: Shift+K
    EXPECT_TRUE(tmux->WaitFor("key Shift+K consumed")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("sound 1 Probe\\Key.wav")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("Shift+K pressed")) << tmux->Screen();
    // Time runs: the probe's message goes after a second of simulated time.
    EXPECT_TRUE(tmux->WaitFor("Shift+K pressed", 10, false)) << tmux->Screen();
    tmux->Send("k");  // lowercase: K alone, which the probe leaves
    EXPECT_TRUE(tmux->WaitFor("key K ignored")) << tmux->Screen();

    tmux->Send("q");
    EXPECT_EQ(Status(), "0");
    EXPECT_EQ(Errors(), "");
}

TEST_F(Interactive, MapFollowsSInALargeTerminalAndEscQuits) {
    auto tmux = Start(160, 50);
    ASSERT_TRUE(tmux->WaitFor("probe P1")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("corner")) << tmux->Screen();
    tmux->Send("s");
    EXPECT_TRUE(tmux->WaitFor("key S consumed")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("+ release grid of slot 2")) << tmux->Screen();
    tmux->Send("s");
    EXPECT_TRUE(tmux->WaitFor("+ release grid of slot 1")) << tmux->Screen();  // two points
    tmux->Send("Escape");
    EXPECT_EQ(Status(), "0");
    EXPECT_EQ(Errors(), "");
}

TEST_F(Interactive, SmallTerminalGetsANoticeUntilItGrows) {
    auto tmux = Start(60, 16);
    ASSERT_TRUE(tmux->WaitFor("needs at least 80x24")) << tmux->Screen();
    EXPECT_EQ(tmux->Screen().find("probe P1"), std::string::npos) << tmux->Screen();
    tmux->Resize(90, 30);
    EXPECT_TRUE(tmux->WaitFor("probe P1")) << tmux->Screen();
    tmux->Send("C-c");
    EXPECT_EQ(Status(), "0");
    EXPECT_EQ(Errors(), "");
}

TEST_F(Interactive, TerminalCursesCannotDriveEndsWithAMessage) {
    auto tmux = Start(80, 24, "Probes", "TERM=no-such-terminal ");
    EXPECT_EQ(Status(), "2");
    EXPECT_NE(Errors().find("no interactive mode"), std::string::npos) << Errors();
}

// Scenario "Lander": a hovering lander alone at the Cape, which takes no keys of its own, so
// that the simulator's flight keys drive it.
class InteractiveLander : public Interactive {
protected:
    void SetUp() override {
        Interactive::SetUp();
        tree.Link("Modules/Tests/HoverLander.so");
        tree.Write("Config/Vessels/Lander.cfg", "Module = Tests/HoverLander\n");
        tree.Write("Scenarios/Lander.scn",
                   "BEGIN_SHIPS\nLander:Lander\n  STATUS Landed Earth\n  POS -80.675 28.52\n"
                   "  PRPLEVEL 0:1\nEND\nEND_SHIPS\n");
    }
};

TEST_F(InteractiveLander, TheKeypadsKeysDriveItsEnginesAndAttitudeJets) {
    auto tmux = Start(160, 50, "Lander");  // wide enough that no event wraps
    ASSERT_TRUE(tmux->WaitFor("keys go to Lander")) << tmux->Screen();
    struct Press {
        const char* typed;
        const char* shown;
    } presses[] = {
        {"0", "key 0 hover 10%"},
        {"0", "key 0 hover 20%"},
        {".", "key Period hover 10%"},
        {"+", "key Shift+Equals main 10%"},
        {"-", "key Minus main 0%"},
        {"-", "key Minus retro 10%"},
        {"*", "key Shift+8 main 0%, retro 0%"},
        {"2", "key 2 att_pitchup burst"},
        {"/", "key Slash attitude translation"},
        {"6", "key 6 att_forward burst"},
        {"4", "key 4 ignored"},  // no yaw in translation
    };
    for (const Press& p : presses) {
        tmux->Send(p.typed);
        EXPECT_TRUE(tmux->WaitFor(p.shown)) << p.typed << "\n" << tmux->Screen();
    }
    tmux->Send("q");
    EXPECT_EQ(Status(), "0");
    EXPECT_EQ(Errors(), "");
}

}  // namespace

namespace {

// Scenario "Rack": the payload rack in an XR-2's bay at the Cape, a loose container after it in
// the list, with the catalogue, the cargo module, the sound kit and its waves: the pilot's first
// meeting with the rack.
class InteractiveRack : public Interactive {
protected:
    void SetUp() override {
        Interactive::SetUp();
        for (const char* part :
             {"Modules/PayloadRack.so", "Config/Vessels/PayloadRack.cfg",
              "Modules/QERN/PluginFreight.so", "Modules/QERN/Cargo.so", "Config/Vessels/QERN",
              "Modules/XR2Ravenstar.so", "Config/Vessels/XR2Ravenstar.cfg",
              "Modules/DynamicXRSound.so", "XRSound"}) {
            tree.Link(part);
        }
        tree.Write("Scenarios/Rack.scn",
                   "BEGIN_FOCUS\n  Ship Rack1\nEND_FOCUS\nBEGIN_SHIPS\n"
                   "XR2:XR2Ravenstar\n  STATUS Landed Earth\n  POS -80.675 28.52\n"
                   "  HEADING 90\nEND\n"
                   "Rack1:PayloadRack\n  STATUS Landed Earth\n  POS -80.675 28.52\n"
                   "  HEADING 90\n  ATTACHED 0:0,XR2\nEND\n"
                   "Container1:QERN/Container\n  STATUS Landed Earth\n  POS -80.675 28.5201\n"
                   "  HEADING 90\nEND\n"
                   "END_SHIPS\n");
    }
};

TEST_F(InteractiveRack, ShiftAAddsACargoAndItsMessageShows) {
    auto tmux = Start(80, 24, "Rack");
    ASSERT_TRUE(tmux->WaitFor("Shift + A = Add the selected cargo")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("Cargoes count: 0/6")) << tmux->Screen();
    tmux->Send("A");
    EXPECT_TRUE(tmux->WaitFor("The selected cargo was added successfully.")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("Cargoes count: 1/6")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("key Shift+A consumed")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("sound 6")) << tmux->Screen();  // the rest wraps at 80 columns
    EXPECT_TRUE(tmux->WaitFor("Cargo Latched")) << tmux->Screen();
    tmux->Send("q");
    EXPECT_EQ(Status(), "0");
    EXPECT_EQ(Errors(), "");
}

// F3 passes over the cargo, which takes no focus, to the XR-2 in one press; Ctrl+F3 comes back
// as the simulator's does, its event naming the vessel it went to; the map numbers the slots as
// the HUD, lists what each holds, and keeps the rack's through it.
TEST_F(InteractiveRack, F3ReachesTheXr2AndCtrlF3ComesBackToTheSlotLeft) {
    auto tmux = Start(120, 40, "Rack");
    ASSERT_TRUE(tmux->WaitFor("Shift + A = Add the selected cargo")) << tmux->Screen();
    tmux->Send("s");
    tmux->Send("s");
    EXPECT_TRUE(tmux->WaitFor("Selected slot to use: 3")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("+ release grid of slot 3")) << tmux->Screen();
    tmux->Send("F3");
    EXPECT_TRUE(tmux->WaitFor("keys go to XR2")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("Selected slot to use", 10, false)) << tmux->Screen();
    tmux->Send("C-F3");
    EXPECT_TRUE(tmux->WaitFor("keys go to Rack1")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("focus Rack1"))
        << "the event names where it went: " << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("+ release grid of slot 3")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("slots 1:- 2:- 3:-"))
        << "every slot, in the legend: " << tmux->Screen();
    tmux->Send("C-F3");  // and back again: the one before is now the XR-2
    EXPECT_TRUE(tmux->WaitFor("keys go to XR2")) << tmux->Screen();
    tmux->Send("F3");  // around the list: past the container to the rack
    EXPECT_TRUE(tmux->WaitFor("keys go to Rack1")) << tmux->Screen();
    EXPECT_TRUE(tmux->WaitFor("+ release grid of slot 3")) << tmux->Screen();
    tmux->Send("q");
    EXPECT_EQ(Status(), "0");
    EXPECT_EQ(Errors(), "");
}

}  // namespace
