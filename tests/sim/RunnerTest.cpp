// The runner end to end: the built qern-sim on a tree of plain vessels of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "sim/commands/ApiCommand.h"
#include "tests/support/FileText.h"
#include "tests/support/RunSim.h"
#include "tests/support/TempTree.h"

namespace {

namespace fs = std::filesystem;

const double kPi = 3.14159265358979323846;
// In metres. It has to agree with the simulator's own Earth, because the fall test expects a
// height of 20 m back to within 0.01 m.
const double kEarthRadius = 6371010.0;

// A parsed "vessel ..." line.
struct Listed {
    int index = -1;
    std::string name, className, state, parent;
    // Position is in metres in the focus vessel's frame (x right, y up, z forward), heading in
    // degrees, and altitude in metres from the surface to the vessel's centre.
    double mass = 0, x = 0, y = 0, z = 0, hdg = 0, alt = 0;
};

// Reads ten blank-separated fields, then takes the numbers out of the key=value ones; pos has to
// be one field, with commas and no blanks. Fields ending in =-, mass=3000 and pos=1,2,3 give
// parent "-", mass 3000 and x 1, y 2, z 3. On false, v may already be partly filled.
bool ParseListed(const std::string& line, Listed& v) {
    std::istringstream in(line);
    std::string kind, parent, mass, pos, hdg, alt;
    if (!(in >> kind >> v.index >> v.name >> v.className >> v.state >> parent >> mass >> pos >>
          hdg >> alt) ||
        kind != "vessel") {
        return false;
    }
    v.parent = parent.substr(parent.find('=') + 1);
    return std::sscanf(mass.c_str(), "mass=%lf", &v.mass) == 1 &&
           std::sscanf(pos.c_str(), "pos=%lf,%lf,%lf", &v.x, &v.y, &v.z) == 3 &&
           std::sscanf(hdg.c_str(), "hdg=%lf", &v.hdg) == 1 &&
           std::sscanf(alt.c_str(), "alt=%lf", &v.alt) == 1;
}

// A line that does not parse fails the test without ending it and still adds an entry, so the list
// has as many entries as the run printed vessel lines.
std::vector<Listed> Vessels(const SimRun& run) {
    std::vector<Listed> list;
    for (const std::string& line : run.Lines("vessel")) {
        Listed v;
        EXPECT_TRUE(ParseListed(line, v)) << line;
        list.push_back(v);
    }
    return list;
}

// The vessels lists of a run, one per `vessels` command (separated by echo lines).
std::vector<std::vector<Listed>> Lists(const SimRun& run) {
    // One empty list exists from the start to take the vessels printed before the first separator,
    // so three separators give four lists.
    std::vector<std::vector<Listed>> lists(1);
    for (const std::string& line : run.OutLines()) {
        Listed v;
        if (line == "echo --") {
            lists.emplace_back();
        } else if (ParseListed(line, v)) {
            // Lines that are neither a separator nor a vessel are skipped without a failure. A
            // malformed vessel line therefore shows up only as a list that is too short, which the
            // caller has to check.
            lists.back().push_back(v);
        }
    }
    return lists;
}

// Earth as the runner's scenarios find it, turned as it stands at their date (none given: MJD
// 51544.5, simulation time 0), as this process's host has it before any step.
OBJHANDLE Earth() {
    return oapiGetGbodyByName(const_cast<char*>("Earth"));
}

// "RPOS x y z" and "RVEL x y z" of a vessel at rest over the ground, H metres above the surface
// at (lng, lat) in degrees: the surface's velocity there, 2 pi / T about Earth's axis.
std::string AtRest(double lng, double lat, double height) {
    VECTOR3 pos, axis;
    oapiEquToGlobal(Earth(), lng * kPi / 180, lat * kPi / 180, kEarthRadius + height, &pos);
    oapiEquToGlobal(Earth(), 0, kPi / 2, 1.0, &axis);
    const VECTOR3 vel = crossp(pos, axis) * (2 * kPi / 86164.10132);
    char text[192];
    std::snprintf(text, sizeof text, "RPOS %.3f %.3f %.3f\n  RVEL %.6f %.6f %.6f", pos.x, pos.y,
                  pos.z, vel.x, vel.y, vel.z);
    return text;
}

// "AROT ax ay az" of a vessel standing upright at (lng, lat) in degrees, facing north: its axes
// are the local east, up and north, in global axes.
std::string LevelArot(double lng, double lat) {
    const double l = lng * kPi / 180, p = lat * kPi / 180, deg = 180 / kPi;
    MATRIX3 E;
    oapiGetRotationMatrix(Earth(), &E);
    const VECTOR3 x = mul(E, _V(-std::sin(l), 0, std::cos(l)));
    const VECTOR3 y = mul(E, _V(std::cos(p) * std::cos(l), std::sin(p), std::cos(p) * std::sin(l)));
    const VECTOR3 z =
        mul(E, _V(-std::sin(p) * std::cos(l), std::cos(p), -std::sin(p) * std::sin(l)));
    char text[128];
    // R has the axes as columns: R13 = z.x, R23 = z.y, R33 = z.z, R12 = y.x, R11 = x.x.
    std::snprintf(text, sizeof text, "AROT %.9f %.9f %.9f", std::atan2(z.y, z.z) * deg,
                  -std::asin(z.x) * deg, std::atan2(y.x, x.x) * deg);
    return text;
}

// The header is "Name:Class". Longitude goes before latitude, and seven decimals of a degree are
// steps of about 1 cm. The buffer keeps 255 characters, so the header has to be short or END is
// cut off.
std::string Landed(const std::string& header, double lng, double lat, double heading) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s\n  STATUS Landed Earth\n  POS %.7f %.7f\n  HEADING %.2f\nEND\n",
                  header.c_str(), lng, lat, heading);
    return text;
}

// The ships text is a run of whole vessel blocks, each ending in a newline, because END_SHIPS is
// put straight after it.
std::string Scenario(const std::string& focus, const std::string& ships) {
    return "BEGIN_FOCUS\n  Ship " + focus + "\nEND_FOCUS\n\nBEGIN_SHIPS\n" + ships + "END_SHIPS\n";
}

// Every test gets its own tree with two plain classes. Carrier has an attachment point for a child
// 1 m above its centre, and Box a point towards its parent 0.5 m below. Their touchdown points lie
// 5 m and 1 m below the centre, which is where the landed altitudes 5 and 1 in the tests come
// from.
class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Write("Config/Vessels/Carrier.cfg",
                   "Size = 5\nMass = 3000\nMeshName = Carrier\n"
                   "TouchdownPoints = 0 -5 3  -3 -5 -3  3 -5 -3\n"
                   "BEGIN_ATTACHMENT\nC  0 1 0  0 1 0  0 0 1  BED\nEND_ATTACHMENT\n");
        tree.Write("Config/Vessels/Box.cfg",
                   "Size = 1\nMass = 250\nMeshName = Box\n"
                   "TouchdownPoints = 0 -1 1  -1 -1 -1  1 -1 -1\n"
                   "BEGIN_ATTACHMENT\nP  0 -0.5 0  0 -1 0  0 0 1  BOX\nEND_ATTACHMENT\n");
        fs::create_directories(RunDir());
    }

    // Kept apart from the tree's root, so that a file read from or saved to the starting folder
    // can be told from one resolved in the tree.
    std::string RunDir() const { return tree.Path() + "/run"; }

    SimRun Run(const std::string& scenario, const std::string& script) {
        return RunSim(RunDir(), {"--root", tree.Path(), scenario}, script);
    }

    TempTree tree;
};

TEST_F(Runner, ListsPlainVesselsInTheFocusFrame) {
    tree.Write("Scenarios/Few.scn",
               Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 90) +
                                     Landed("Loose:Box", -80.675, 28.5201, 0) +
                                     "Riding:Box\n  STATUS Landed Earth\n  POS -80.675 28.52\n"
                                     "  HEADING 90\n  ATTACHED 0:0,Truck\nEND\n"));
    const SimRun run = Run("Few", "vessels\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Listed> list = Vessels(run);
    ASSERT_EQ(list.size(), 3u) << run.out;

    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(list[0].name, "Truck");
    EXPECT_EQ(list[0].className, "Carrier");
    EXPECT_EQ(list[0].state, "landed");
    EXPECT_EQ(list[0].parent, "-");
    EXPECT_DOUBLE_EQ(list[0].mass, 3000);
    EXPECT_NEAR(std::hypot(list[0].x, list[0].y, list[0].z), 0, 1e-3);  // the focus itself
    EXPECT_NEAR(list[0].hdg, 90, 0.01);
    // Its touchdown points lie 5 m below its centre, pressed 11 mm by its weight.
    EXPECT_NEAR(list[0].alt, 4.989, 1e-3);

    // 0.0001 degrees of latitude north is about 11.1 m; the truck faces east, so north is to
    // its left (-x) at the same height.
    EXPECT_EQ(list[1].name, "Loose");
    EXPECT_EQ(list[1].parent, "-");
    EXPECT_NEAR(list[1].x, -11.12, 0.05);
    EXPECT_NEAR(list[1].y, -4.0, 0.05);
    EXPECT_NEAR(list[1].z, 0, 0.05);
    EXPECT_NEAR(list[1].alt, 0.999, 1e-3);

    EXPECT_EQ(list[2].name, "Riding");
    EXPECT_EQ(list[2].parent, "Truck");
    EXPECT_EQ(list[2].state, "landed");  // an attached vessel reports its top parent's status
    // Its point 0.5 m below its centre sits on the truck's bed point 1 m above the truck's.
    EXPECT_NEAR(list[2].x, 0, 1e-3);
    EXPECT_NEAR(list[2].y, 1.5, 1e-3);
    EXPECT_NEAR(list[2].z, 0, 1e-3);
}

TEST_F(Runner, FallingVesselTouchesDownThenLandsAfterResting) {
    tree.Write("Scenarios/Fall.scn",
               Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0) +
                                     "Drop:Box\n  STATUS Orbiting Earth\n  " +
                                     AtRest(-80.675, 28.5202, 20) + "\n  " +
                                     LevelArot(-80.675, 28.5202) + "\nEND\n"));
    // 20 m falls in some 2.5 s through the air; the host sets it landed once it has rested 5 s
    // in contact.
    const SimRun run = Run("Fall",
                           "vessels\necho --\nstep 40\nvessels\necho --\n"
                           "step 20 0.1\nvessels\necho --\nstep 50\nvessels\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lists = Lists(run);
    ASSERT_EQ(lists.size(), 4u) << run.out;
    for (const auto& list : lists) {
        ASSERT_EQ(list.size(), 2u) << run.out;
    }
    EXPECT_EQ(lists[0][1].state, "flying");
    EXPECT_NEAR(lists[0][1].alt, 20, 0.01);

    // On its touchdown points 1 m below its centre, pressed by its weight.
    EXPECT_EQ(lists[1][1].state, "flying");  // in contact, not yet landed
    EXPECT_NEAR(lists[1][1].alt, 0.999, 1e-3);

    EXPECT_EQ(lists[2][1].state, "flying");  // resting for less than 5 s
    EXPECT_NEAR(lists[2][1].alt, 0.999, 1e-3);

    EXPECT_EQ(lists[3][1].state, "landed");
    EXPECT_NEAR(lists[3][1].alt, 0.999, 1e-3);
    EXPECT_NEAR(lists[3][1].z, lists[2][1].z, 0.01);  // it landed where it came down
    EXPECT_EQ(lists[3][0].state, "landed");
}

TEST_F(Runner, SavedScenarioLoadsAgain) {
    tree.Write("Scenarios/Few.scn",
               Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 45) +
                                     Landed("Loose:Box", -80.6749, 28.5201, 200) +
                                     "Riding:Box\n  STATUS Landed Earth\n  POS -80.675 28.52\n"
                                     "  HEADING 45\n  ATTACHED 0:0,Truck\nEND\n"
                                     "Drop:Box\n  STATUS Orbiting Earth\n  " +
                                     AtRest(-80.6751, 28.5199, 3) + "\nEND\n"));
    const SimRun first = Run("Few", "step 5\nvessels\nsave Copy\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(fs::is_regular_file(tree.Path() + "/Scenarios/Copy.scn"));
    const SimRun second = Run("Copy", "vessels\nlog\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(second.Lines("log").empty()) << second.out;
    EXPECT_EQ(second.err, "");  // a clean load says nothing

    const std::vector<Listed> before = Vessels(first);
    const std::vector<Listed> after = Vessels(second);
    ASSERT_EQ(before.size(), 4u) << first.out;
    ASSERT_EQ(after.size(), before.size()) << second.out;
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].name);
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].className, before[i].className);
        EXPECT_EQ(after[i].state, before[i].state);
        EXPECT_EQ(after[i].parent, before[i].parent);
        EXPECT_DOUBLE_EQ(after[i].mass, before[i].mass);
        EXPECT_NEAR(after[i].x, before[i].x, 0.02);
        EXPECT_NEAR(after[i].y, before[i].y, 0.02);
        EXPECT_NEAR(after[i].z, before[i].z, 0.02);
        EXPECT_NEAR(after[i].hdg, before[i].hdg, 0.02);
        EXPECT_NEAR(after[i].alt, before[i].alt, 0.02);
    }
}

// One rule for every file a run names: a scenario of the tree is named as the simulator names
// it; a file, to load, save or draw, is taken from the folder the runner was started in (a save
// of "odd.scn" used to go to the tree); a failed save names the file it tried and says why.
TEST_F(Runner, SavesGoWhereLoadsAndPicturesAreTakenFromAndSayWhyTheyFail) {
    tree.Write("Scenarios/One.scn", Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0)));
    // A plain file named sub makes a path that goes through it fail with "Not a directory".
    std::ofstream(RunDir() + "/sub") << "a file where a folder would be\n";
    // The .scn suffix decides: odd.scn and deeper/odd.scn go to the starting folder, while Named
    // goes to the tree's Scenarios folder and gets the suffix there. The folder deeper does not
    // exist yet and is made by the save.
    const SimRun saved = Run("One", "save odd.scn\nsave Named\nsave deeper/odd.scn\n");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(fs::is_regular_file(RunDir() + "/odd.scn"));
    EXPECT_TRUE(fs::is_regular_file(RunDir() + "/deeper/odd.scn"));
    EXPECT_FALSE(fs::exists(tree.Path() + "/odd.scn"));
    EXPECT_TRUE(fs::is_regular_file(tree.Path() + "/Scenarios/Named.scn"));
    const SimRun loaded = RunSim(RunDir(), {"--root", tree.Path(), "odd.scn"}, "vessels\n");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.Lines("vessel").size(), 1u) << loaded.out;

    const struct {
        std::string script;
        std::string message;
    } failures[] = {
        {"save sub/odd.scn\n",
         "cannot write the scenario \"" + RunDir() + "/sub/odd.scn\": Not a directory"},
        {"save deeper\n", "cannot write the scenario \"" + tree.Path() + "/Scenarios/deeper.scn\""},
        {"save " + RunDir() + "/deeper.scn\n", "deeper.scn\": a folder is in the way"},
        {"save " + std::string(300, 'n') + ".scn\n", ".scn\": File name too long"},
    };
    // Folders standing where the scenario files would go make the second and third saves fail, one
    // in the tree and one in the starting folder. The fourth name is 304 bytes long, over the 255
    // that common file systems take.
    fs::create_directories(tree.Path() + "/Scenarios/deeper.scn");
    fs::create_directories(RunDir() + "/deeper.scn");
    for (const auto& c : failures) {
        SCOPED_TRACE(c.script);
        const SimRun run = Run("One", c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Scenarios are read only when they are regular files of at most 1024 MiB and class files of at
// most 64 MiB, and scripts a line at a time, lines of at most 65536 characters: "/dev/zero" as
// either used to fill the memory. Each refusal says why.
TEST_F(Runner, ScenariosClassFilesAndScriptsAreReadInBoundedMemory) {
    tree.Write("Scenarios/One.scn", Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0)));
    std::ofstream(RunDir() + "/big.scn") << Scenario("Truck", "");
    fs::resize_file(RunDir() + "/big.scn", (std::uintmax_t(1) << 30) + 1);
    ASSERT_EQ(mkfifo((RunDir() + "/fifo.scn").c_str(), 0600), 0);
    const struct {
        std::string scenario;
        std::string message;
    } scenarios[] = {
        {"big.scn", "\"" + RunDir() + "/big.scn\": larger than 1024 MiB"},
        {RunDir() + "/fifo.scn", "\"" + RunDir() + "/fifo.scn\": not a regular file"},
        {"/dev/zero", "\"/dev/zero\": not a regular file"},
    };
    for (const auto& c : scenarios) {
        SCOPED_TRACE(c.scenario);
        const SimRun run = Run(c.scenario, "vessels\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "qern-sim: cannot open the scenario " + c.message + "\n");
    }

    tree.Write("Config/Vessels/Big.cfg", "Size = 2\n");
    fs::resize_file(tree.Path() + "/Config/Vessels/Big.cfg", (64 << 20) + 1);
    tree.Write("Scenarios/Big.scn", Scenario("Huge", Landed("Huge:Big", -80.675, 28.52, 0)));
    const SimRun classFile = Run("Big", "log\n");
    EXPECT_EQ(classFile.status, 0) << classFile.err;
    const std::vector<std::string> logged = classFile.Lines("log");
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0],
              "log Host: class file Config/Vessels/Big.cfg cannot be read: larger than 64 MiB");

    const SimRun zeros = RunSim(RunDir(), {"--root", tree.Path(), "One", "/dev/zero"}, "", "");
    EXPECT_EQ(zeros.status, 2);
    EXPECT_EQ(zeros.err, "qern-sim: /dev/zero line 1: longer than 65536 characters\n");
    const SimRun longest =
        Run("One", "echo " + std::string(65536 - 5, 'x') + "\necho " + std::string(65536, 'x'));
    EXPECT_EQ(longest.status, 2);
    EXPECT_EQ(longest.Lines("echo").size(), 1u);
    EXPECT_EQ(longest.err, "qern-sim: script.txt line 2: longer than 65536 characters\n");
}

TEST_F(Runner, BadScriptLineStopsTheRunNamingItsLine) {
    tree.Write("Scenarios/One.scn", Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0)));
    struct Case {
        const char* script;
        const char* where;
        const char* messagePart;
    };
    const Case cases[] = {
        {"vessels\nfrobnicate\necho after\n", "line 2", "unknown command \"frobnicate\""},
        {"# comment\n\nstep x\necho after\n", "line 3", "step count"},
        {"step 0\necho after\n", "line 1", "step count"},
        {"step 2 -0.1\necho after\n", "line 1", "step length"},
        {"step 1 2 3\necho after\n", "line 1", "usage: step"},
        {"key Shift+Q+\necho after\n", "line 1", "unknown key"},
        {"key\necho after\n", "line 1", "usage: key"},
        {"focus Nobody\necho after\n", "line 1", "Nobody"},
        {"focus\necho after\n", "line 1", "usage: focus"},
        {"hud now\necho after\n", "line 1", "usage: hud"},
        {"vessels all\necho after\n", "line 1", "usage: vessels"},
        {"save\necho after\n", "line 1", "usage: save"},
        {"pos Nobody 1 2\necho after\n", "line 1", "no vessel \"Nobody\""},
        {"pos Truck 1\necho after\n", "line 1", "usage: pos"},
        {"pos Truck east 2\necho after\n", "line 1", "metres, not \"east\""},
        {"pos Truck 1 nan\necho after\n", "line 1", "metres, not \"nan\""},
    };
    // A folder cannot be made below a file, whoever runs the test.
    const std::string unwritable =
        "save " + tree.Path() + "/Config/Vessels/Box.cfg/x\necho after\n";
    // The table is copied to a vector so that a case with a path known only at run time can be
    // added. Case holds bare pointers, so the string behind them has to outlive the loop.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({unwritable.c_str(), "line 1", "cannot write"});
    for (const Case& c : all) {
        SCOPED_TRACE(c.script);
        const SimRun run = Run("One", c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.where), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
        EXPECT_TRUE(run.Lines("echo").empty()) << "the run went on: " << run.out;
    }
}

// What a script holds reaches the terminal only as visible characters; a number that cannot be
// held is called what it is.
TEST_F(Runner, ScriptBytesAreShownEscapedAndNumbersSayWhatIsWrongWithThem) {
    tree.Write("Scenarios/One.scn", Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0)));
    // The literal is split after \x07 because a hex escape takes every hex digit that follows:
    // \x07c would be the single character 0x7c. In the output each control byte becomes a
    // backslash, an x and two hex digits.
    const SimRun echo = Run("One",
                            "echo a\x1b[2Jb\x07"
                            "c\x7f\n");
    ASSERT_EQ(echo.status, 0) << echo.err;
    EXPECT_EQ(echo.Lines("echo"), std::vector<std::string>{"echo a\\x1b[2Jb\\x07c\\x7f"});
    // 1e-308 lies below the smallest normal double, about 2.2e-308, and 99999999999999999999 is
    // about 1e20, above the 1.8e19 that 64 bits can hold. The message has to give that reason, not
    // just reject the text.
    const struct {
        const char* script;
        const char* messagePart;
    } cases[] = {
        {"focus No\x1b[31mbody\n", "\"No\\x1b[31mbody\""},
        {"frob\x07nicate\n", "unknown command \"frob\\x07nicate\""},
        {"step 1 1e-308\n", "not \"1e-308\" (too near zero to be held as a number)"},
        {"step 99999999999999999999\n", "(too large to be held as a whole number)"},
        {"api Truck SetGrappleRange 1e-308\n", "M must be a number, not \"1e-308\" (too near zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const SimRun run = Run("One", c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
        for (char byte : run.err) {
            // Where char is signed, bytes of 0x80 and up are negative, and the first comparison
            // leaves them alone. Newlines end the messages and are allowed.
            EXPECT_FALSE((byte >= 0 && byte < 0x20 && byte != '\n') || byte == 0x7f)
                << "a raw control byte " << static_cast<int>(byte) << " in: " << run.err;
        }
    }
    // The scenario's name as typed, in the line that counts its warnings.
    tree.Write("Scenarios/Odd\x1b[2J.scn",
               "GARBAGE LINE\n" + Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0)));
    // The garbage line ahead of the scenario causes the one warning; a clean load would not print
    // the name at all.
    const SimRun odd = Run("Odd\x1b[2J", "echo ok\n");
    ASSERT_EQ(odd.status, 0) << odd.err;
    EXPECT_EQ(odd.err,
              "qern-sim: the scenario \"Scenarios/Odd\\x1b[2J.scn\" loaded with 1 warning in "
              "the log\n");
}

TEST_F(Runner, MissingTreeScenarioOrScriptExitsTwo) {
    tree.Write("Scenarios/One.scn", Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0)));
    // The cases with withScript false are about the script argument itself: one names a file that
    // does not exist, the other gives none.
    const struct {
        std::vector<std::string> args;
        bool withScript;
        const char* messagePart;
    } cases[] = {
        {{"--root", tree.Path(), "NoSuchScenario"}, true, "NoSuchScenario"},
        {{"--root", tree.Path(), "/no/such/file.scn"}, true, "file.scn"},
        {{"--root", tree.Path() + "/no-such-tree", "One"}, true, "no-such-tree"},
        {{"--root", tree.Path(), "One", "no-such-script.txt"}, false, "no-such-script.txt"},
        {{"--root", tree.Path(), "One"}, false, "usage:"},
        {{"--bogus", "One"}, true, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messagePart);
        const SimRun run = RunSim(RunDir(), c.args, "echo ran\n", c.withScript ? "s.txt" : "");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
        // Even the first echo must not print: these failures come before the script starts.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(Runner, ScenarioFileAndScriptAreTakenFromTheStartingFolder) {
    std::ofstream(RunDir() + "/here.scn")
        << Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0));
    const SimRun run = RunSim(RunDir(), {"--root", tree.Path(), "here.scn"}, "vessels\necho ok\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Lines("vessel").size(), 1u) << run.out;
    EXPECT_EQ(run.Lines("echo"), std::vector<std::string>{"echo ok"});
}

// Each scenario holds one problem next to a good vessel: the good one loads, the log shows one
// line for the problem and the runner carries on.
TEST_F(Runner, ScenarioProblemsAreLoggedAndTheRestLoads) {
    // Good comes first and has the focus, so it is entry 0 whether or not the faulty vessel is
    // made.
    const std::string good = Landed("Good:Carrier", -80.675, 28.52, 0);
    const struct {
        const char* problem;
        std::string scenario;
    } cases[] = {
        {"unknown line in a block",
         Scenario("Good", good + "Odd:Box\n  STATUS Landed Earth\n  POS -80.675 28.5201\n"
                                 "  FROBNICATE 1 2 3\nEND\n")},
        {"unknown section line", "GARBAGE LINE\n" + Scenario("Good", good)},
        {"missing class", Scenario("Good", good + Landed("Odd:NoSuchClass", -80.6, 28.5, 0))},
        {"header without class", Scenario("Good", good + "Odd\n  STATUS Landed Earth\nEND\n")},
        {"unknown body",
         Scenario("Good", good + "Odd:Box\n  STATUS Landed Pluto\n  POS -80.675 28.5201\nEND\n")},
        {"garbage number",
         Scenario("Good", good + "Odd:Box\n  STATUS Landed Earth\n  POS -80.675 abc\nEND\n")},
        {"truncated block", "BEGIN_FOCUS\n  Ship Good\nEND_FOCUS\nBEGIN_SHIPS\n" + good +
                                "Odd:Box\n  STATUS Landed Earth\n  POS -80.675 28.5201\n"},
    };
    // The truncated case is written out by hand because Scenario would add the closing END_SHIPS.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        tree.Write("Scenarios/Bad.scn", c.scenario);
        const SimRun run = Run("Bad", "vessels\nlog\necho done\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<Listed> list = Vessels(run);
        ASSERT_GE(list.size(), 1u) << run.out;
        EXPECT_EQ(list[0].name, "Good");
        EXPECT_EQ(list[0].state, "landed");
        EXPECT_EQ(run.Lines("log").size(), 1u) << run.out;
        EXPECT_EQ(run.Lines("echo"), std::vector<std::string>{"echo done"});
        // The error stream carries only the count, while the detail is in the log; a warning
        // leaves the status at 0.
        EXPECT_EQ(run.err,
                  "qern-sim: the scenario \"Scenarios/Bad.scn\" loaded with 1 warning in "
                  "the log\n");
    }
}

// A class's module that does not load is named as the file the host looked for on this system,
// with the reason: what is wrong with the file, checked before the loader sees it (the first
// 5,000 bytes of a real module used to kill the runner with SIGBUS inside the loader), or the
// loader's own message.
TEST_F(Runner, AModuleThatDoesNotLoadIsNamedAsItsFileWithTheReason) {
    const std::string real =
        ReadFileText(std::string(QERN_BUILD_ROOT) + "/Modules/QERN/Cargo" + QERN_MODULE_SUFFIX);
    ASSERT_GT(real.size(), 5000u);
    const struct {
        const char* what;
        std::string file;  // the module's content; none for a missing one
        const char* reason;
    } cases[] = {
        {"missing", "", "(No such file or directory)"},
        {"cut short", real.substr(0, 5000), "(cut short: "},
        {"text", "not a module\n", "(not a shared object: no ELF header)"},
        {"a program", ReadFileText(std::string(QERN_BIN_DIR) + "/qern-sim"),
         "cannot dynamically load"},
    };
    tree.Write("Config/Vessels/Hauler.cfg", "Module = Haulers/Hauler\nSize = 2\n");
    tree.Write("Scenarios/One.scn", Scenario("Truck", Landed("Truck:Hauler", -80.675, 28.52, 0)));
    const std::string module = "Modules/Haulers/Hauler" + std::string(QERN_MODULE_SUFFIX);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tree.Path() + "/" + module);
        if (!c.file.empty()) {
            tree.Write(module, c.file);
        }
        const SimRun run = Run("One", "log\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> logged = run.Lines("log");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(
            logged[0].rfind("log Host: module " + module + " of class Hauler does not load (", 0),
            0u)
            << logged[0];
        EXPECT_NE(logged[0].find(c.reason), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find("); a plain vessel is made"), std::string::npos) << logged[0];
    }
}

TEST_F(Runner, ScenarioNamedWithItsSuffixIsFoundInTheTree) {
    tree.Write("Scenarios/Sub/One.scn",
               Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, 0)));
    for (const char* name : {"Sub/One.scn", "Sub/One.SCN", "Sub/One", "Scenarios/Sub/One.scn"}) {
        SCOPED_TRACE(name);
        const SimRun run = Run(name, "vessels\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.Lines("vessel").size(), 1u) << run.out;
    }
    const SimRun missing = Run("Sub/Two.scn", "vessels\n");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "qern-sim: cannot open the scenario \"Scenarios/Sub/Two.scn\": No such "
              "file or directory\n");
}

// A vessel placed on the POS line that `pos` prints stands at the offset asked for, in the
// frame of the vessel it was measured from, whatever that vessel's heading.
TEST_F(Runner, PosLinePlacesAVesselAtTheOffset) {
    // At heading 0 the truck's axes lie along east and north, so a missing rotation would go
    // unseen; the other headings catch it. At 45 degrees, 12.5 m right and 30 m back come to about
    // 12.4 m west and 30.1 m south.
    for (double heading : {0.0, 45.0, 200.0}) {
        SCOPED_TRACE(heading);
        tree.Write("Scenarios/Here.scn",
                   Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, heading)));
        const SimRun measured = Run("Here", "pos Truck 12.5 -30\npos Truck 0 0\n");
        ASSERT_EQ(measured.status, 0) << measured.err;
        const std::vector<std::string> lines = measured.Lines("pos");
        ASSERT_EQ(lines.size(), 2u) << measured.out;
        // A zero offset has to give back the truck's own position to all nine decimals.
        EXPECT_EQ(lines[1], "pos POS -80.675000000 28.520000000");
        double lng = 0, lat = 0;
        ASSERT_EQ(std::sscanf(lines[0].c_str(), "pos POS %lf %lf", &lng, &lat), 2) << lines[0];

        char box[160];
        // Nine decimals keep the position to about 0.1 mm. Landed would round it to seven, which
        // can be off by some 5 mm, about half of the 0.01 m allowed below.
        std::snprintf(box, sizeof box,
                      "Placed:Box\n  STATUS Landed Earth\n  POS %.9f %.9f\n  HEADING 0\nEND\n", lng,
                      lat);
        tree.Write("Scenarios/Placed.scn",
                   Scenario("Truck", Landed("Truck:Carrier", -80.675, 28.52, heading) + box));
        const std::vector<Listed> list = Vessels(Run("Placed", "vessels\n"));
        ASSERT_EQ(list.size(), 2u);
        EXPECT_NEAR(list[1].x, 12.5, 0.01);
        EXPECT_NEAR(list[1].z, -30, 0.01);
    }
}

TEST_F(Runner, HelpShowsTheUsageAndEveryCommand) {
    for (const char* option : {"--help", "-h"}) {
        const SimRun run = RunSim(RunDir(), {option}, "", "");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("usage: qern-sim [--root DIR]", 0), 0u) << run.out;
        for (const char* command :
             {"step [N] [DT]", "key [Shift+]", "focus NAME", "hud [--png", "map [--slot", "vessels",
              "pos NAME X Z", "save FILE", "log", "echo TEXT", "api NAME OP", "Ctrl+F3"}) {
            EXPECT_NE(run.out.find(command), std::string::npos) << command;
        }
        // Every operation of the api command, on a line of its own after the commands.
        const size_t operations = run.out.find("The api command's operations");
        ASSERT_NE(operations, std::string::npos) << run.out;
        for (const std::string& usage : sim::ApiOperationUsages()) {
            EXPECT_NE(run.out.find("\n  " + usage + "\n", operations), std::string::npos) << usage;
        }
    }
}

}  // namespace
