// The runner's pictures end to end: `hud --png` and `map --png` written by the built qern-sim and
// read back with libpng: the size, text where the HUD drew it, outlines where the vessel list
// puts the vessels, the release grid beside the chosen point, slots numbered from 1 in its texts;
// and bad input refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/pictures/MapPicture.h"
#include "tests/sim/PngRead.h"
#include "tests/sim/ProbeTree.h"
#include "tests/support/FileText.h"
#include "tests/support/RunSim.h"

namespace {

namespace fs = std::filesystem;

const double kPi = 3.14159265358979323846;
const int kMapSide = 1024;  // the map picture's side, pixels

bool IsHudText(Rgb c) {
    return c.g > 150 && c.r < 100 && c.b < 100;
}
bool IsLanded(Rgb c) {
    return c.b > 180 && c.g > 130 && c.r < 150;
}
bool IsAttached(Rgb c) {
    return c.r > 160 && c.b > 160 && c.g < 150;
}
bool IsGrid(Rgb c) {
    return c.g > 170 && c.r < 150 && c.b < 170;
}

struct Position {
    double x = 0, z = 0;
};

// The x and z of a vessel's line in a `vessels` listing.
Position Listed(const SimRun& run, const std::string& name) {
    for (const std::string& line : run.Lines("vessel")) {
        std::istringstream in(line);
        std::string kind, index, vesselName;
        in >> kind >> index >> vesselName;
        const size_t pos = line.find("pos=");
        Position p;
        double y = 0;
        if (vesselName == name && pos != std::string::npos &&
            std::sscanf(line.c_str() + pos, "pos=%lf,%lf,%lf", &p.x, &y, &p.z) == 3) {
            return p;
        }
    }
    ADD_FAILURE() << "no vessel " << name << " in " << run.out;
    return {};
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        WriteProbeTree(tree, true);
        fs::create_directories(RunDir());
    }

    std::string RunDir() const { return tree.Path() + "/run"; }

    SimRun Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--root", tree.Path()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("Probes");
        return RunSim(RunDir(), args, script);
    }

    Picture Read(const std::string& name) {
        Picture picture;
        EXPECT_TRUE(ReadPng(RunDir() + "/" + name, picture)) << name;
        return picture;
    }

    TempTree tree;
};

TEST_F(Pictures, HudPictureShowsEachTextInItsBoxAtTheHudSize) {
    const SimRun run =
        Run("hud\nhud --png hud.png\nkey Shift+K\nhud --png message.png\n", {"--hud", "800x600"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.Lines("hud").size() == 2) << "hud --png prints nothing: " << run.out;
    const Picture hud = Read("hud.png");
    ASSERT_EQ(hud.width, 800);
    ASSERT_EQ(hud.height, 600);
    // Each text lies below and to the right of its point, about 8 pixels a character.
    EXPECT_GT(hud.Count(10, 20, 80, 40, IsHudText), 40) << "probe P1";
    EXPECT_GT(hud.Count(750, 590, 800, 600, IsHudText), 10) << "corner";
    EXPECT_EQ(hud.Count(0, 0, 10, 20, IsHudText), 0) << "nothing before the first text";
    EXPECT_EQ(hud.Count(200, 100, 700, 550, IsHudText), 0) << "nothing where no text was drawn";
    EXPECT_EQ(hud.Count(10, 60, 130, 80, IsHudText), 0) << "no message yet";

    const Picture message = Read("message.png");
    EXPECT_GT(message.Count(10, 60, 130, 80, IsHudText), 60) << "Shift+K pressed";
}

TEST_F(Pictures, MapShowsVesselsWhereTheListPutsThemAndTheChosenPointsGrid) {
    const SimRun run =
        Run("vessels\nmap --range 20 --png map.png\nmap --slot 1 --range 20 --png slot1.png\n"
            "map --png fitted.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture map = Read("map.png");
    ASSERT_EQ(map.width, kMapSide);
    ASSERT_EQ(map.height, kMapSide);
    // The focus vessel at the middle, `span` metres from there to the edges.
    auto pixel = [&](double x, double z, double span = 20) {
        const double perMetre = kMapSide / 2.0 / span;
        return std::make_pair(kMapSide / 2 + x * perMetre, kMapSide / 2 - z * perMetre);
    };
    // Around the outline, away from the label (upper right) and the heading line (up).
    auto outlineAt = [&](const Picture& p, Position c, double size, bool (*test)(Rgb),
                         double span = 20) {
        int found = 0;
        for (double degrees : {200.0, 250.0, 290.0, 340.0}) {
            const auto [x, y] = pixel(c.x + size * std::cos(degrees * kPi / 180),
                                      c.z + size * std::sin(degrees * kPi / 180), span);
            found += p.Count(static_cast<int>(x) - 2, static_cast<int>(y) - 2,
                             static_cast<int>(x) + 3, static_cast<int>(y) + 3, test) > 0;
        }
        return found;
    };
    const Position rock = Listed(run, "R1");
    EXPECT_GT(std::hypot(rock.x, rock.z), 5) << "the rock stands apart";
    EXPECT_EQ(outlineAt(map, rock, 1.5, IsLanded), 4);
    EXPECT_EQ(outlineAt(map, rock, 0.75, IsLanded), 0) << "an outline, not a disc";
    EXPECT_EQ(outlineAt(map, {rock.x + 4, rock.z}, 1.5, IsLanded), 0) << "not beside it";
    const Position box = Listed(run, "B1");
    EXPECT_NEAR(box.x, -1, 1e-3);  // on point 1
    EXPECT_NEAR(box.z, -2, 1e-3);
    EXPECT_EQ(outlineAt(map, box, 0.5, IsAttached), 4);

    auto gridAt = [&](const Picture& p, double x, double z) {
        const auto [px, py] = pixel(x, z);
        return p.Count(static_cast<int>(px) - 3, static_cast<int>(py) - 3, static_cast<int>(px) + 4,
                       static_cast<int>(py) + 4, IsGrid);
    };
    // Point 0 is at (1, 2): its grid starts 5 m to the right, and runs 1.5 m on, three rows.
    EXPECT_GT(gridAt(map, 6, 2), 4);
    EXPECT_GT(gridAt(map, 10.5, 5), 4);
    EXPECT_EQ(gridAt(map, 10.5, 6.5), 0) << "a fourth row is beyond the area length of 4 m";
    // Point 1 is at (-1, -2).
    const Picture slot1 = Read("slot1.png");
    EXPECT_GT(gridAt(slot1, 4, -2), 4);
    EXPECT_EQ(gridAt(slot1, 6, 2), 0);

    // Without a range the map reaches just past the rock's far edge (10.4 m), in steps of 5 m.
    const Picture fitted = Read("fitted.png");
    EXPECT_EQ(outlineAt(fitted, rock, 1.5, IsLanded, 15), 4);
}

// The grid is as long as the runner's API object for the focus vessel sets its area.
// A pilot reads slots numbered from 1, as the HUD numbers them: the grid of the child-side point
// 4 is that of slot 5, and a crate on it rides in slot 5.
TEST(MapTexts, NumberSlotsFromOneAsTheHudDoes) {
    sim::MapScene scene;
    scene.slot = 4;
    scene.releaseAreaLength = 4;
    EXPECT_EQ(sim::MapFooter(scene, 20),
              "grid lines every 5 m   release grid of slot 5 (area 4 m)");
    scene.slot = -1;
    EXPECT_EQ(sim::MapFooter(scene, 20), "grid lines every 5 m");

    sim::MapVessel crate;
    crate.name = "Crate1";
    crate.landed = true;
    EXPECT_EQ(sim::MapLabel(crate), "Crate1");
    crate.landed = false;
    EXPECT_EQ(sim::MapLabel(crate), "Crate1 (flying)");
    crate.parent = "Rack";
    crate.parentPoint = 4;
    EXPECT_EQ(sim::MapLabel(crate), "Crate1 on Rack slot 5");
    crate.parentPoint = -1;
    EXPECT_EQ(sim::MapLabel(crate), "Crate1 on Rack");
}

TEST_F(Pictures, MapReleaseGridFollowsTheAreaLengthTheCarrierSets) {
    const SimRun run =
        Run("api P1 SetReleaseAreaLength 6\nmap --range 20 --png longer.png\n"
            "api P1 SetReleaseAreaLength 0\nmap --range 20 --png shorter.png\n"
            "api P1 SetReleaseAreaLength 2147483647\nmap --range 20 --png longest.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto gridAt = [&](const Picture& p, double x, double z) {
        const double perMetre = kMapSide / 2.0 / 20;
        const int px = static_cast<int>(kMapSide / 2 + x * perMetre);
        const int py = static_cast<int>(kMapSide / 2 - z * perMetre);
        return p.Count(px - 3, py - 3, px + 4, py + 4, IsGrid);
    };
    // Point 0 is at (1, 2): rows 1.5 m apart from z = 2, five of them within 6 m.
    const Picture longer = Read("longer.png");
    EXPECT_GT(gridAt(longer, 10.5, 6.5), 4) << "the fourth row";
    EXPECT_GT(gridAt(longer, 10.5, 8), 4) << "the fifth row, 6 m ahead";
    EXPECT_EQ(gridAt(longer, 10.5, 9.5), 0);
    const Picture shorter = Read("shorter.png");
    EXPECT_GT(gridAt(shorter, 10.5, 2), 4);
    EXPECT_EQ(gridAt(shorter, 10.5, 3.5), 0) << "one row only";
    // The rows are drawn as far as the map looks, not as far as the area reaches.
    const Picture longest = Read("longest.png");
    EXPECT_GT(gridAt(longest, 10.5, 18.5), 4);
}

TEST_F(Pictures, BadPictureInputStopsTheRunWithAClearMessage) {
    const struct {
        const char* script;
        const char* messagePart;
    } cases[] = {
        {"hud --png no/such/folder/hud.png\n", "no folder"},
        {"hud --png .\n", "cannot write the picture"},
        {"hud --png\n", "--png needs a value"},
        {"hud --jpg x.jpg\n", "unknown option \"--jpg\""},
        {"hud --png a.png --png b.png\n", "given twice"},
        {"map\n", "map needs --png FILE"},
        {"map --png no/such/folder/map.png\n", "no folder"},
        {"map --slot 2 --png m.png\n", "from 0 to 1"},
        {"map --slot -1 --png m.png\n", "from 0 to 1"},
        {"map --slot x --png m.png\n", "from 0 to 1"},
        {"map --range 0 --png m.png\n", "--range"},
        {"map --range 20000 --png m.png\n", "--range"},
        {"map --range nan --png m.png\n", "--range"},
        // A map of a fraction of a metre shows nothing of use (1e-300 used to draw for ever).
        {"map --range 1e-300 --png m.png\n",
         "--range wants metres from 1 to 10000, not \"1e-300\""},
        {"map --range 0.5 --png m.png\n", "from 1 to 10000"},
        {"map --range 1e-308 --png m.png\n", "\"1e-308\" (too near zero to be held as a number)"},
        {"focus R1\nmap --slot 0 --png m.png\n", "no child-side point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const SimRun run = Run(std::string(c.script) + "echo after\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
        EXPECT_TRUE(run.Lines("echo").empty()) << "the run went on: " << run.out;
    }
    EXPECT_FALSE(fs::exists(RunDir() + "/m.png"));
    EXPECT_FALSE(fs::exists(RunDir() + "/a.png"));
}

// A picture is written as a scenario is saved: under a new name of its own beside the target (a
// link planted at the name it used to take, "FILE.part", is not followed and a user's file of that
// name stays), replacing a picture whole and keeping its mode; a target that is no regular file is
// refused (a FIFO used to be replaced by a picture).
TEST_F(Pictures, PicturesReplaceOnlyRegularFilesWholeAndTouchNoOtherFile) {
    std::ofstream(RunDir() + "/p.png.part") << "the user's own\n";
    std::ofstream(tree.Path() + "/aimed") << "the link's file\n";
    fs::create_symlink(tree.Path() + "/aimed", RunDir() + "/q.png.part");
    std::ofstream(RunDir() + "/kept.png") << "an earlier picture\n";
    fs::permissions(RunDir() + "/kept.png", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(mkfifo((RunDir() + "/fifo.png").c_str(), 0600), 0);
    const SimRun run = Run("hud --png p.png\nmap --png q.png\nhud --png kept.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileText(RunDir() + "/p.png.part"), "the user's own\n");
    EXPECT_EQ(ReadFileText(tree.Path() + "/aimed"), "the link's file\n");
    EXPECT_TRUE(fs::is_symlink(RunDir() + "/q.png.part"));
    EXPECT_EQ(Read("p.png").width, 1920);
    EXPECT_EQ(Read("q.png").width, 1024);
    EXPECT_EQ(Read("kept.png").width, 1920);
    EXPECT_EQ(fs::status(RunDir() + "/kept.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    for (const char* command : {"hud", "map"}) {
        SCOPED_TRACE(command);
        const SimRun refused = Run(std::string(command) + " --png fifo.png\n");
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("cannot write the picture \"" + RunDir() +
                                   "/fifo.png\": not a regular file"),
                  std::string::npos)
            << refused.err;
        EXPECT_TRUE(fs::is_fifo(RunDir() + "/fifo.png"));
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(RunDir())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // Besides the pictures, only what the test's runs leave (their script and output).
    EXPECT_EQ(names,
              (std::vector<std::string>{"fifo.png", "kept.png", "p.png", "p.png.part", "q.png",
                                        "q.png.part", "script.txt", "sim.err", "sim.out"}));
}

// A vessel of 1e308 m, one whose child-side point stands 1e300 m away and one whose size is no
// number (its module made it so): the maps are drawn, and the one that cannot be is named.
TEST_F(Pictures, HostileVesselsAreDrawnOrLeftOutWithALine) {
    tree.Write("Config/Vessels/Giant.cfg", "Size = 1e308\nMass = 5\n");
    tree.Write("Config/Vessels/FarPoint.cfg",
               "Size = 1\nMass = 5\nBEGIN_ATTACHMENT\nC  1e300 0 0  0 1 0  0 0 1  FAR\n"
               "END_ATTACHMENT\n");
    auto landed = [](const std::string& header, const char* pos) {
        return header + "\n  STATUS Landed Earth\n  POS " + pos + "\n  HEADING 0\nEND\n";
    };
    tree.Write("Scenarios/Hostile.scn",
               "BEGIN_FOCUS\n  Ship P1\nEND_FOCUS\nBEGIN_SHIPS\n" +
                   landed("P1:Probe", "-80.675 28.52") + landed("G1:Giant", "-80.67495 28.52008") +
                   landed("F1:FarPoint", "-80.67499 28.52001") +
                   landed("P2:Probe", "-80.67497 28.52004") + "END_SHIPS\n");
    const SimRun run = RunSim(RunDir(), {"--root", tree.Path(), "Hostile"},
                              "map --png fitted.png\nmap --range 30 --png ranged.png\n"
                              "focus P2\nkey Shift+Z\nfocus P1\nmap --png without.png\n"
                              "focus F1\nmap --png far.png\necho done\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Lines("map"),
              (std::vector<std::string>{"map left out P2: its size is not finite",
                                        "map left out P2: its size is not finite"}));
    EXPECT_EQ(run.Lines("echo"), std::vector<std::string>{"echo done"});
    for (const char* picture : {"fitted.png", "ranged.png", "without.png", "far.png"}) {
        EXPECT_EQ(Read(picture).width, kMapSide) << picture;
    }
}

TEST_F(Pictures, HudSizeOutsideTheLimitsIsRefusedBeforeTheRun) {
    for (const char* size : {"0x0", "100000x100000", "8193x600", "800x8193"}) {
        SCOPED_TRACE(size);
        const SimRun run = Run("hud --png hud.png\n", {"--hud", size});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("from 1 to 8192"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(RunDir() + "/hud.png"));
    }
}

}  // namespace
