// The interactive mode in a real terminal (tmux): the HUD page and the map appear, typed keys
// reach the focus vessel with Shift for uppercase, sounds and the HUD's timed message show as
// they happen, the map follows S, a small terminal gets a notice, and q, Esc and Ctrl+C quit
// cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProbeTree.h"
#include "ShellQuote.h"
#include "Tmux.h"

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

    // The runner without a script in a terminal of its own, its environment changed by
    // `environment` ("TERM=x "); its exit status goes to status.txt and what it wrote on
    // standard error to err.txt.
    std::unique_ptr<Tmux> Start(int columns, int rows, const std::string& environment = "") {
        const std::string command = "cd " + ShellQuote(RunDir()) + " && " + environment +
                                    ShellQuote(QERN_BIN_DIR "/qern-sim") + " --root " +
                                    ShellQuote(tree.Path()) +
                                    " Probes 2> err.txt; echo $? > status.txt";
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
    EXPECT_TRUE(tmux->WaitFor("+ release grid of point 0")) << tmux->Screen();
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
    EXPECT_TRUE(tmux->WaitFor("+ release grid of point 1")) << tmux->Screen();
    tmux->Send("s");
    EXPECT_TRUE(tmux->WaitFor("+ release grid of point 0")) << tmux->Screen();  // two points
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
    auto tmux = Start(80, 24, "TERM=no-such-terminal ");
    EXPECT_EQ(Status(), "2");
    EXPECT_NE(Errors().find("no interactive mode"), std::string::npos) << Errors();
}

}  // namespace
