// Loading a scenario into the world (vessels, states, links, focus, bad input), and saving it so
// that it loads again to the same world.
#include <algorithm>
#include <cmath>

#include "tests/host/HostWorld.h"
#include "tests/support/FileText.h"

namespace {

const char* const kScenario =
    "BEGIN_DESC\n"
    "A base with a crate on top, a flyer, and four faulty blocks.\n"
    "END_DESC\n"
    "BEGIN_ENVIRONMENT\n"
    "  Date MJD 60000.5\n"
    "END_ENVIRONMENT\n"
    "BEGIN_FOCUS\n"
    "  Ship Base\n"
    "END_FOCUS\n"
    "BEGIN_SHIPS\n"
    "Base:Probe\n"
    "  STATUS Landed Earth\n"
    "  POS 57.295779513082323 28.647889756541161\n"
    "  HEADING 114.59155902616465\n"
    "  PRPLEVEL 0:0.25\n"
    "  PROBE_VALUE 7\n"
    "END\n"
    "Ghost:NoSuchClass\n"
    "  STATUS Landed Earth\n"
    "  POS 0 0\n"
    "END\n"
    "Box:Crate\n"
    "  STATUS Landed Earth\n"
    "  POS 10 10\n"
    "  ATTACHED 0:0,Base\n"
    "END\n"
    "Flyer:Plain\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 7000000 1000 -2000\n"
    "  RVEL 10 7500 3\n"
    "  AROT 10 20 30\n"
    "END\n"
    "Stray:Crate\n"
    "  STATUS Landed Earth\n"
    "  POS 1 2\n"
    "  HEADING 3\n"
    "  ATTACHED 0:2,Base ; the base has two points\n"
    "END\n"
    "Lost:Crate\n"
    "  STATUS Landed Venus\n"
    "  POS 1 2\n"
    "END\n"
    "Orphan:Crate\n"
    "  STATUS Landed Earth\n"
    "  POS 3 4\n"
    "  ATTACHED 0:0,Nobody\n"
    "END\n"
    "END_SHIPS\n";

class Scenario : public HostWorld {
protected:
    // The base version must run first, because it writes the class files and opens the tree that
    // the scenario is added to.
    void SetUp() override {
        HostWorld::SetUp();
        tree.Write("Scenarios/Test/Start.scn", kScenario);
    }

    // Both texts must stand in the same log line, so two unrelated messages cannot satisfy one
    // check. It reads the log without taking it, which lets a test ask several times.
    static bool LogMentions(const std::string& a, const std::string& b) {
        const auto& log = host::Log();
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        });
    }
};

TEST_F(Scenario, LoadsWhatItCanAndLogsEachProblem) {
    ASSERT_TRUE(host::LoadScenario("Test/Start"));
    std::vector<std::string> names;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        names.push_back(V(oapiGetVesselByIndex(static_cast<int>(i)))->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Base", "Box", "Flyer", "Stray", "Orphan"}));
    EXPECT_TRUE(LogMentions("Ghost", "NoSuchClass"));
    EXPECT_TRUE(LogMentions("vessel Lost of class Crate skipped", "no body \"Venus\""));
    EXPECT_TRUE(LogMentions("ATTACHED of Stray: parent Base has no point 2", "left free"));
    EXPECT_TRUE(LogMentions("Orphan", "Nobody"));

    // Every vessel was set up and given its state before any post-creation ran.
    std::vector<std::string> events = host::TakeEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"init Base", "caps Base points=0 item=hello",
                                                "load Base value=7 version=2 flag=0x1f port=-1",
                                                "post Base count=5 parent=-"}));

    host::VesselInfo base = Info(ByName("Base"));
    EXPECT_TRUE(base.landed);
    EXPECT_NEAR(base.longitude, 1.0, 1e-12);
    EXPECT_NEAR(base.latitude, 0.5, 1e-12);
    EXPECT_NEAR(base.heading, 2.0, 1e-9);
    EXPECT_NEAR(base.altitude, 0.982815, 1e-6);  // on its touchdown points, pressed by its weight
    EXPECT_DOUBLE_EQ(base.mass, 500.0 + 25.0);   // a quarter of its 100 kg tank
    EXPECT_EQ(host::Focus(), ByName("Base"));

    host::VesselInfo box = Info(ByName("Box"));
    EXPECT_EQ(box.parent, "Base");
    EXPECT_TRUE(box.landed);  // through its landed parent
    host::VesselInfo stray = Info(ByName("Stray"));
    EXPECT_EQ(stray.body, "Earth");
    EXPECT_EQ(stray.parent, "");
    EXPECT_NEAR(stray.heading, 3.0 * RAD, 1e-9);
    EXPECT_EQ(Info(ByName("Orphan")).parent, "");

    VESSELSTATUS2 s{};
    s.version = 2;
    V(ByName("Flyer"))->GetStatusEx(&s);
    EXPECT_EQ(s.status, 0);
    EXPECT_NEAR(s.rpos.y, 1000, 1e-9);
    EXPECT_NEAR(s.rvel.y, 7500, 1e-9);
    EXPECT_NEAR(s.arot.z, 30 * RAD, 1e-12);

    EXPECT_DOUBLE_EQ(oapiGetSimMJD(), 60000.5);
    EXPECT_FALSE(host::LoadScenario("Test/Missing"));
}

TEST_F(Scenario, SavedScenarioLoadsAgainToTheSameWorld) {
    ASSERT_TRUE(host::LoadScenario("Test/Start"));
    host::Step(0.5);                             // the flyer moves on
    ASSERT_TRUE(host::PressKey(OAPI_KEY_V));     // the probe counts up to 8
    const VECTOR3 spin = _V(0.01, -0.02, 0.03);  // a turn survives the save (VROT)
    oapiGetVesselInterface(ByName("Flyer"))->SetAngularVel(spin);
    std::vector<host::VesselInfo> before;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        before.push_back(Info(oapiGetVesselByIndex(static_cast<int>(i))));
    }
    ASSERT_TRUE(host::SaveScenario("Test/Saved"));

    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Test/Saved"));
    ASSERT_EQ(oapiGetVesselCount(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        host::VesselInfo now = Info(oapiGetVesselByIndex(static_cast<int>(i)));
        const host::VesselInfo& was = before[i];
        EXPECT_EQ(now.name, was.name);
        EXPECT_EQ(now.className, was.className);
        EXPECT_EQ(now.landed, was.landed) << was.name;
        EXPECT_EQ(now.parent, was.parent) << was.name;
        EXPECT_EQ(now.body, was.body) << was.name;
        if (was.landed) {
            // On the turning body: the saved date carries the time to its printed digits only.
            EXPECT_NEAR(now.longitude, was.longitude, 1e-12) << was.name;
            EXPECT_NEAR(now.latitude, was.latitude, 1e-12) << was.name;
            EXPECT_NEAR(now.altitude, was.altitude, 1e-6) << was.name;
        } else {
            EXPECT_LT(length(now.globalPos - was.globalPos), 1e-6) << was.name;
        }
        EXPECT_NEAR(std::remainder(now.heading - was.heading, PI2), 0, 1e-9) << was.name;
        EXPECT_NEAR(now.mass, was.mass, 1e-9) << was.name;
    }
    std::vector<std::string> events = host::TakeEvents();
    EXPECT_NE(
        std::find(events.begin(), events.end(), "load Base value=8 version=2 flag=0x1f port=-1"),
        events.end());
    EXPECT_EQ(host::Focus(), ByName("Base"));
    EXPECT_NEAR(oapiGetSimMJD(), 60000.5 + 0.5 / 86400.0, 1e-9);  // the date goes on
    VECTOR3 turn;
    oapiGetVesselInterface(ByName("Flyer"))->GetAngularVel(turn);
    EXPECT_LT(length(turn - spin), 1e-12);
    oapiGetVesselInterface(ByName("Base"))->GetAngularVel(turn);
    EXPECT_EQ(length(turn), 0.0) << "a landed vessel writes no turn";
}

}  // namespace

namespace {

// Files named as the simulator's users name them on Windows: another case than on disk, and
// backslashes.
TEST_F(Scenario, ATreeNamedInAnotherCaseWithBackslashesLoadsFully) {
    // The class file, the module and the mesh are each asked for in a spelling that differs from
    // the one on disk.
    tree.Write("Config/Vessels/Sub/MixedCase.cfg",
               "Module = hostPROBE\nMeshName = Parts\\Lamp\nSize = 4\n");
    tree.Write("Meshes/PARTS/lamp.msh", "MSHX1\n");
    tree.Write("Scenarios/Case/Tree.scn",
               "BEGIN_SHIPS\nM1:sub\\mixedcase\n  STATUS Landed Earth\n  POS 1 2\nEND\n"
               "END_SHIPS\n");
    ASSERT_TRUE(host::LoadScenario("case\\TREE"));
    ASSERT_EQ(oapiGetVesselCount(), 1u);
    OBJHANDLE h = oapiGetVesselByIndex(0);
    EXPECT_DOUBLE_EQ(V(h)->GetSize(), 4.0);  // its class file was read
    EXPECT_EQ(V(h)->Version(), 3);           // its module was loaded
    // The mesh list keeps the name as the class file spells it; MeshFile is what resolves it to
    // the path on disk, with forward slashes.
    EXPECT_EQ(host::Meshes(h), std::vector<std::string>{"Parts\\Lamp"});
    EXPECT_EQ(host::MeshFile("Parts\\Lamp"), "Meshes/PARTS/lamp.msh");
    std::vector<std::string> events = host::TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "init M1");
    for (const std::string& line : host::Log()) {
        // The host starts its own messages with this prefix. None may appear, so a lookup that
        // failed and was only logged also fails the test.
        EXPECT_EQ(line.find("Host:"), std::string::npos) << line;
    }
    EXPECT_EQ(host::MeshFile("Parts\\Missing"), "");
}

// Of scenario files whose names differ only by case, the one spelled as asked loads; asked in a
// spelling none has, the first of them in byte order (upper case before lower case), and a save
// under that spelling goes to that same file.
TEST_F(Scenario, OfNamesThatDifferOnlyByCaseTheExactOneLoadsElseTheFirstInByteOrder) {
    for (const char* name : {"Twin", "TWIN", "twin"}) {
        tree.Write(std::string("Scenarios/Case/") + name + ".scn",
                   std::string("BEGIN_SHIPS\n") + name +
                       ":Plain\n  STATUS Landed Earth\n  POS 1 2\nEND\nEND_SHIPS\n");
    }
    const std::pair<const char*, const char*> cases[] = {
        {"Case/Twin", "Twin"}, {"Case/twin", "twin"},  {"Case/TWIN", "TWIN"},
        {"Case/tWIN", "TWIN"}, {"case\\twin", "twin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        host::Reset();
        ASSERT_TRUE(host::LoadScenario(c.first));
        ASSERT_EQ(oapiGetVesselCount(), 1u);
        EXPECT_STREQ(V(oapiGetVesselByIndex(0))->GetName(), c.second);
    }
    ASSERT_TRUE(host::SaveScenario("Case/tWIN"));
    EXPECT_NE(ReadFileText(tree.Path() + "/Scenarios/Case/TWIN.scn").find("Saved by"),
              std::string::npos);
    EXPECT_EQ(ReadFileText(tree.Path() + "/Scenarios/Case/Twin.scn").find("Saved by"),
              std::string::npos);
}

// A vessel linked by ATTACHED needs no RPOS: the link places it (and its own children). One whose
// link cannot be made stands at its parent's centre; one without a parent has no place at all
// and is skipped, the others keeping their order.
TEST_F(Scenario, LinkedVesselsNeedNoPlaceOfTheirOwn) {
    // The number after the colon in ATTACHED picks the parent's point: Rider hangs on point 1 of
    // Base, and Box on point 0 of Rider. Misfit asks for point 7, which Base does not have.
    tree.Write("Scenarios/Test/Linked.scn",
               "BEGIN_SHIPS\n"
               "Base:Probe\n  STATUS Landed Earth\n  POS 10 20\n  HEADING 30\nEND\n"
               "Rider:Probe\n  STATUS Orbiting Earth\n  ATTACHED 0:1,Base\n  PRPLEVEL 0:0.5\nEND\n"
               "Box:Crate\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Rider\nEND\n"
               "Misfit:Crate\n  STATUS Orbiting Earth\n  ATTACHED 0:7,Base\nEND\n"
               "Waif:Crate\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Nobody\nEND\n"
               "Tail:Plain\n  STATUS Orbiting Earth\n  RPOS 7000000 0 0\nEND\n"
               "END_SHIPS\n");
    ASSERT_TRUE(host::LoadScenario("Test/Linked"));
    std::vector<std::string> names;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        names.push_back(V(oapiGetVesselByIndex(static_cast<int>(i)))->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Base", "Rider", "Box", "Misfit", "Tail"}));
    OBJHANDLE base = ByName("Base");
    OBJHANDLE rider = ByName("Rider");
    EXPECT_EQ(V(base)->GetAttachmentStatus(V(base)->GetAttachmentHandle(false, 1)), rider);
    EXPECT_EQ(Info(ByName("Box")).parent, "Rider");
    // Its own STATUS line says Orbiting; the landed state comes through the link to Base.
    EXPECT_TRUE(Info(rider).landed);
    // Half of the 100 kg tank is 50 kg. The 50 kg crate hanging on Rider is not part of this mass.
    EXPECT_DOUBLE_EQ(Info(rider).mass, 500 + 50);
    host::VesselInfo misfit = Info(ByName("Misfit"));
    EXPECT_EQ(misfit.parent, "");
    // An exact comparison works because the vessel takes the parent's centre itself, with no point
    // offset or rotation to round.
    EXPECT_EQ(length(misfit.globalPos - Info(base).globalPos), 0.0);
    EXPECT_TRUE(LogMentions("ATTACHED of Misfit: parent Base has no point 7",
                            "it stands at its parent's centre"));
    EXPECT_TRUE(LogMentions("vessel Waif skipped", "no parent to place it"));
    // Its module sees it hanging already when it is made.
    std::vector<std::string> events = host::TakeEvents();
    // Both the full count and the parent are visible to the callback, so all vessels and links
    // were made before it ran.
    EXPECT_NE(std::find(events.begin(), events.end(), "post Rider count=5 parent=Base"),
              events.end());
}

// A vessel whose ATTACHED names itself has no parent to stand at: one without a place of its own
// is skipped, one with a place is left free there, and the log says so (it used to say the
// vessel stood at its parent's centre).
TEST_F(Scenario, AVesselAttachedToItselfHasNoParentToStandAt) {
    tree.Write(
        "Scenarios/Test/Self.scn",
        "BEGIN_SHIPS\n"
        "Selfie:Probe\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Selfie\nEND\n"
        "Narcissus:Probe\n  STATUS Landed Earth\n  POS 10 20\n  ATTACHED 0:0,narcissus\nEND\n"
        "END_SHIPS\n");
    ASSERT_TRUE(host::LoadScenario("Test/Self"));
    ASSERT_EQ(oapiGetVesselCount(), 1u);
    host::VesselInfo narcissus = Info(ByName("Narcissus"));
    EXPECT_EQ(narcissus.parent, "");
    EXPECT_NEAR(narcissus.longitude * DEG, 10, 1e-9);
    EXPECT_TRUE(
        LogMentions("ATTACHED of Selfie: it names itself", "; the vessel has no place of its own"));
    EXPECT_TRUE(LogMentions("vessel Selfie skipped", "no parent to place it"));
    EXPECT_TRUE(LogMentions("ATTACHED of Narcissus: it names itself", "; left free"));
    EXPECT_FALSE(LogMentions("ATTACHED of", "parent's centre"));
}

// Lists the bodies in index order, which lets a test check their order as well as their names.
std::vector<std::string> BodyNames() {
    std::vector<std::string> names;
    for (DWORD i = 0; i < oapiGetGbodyCount(); ++i) {
        char name[64];
        oapiGetObjectName(oapiGetGbodyByIndex(static_cast<int>(i)), name, sizeof name);
        names.push_back(name);
    }
    return names;
}

VECTOR3 BodyPos(const char* name) {
    VECTOR3 pos;
    // The API takes a non-const char pointer, so the literal needs the cast.
    oapiGetGlobalPos(oapiGetGbodyByName(const_cast<char*>(name)), &pos);
    return pos;
}

// The scenario's system names the bodies: its stars, planets and their moons in that order, each
// sized by its own file. Earth stands at the origin, or the first planet when there is no Earth;
// the others stand 1e12 m apart on the x axis.
TEST_F(Scenario, BodiesComeFromTheSystemTheScenarioNames) {
    tree.Write("Config/Sys.cfg",
               "Name = Sys\nStar1 = Sun\nPlanet1 = Venus\nPlanet2 = Earth\nEarth:Moon1 = Moon\n"
               "Planet3 = Dust ; no file: left out\n");
    tree.Write("Config/Sun.cfg", "Name = Sun\nMass = 1.989e30\nSize = 6.96e8\n");
    tree.Write("Config/Venus.cfg", "Mass = 4.8675e24 ; kg\nSize = 6.0518e6\n");
    tree.Write("Config/Earth.cfg", "Mass = 5.972e24\nSize = 6.371e6\n");
    tree.Write("Config/Moon.cfg", "Mass = 7.342e22\nSize = 1.7374e6\n");
    tree.Write("Config/Far.cfg", "Star1 = Sun\nPlanet1 = Venus\n");
    tree.Write("Scenarios/Test/Sys.scn",
               "BEGIN_ENVIRONMENT\n  System Sys\nEND_ENVIRONMENT\nBEGIN_SHIPS\n"
               "OnVenus:Plain\n  STATUS Landed Venus\n  POS 10 20\nEND\n"
               "OnMars:Plain\n  STATUS Landed Mars\n  POS 10 20\nEND\n"
               "Round:Plain\n  STATUS Orbiting Moon\n  RPOS 2000000 0 0\nEND\nEND_SHIPS\n");
    tree.Write("Scenarios/Test/Far.scn", "BEGIN_ENVIRONMENT\n  System Far\nEND_ENVIRONMENT\n");

    ASSERT_TRUE(host::LoadScenario("Test/Sys"));
    EXPECT_EQ(BodyNames(), (std::vector<std::string>{"Sun", "Venus", "Earth", "Moon"}));
    EXPECT_TRUE(LogMentions("body Dust", "left out"));
    EXPECT_EQ(length(BodyPos("Earth")), 0.0);
    EXPECT_EQ(BodyPos("Sun").x, 1e12);
    EXPECT_EQ(BodyPos("Venus").x, 2e12);
    EXPECT_EQ(BodyPos("Moon").x, 3e12);
    OBJHANDLE venus = oapiGetGbodyByName(const_cast<char*>("Venus"));
    EXPECT_EQ(oapiGetSize(venus), 6.0518e6);
    EXPECT_EQ(oapiGetMass(venus), 4.8675e24);
    // A vessel on a body the world lacks is skipped, never put on another.
    EXPECT_TRUE(LogMentions("vessel OnMars", "no body \"Mars\""));
    ASSERT_EQ(oapiGetVesselCount(), 2u);
    OBJHANDLE onVenus = ByName("OnVenus");
    EXPECT_EQ(Info(onVenus).body, "Venus");
    // On Venus's surface; 2e12 m from the origin a global position holds a quarter millimetre.
    EXPECT_NEAR(Info(onVenus).altitude, 2.0, 1e-3);
    EXPECT_LT(length(Info(onVenus).globalPos - BodyPos("Venus")), 6.1e6);
    // Gravity of its own mass: GM is the simulator's G (6.67259e-11) times the mass.
    OBJHANDLE round = ByName("Round");
    host::Step(1.0);
    VECTOR3 vel;
    V(round)->GetGlobalVel(vel);
    // (It falls 0.6 m in that second, where the pull is 2.5e-7 m/s^2 stronger.)
    EXPECT_NEAR(length(vel), 6.67259e-11 * 7.342e22 / (2e6 * 2e6), 5e-7);

    // The saved scenario names the system, and loads into the same bodies.
    ASSERT_TRUE(host::SaveScenario("Test/SysSaved"));
    host::Reset();
    EXPECT_EQ(BodyNames(), (std::vector<std::string>{"Earth", "Moon", "Mars"}));  // built in
    ASSERT_TRUE(host::LoadScenario("Test/SysSaved"));
    EXPECT_EQ(BodyNames(), (std::vector<std::string>{"Sun", "Venus", "Earth", "Moon"}));
    EXPECT_EQ(Info(ByName("OnVenus")).body, "Venus");

    // Without Earth the first planet stands at the origin.
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Test/Far"));
    EXPECT_EQ(BodyNames(), (std::vector<std::string>{"Sun", "Venus"}));
    EXPECT_EQ(length(BodyPos("Venus")), 0.0);
    EXPECT_EQ(BodyPos("Sun").x, 1e12);
}

// A vessel asked to be deleted is gone by the next frame: a save in the same frame leaves it out.
TEST_F(Scenario, ASaveAfterADeletionInTheSameFrameLeavesTheVesselOut) {
    ASSERT_NE(Create("Kept", "Plain", Landed(0.1, 0, 0)), nullptr);
    OBJHANDLE gone = Create("Gone", "Plain", Landed(0.2, 0, 0));
    ASSERT_TRUE(oapiDeleteVessel(gone));
    // No step or end of frame comes before the save, so the deleted vessel is still in the list
    // and the save itself has to pass it over.
    ASSERT_TRUE(host::SaveScenario("Test/AfterDeletion"));
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Test/AfterDeletion"));
    ASSERT_EQ(oapiGetVesselCount(), 1u);
    EXPECT_STREQ(V(oapiGetVesselByIndex(0))->GetName(), "Kept");
}

// The crate hangs on point 1 while point 0 stays free. A save that kept only the parent's name and
// reloaded onto the first free point would fail here.
TEST_F(Scenario, CargoSavedOnAPointReloadsOnThatPoint) {
    OBJHANDLE base = Create("Base", "Probe", Landed(0.3, 0.2, 1.0));
    OBJHANDLE crate = Create("Crate1", "Crate", Landed(0.31, 0.2, 0));
    ASSERT_TRUE(V(base)->AttachChild(crate, V(base)->GetAttachmentHandle(false, 1),
                                     V(crate)->GetAttachmentHandle(true, 0)));
    VECTOR3 before;
    V(crate)->GetGlobalPos(before);
    ASSERT_TRUE(host::SaveScenario("Test/OnPoint1"));
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Test/OnPoint1"));
    // The old handles belong to the world that was reset, so both are looked up anew.
    base = ByName("Base");
    crate = ByName("Crate1");
    EXPECT_EQ(V(base)->GetAttachmentStatus(V(base)->GetAttachmentHandle(false, 1)), crate);
    EXPECT_EQ(V(base)->GetAttachmentStatus(V(base)->GetAttachmentHandle(false, 0)), nullptr);
    VECTOR3 after;
    V(crate)->GetGlobalPos(after);
    EXPECT_LT(length(after - before), 1e-6);
}

// NaN compares unequal even to itself, so fields holding it must be tested with std::isnan, not
// with ==.
constexpr double kNotChecked = NAN;
// In m³/s². It has to agree with the host's built-in Earth, or the expected orbits drift away from
// the loaded ones.
constexpr double kEarthGm = 3.986004418e14;

// The arot of a vessel standing upright at (lng, lat) with heading hdg (radians), in degrees.
std::string GroundArot(double lng, double lat, double hdg) {
    // East, north and up at the place, with y as the polar axis. At longitude and latitude 0 they
    // are (0, 0, 1), (0, 1, 0) and (1, 0, 0); crossing e with n instead would point up into the
    // ground.
    VECTOR3 e = _V(-std::sin(lng), 0, std::cos(lng));
    VECTOR3 n = _V(-std::sin(lat) * std::cos(lng), std::cos(lat), -std::sin(lat) * std::sin(lng));
    VECTOR3 u = crossp(n, e);  // the simulator's frame is left-handed
    // Heading runs from north towards east: at 0 forward is north and right is east, at 90 degrees
    // forward is east and right is south.
    VECTOR3 right = e * std::cos(hdg) - n * std::sin(hdg);
    VECTOR3 forward = n * std::cos(hdg) + e * std::sin(hdg);
    // R has right, up, forward as columns.
    double r11 = right.x, r12 = u.x, r13 = forward.x, r23 = forward.y, r33 = forward.z;
    // The three angles are read back from entries of R and written in degrees, as an AROT line
    // wants them. Twelve decimals keep rounding far below the 1e-6 degree tolerance on the
    // heading.
    char text[128];
    std::snprintf(text, sizeof text, "%.12f %.12f %.12f", std::atan2(r23, r33) * DEG,
                  -std::asin(r13) * DEG, std::atan2(r12, r11) * DEG);
    return text;
}

// The distance from the focus of the orbit a e L omegab (radians) at DT seconds after the epoch,
// by Kepler's equation solved here on its own.
double OrbitRadius(double a, double e, double L, double omegab, double dt) {
    // L minus omegab is the mean anomaly at the epoch, and the root is the mean motion. For 7000
    // km it is about 1.078e-3 rad/s, so six hours add some 23.3 rad, or 3.7 turns. The sum needs
    // no reduction, since only its sine and cosine matter.
    double M = L - omegab + std::sqrt(kEarthGm / (a * a * a)) * dt;
    double E = M;
    // Repeated substitution shrinks the error by at least the factor e each time, so it converges
    // for e below 1. With 0.05 a dozen rounds would do.
    for (int i = 0; i < 200; ++i) {
        E = M + e * std::sin(E);
    }
    return a * (1 - e * std::cos(E));
}

// One vessel block and what it should lead to. When placed is false, Check stops after the log and
// the vessel count, so the fields from body to mass are fillers.
struct BlockCase {
    const char* what;
    std::string block;  // header to END
    bool placed;
    const char* body;
    bool landed;
    double height;  // landed: altitude of the centre; flying: distance from the body's centre
    double lng, lat, hdg;  // degrees, or kNotChecked
    double mass;           // kg, or kNotChecked
    const char* logged;    // a text the log must hold, or null for no host line at all
};

// Adds a base with two pads. The BLOCK object between them is no pad and takes no number, so pad 2
// is the one at 100 0 -50 and pad 3 does not exist.
class ScenarioBlocks : public Scenario {
protected:
    void SetUp() override {
        Scenario::SetUp();
        tree.Write("Config/Earth/Base/Cape.cfg",
                   "BASE-V2.0\nName = Cape Canaveral\nLocation = -80.675 28.52\nSize = 2000\n"
                   "BEGIN_OBJECTLIST\n"
                   "LPAD2\n  POS 0 0 0\n  TEX Lpad02\nEND\n"
                   "BLOCK\n  POS1 9 0 9\n  POS2 10 3 10\nEND\n"
                   "LPAD2\n  POS 100 0 -50 ; 100 m south, 50 m west of the centre\nEND\n"
                   "END_OBJECTLIST\n");
    }

    // Runs one case in a fresh world: writes the block into a scenario, loads it, then checks the
    // host's messages, the vessel count and the vessel's place. The world is left loaded on
    // return, and other tests go on from it. A fatal check ends only this call, not the test that
    // made it.
    void Check(const BlockCase& c) {
        SCOPED_TRACE(c.what);
        host::Reset();
        tree.Write("Scenarios/Blocks.scn",
                   "BEGIN_ENVIRONMENT\n  Date MJD 60000.5\nEND_ENVIRONMENT\nBEGIN_SHIPS\n" +
                       c.block + "END_SHIPS\n");
        // Loading succeeds even when the block is skipped; the skip shows only in the log and the
        // count.
        ASSERT_TRUE(host::LoadScenario("Blocks"));
        std::vector<std::string> log;
        for (const std::string& line : host::TakeLog()) {
            // rfind from position 0 is a prefix test. Only the host's own messages are kept, so
            // lines from elsewhere do not break a case that expects silence.
            if (line.rfind("Host:", 0) == 0) {
                log.push_back(line);
            }
        }
        std::string all;
        for (const std::string& line : log) {
            all += line + "\n";
        }
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.empty()) << all;
        } else {
            EXPECT_NE(all.find(c.logged), std::string::npos) << all;
        }
        ASSERT_EQ(oapiGetVesselCount(), c.placed ? 1u : 0u) << all;
        // Three environment lines and BEGIN_SHIPS come before the block, so its header is the
        // fifth line of the file. Changing that preamble changes the number expected here.
        if (!c.placed) {
            // Named with the line of its header.
            EXPECT_NE(all.find(" line 5: vessel V "), std::string::npos) << all;
            return;
        }
        OBJHANDLE h = oapiGetVesselByIndex(0);
        host::VesselInfo info = Info(h);
        EXPECT_EQ(info.body, c.body);
        EXPECT_EQ(info.landed, c.landed);
        VECTOR3 rpos;
        V(h)->GetRelativePos(oapiGetGbodyByName(const_cast<char*>(c.body)), rpos);
        // A landed vessel is measured from the surface to 1e-5 m, a flying one from the body's
        // centre to 1 m.
        EXPECT_NEAR(c.landed ? info.altitude : length(rpos), c.height, c.landed ? 1e-5 : 1.0);
        // The longitude also decides for the latitude: a case gives both or neither.
        if (!std::isnan(c.lng)) {
            EXPECT_NEAR(info.longitude * DEG, c.lng, 1e-9);
            EXPECT_NEAR(info.latitude * DEG, c.lat, 1e-9);
        }
        if (!std::isnan(c.hdg)) {
            EXPECT_NEAR(info.heading * DEG, c.hdg, 1e-6);
        }
        if (!std::isnan(c.mass)) {
            EXPECT_DOUBLE_EQ(info.mass, c.mass);
        }
    }
};

TEST_F(ScenarioBlocks, EachFormPlacesTheVesselWhereItSays) {
    const double x = kNotChecked;
    const std::string landed = "  STATUS Landed Earth\n  POS 10 20\n";
    // The pad's offset as the simulator takes it: x to the south, z to the east.
    const double padLng = -80.675 - 50 / (kEarthRadius * std::cos(28.52 * RAD)) * DEG;
    const double padLat = 28.52 - 100 / kEarthRadius * DEG;
    // ELEMENTS at an epoch six hours before the scenario's date.
    const double a = 7.0e6, e = 0.05, L = 60 * RAD, omegab = 50 * RAD;
    const std::string elements = "  ELEMENTS 7000000 0.05 30 40 50 60 60000.25\n";
    // A landed block without a pose stands on its three points pressed by its weight, each
    // carrying a third of it: the plain class's at 2 m (1e6 N/m), the probe's at 1 m (1e5 N/m).
    const double g = kEarthGm / (kEarthRadius * kEarthRadius);
    auto onGear = [g](double level, double mass, double stiffness) {
        return level - mass * g / (3 * stiffness);
    };
    const double plain = onGear(2, 100, 1e6);
    const BlockCase cases[] = {
        {"STATUS Landed, POS and HEADING: level on its touchdown points",
         "V:Plain\n" + landed + "  HEADING 45\nEND\n", true, "Earth", true, plain, 10, 20, 45, x,
         nullptr},
        {"hand-written: any case, comments, no HEADING",
         "V:plain\n  status landed earth ; parked\n  pos 10 20\nEND\n", true, "Earth", true, plain,
         10, 20, 0, x, nullptr},
        {"a header without a class: the class of its name", "Plain\n" + landed + "END\n", true,
         "Earth", true, plain, 10, 20, x, x, nullptr},
        {"AROT without ALT: that pose at elevation 0",
         "V:Plain\n" + landed + "  AROT " + GroundArot(10 * RAD, 20 * RAD, 60 * RAD) + "\nEND\n",
         true, "Earth", true, 0, 10, 20, 60, x, nullptr},
        {"AROT and ALT, as saved",
         "V:Plain\n" + landed + "  ALT 3.5\n  AROT " + GroundArot(10 * RAD, 20 * RAD, 60 * RAD) +
             "\nEND\n",
         true, "Earth", true, 3.5, 10, 20, 60, x, nullptr},
        {"RPOS, RVEL, AROT and VROT",
         "V:Plain\n  STATUS Orbiting Earth\n  RPOS 7000000 1000 -2000\n  RVEL 10 7500 3\n"
         "  AROT 10 20 30\n  VROT 0 1 0\nEND\n",
         true, "Earth", false, length(_V(7e6, 1000, -2000)), x, x, x, x, nullptr},
        {"ELEMENTS carried to the scenario's date",
         "V:Plain\n  STATUS Orbiting Earth\n" + elements + "END\n", true, "Earth", false,
         OrbitRadius(a, e, L, omegab, 0.25 * 86400), x, x, x, x, nullptr},
        {"ELEMENTS round the Moon",
         "V:Plain\n  STATUS Orbiting Moon\n  ELEMENTS 2000000 0 0 0 0 0 60000.5\nEND\n", true,
         "Moon", false, 2e6, x, x, x, x, nullptr},
        {"BASE name:pad with the base's file: on the pad",
         "V:Plain\n  STATUS Landed Earth\n  BASE Cape Canaveral:2\n  HEADING 90\nEND\n", true,
         "Earth", true, plain, padLng, padLat, 90, x, nullptr},
        {"a POS after BASE overrides the pad's place; ALT and AROT still apply",
         "V:Plain\n  STATUS Landed Earth\n  BASE Cape Canaveral:2\n  POS 10 20\n  ALT 3.5\n"
         "  AROT " +
             GroundArot(10 * RAD, 20 * RAD, 60 * RAD) + "\nEND\n",
         true, "Earth", true, 3.5, 10, 20, 60, x, nullptr},
        {"a POS before BASE does not",
         "V:Plain\n  STATUS Landed Earth\n  POS 10 20\n  BASE Cape Canaveral:2\nEND\n", true,
         "Earth", true, plain, padLng, padLat, x, x, nullptr},
        {"BASE without a pad: logged, the POS line used",
         "V:Plain\n  STATUS Landed Earth\n  BASE Cape Canaveral\n  POS 10 20\nEND\n", true, "Earth",
         true, plain, 10, 20, x, x, "base \"Cape Canaveral\" named without a pad"},
        {"BASE without a base file: logged, the POS line used",
         "V:Plain\n  STATUS Landed Earth\n  BASE Nowhere:1\n  POS 10 20\nEND\n", true, "Earth",
         true, plain, 10, 20, x, x, "no base file for \"Nowhere\""},
        {"BASE with a pad it lacks: logged, the POS line used",
         "V:Plain\n  STATUS Landed Earth\n  BASE cape canaveral:3\n  POS 10 20\nEND\n", true,
         "Earth", true, plain, 10, 20, x, x, "has no pad 3"},
        {"a body the world lacks: logged and skipped, never put on another",
         "V:Plain\n  STATUS Landed Venus\n  POS 10 20\nEND\n", false, "", false, 0, x, x, x, x,
         "skipped: no body \"Venus\" in the world"},
        {"the tanks are emptied, then set from PRPLEVEL",
         "V:Probe\n" + landed + "  PRPLEVEL 0:0.25\nEND\n", true, "Earth", true,
         onGear(1, 525, 1e5), 10, 20, x, 500 + 25, nullptr},
        {"without PRPLEVEL the tanks stay empty", "V:Probe\n" + landed + "END\n", true, "Earth",
         true, onGear(1, 500, 1e5), 10, 20, x, 500, nullptr},
        {"FUEL fills every tank to its level", "V:Probe\n" + landed + "  FUEL 0.5\nEND\n", true,
         "Earth", true, onGear(1, 550, 1e5), 10, 20, x, 500 + 50, nullptr},
        {"a PRPLEVEL entry goes over FUEL, before or after it",
         "V:Probe\n" + landed + "  PRPLEVEL 0:0.25\n  FUEL 0.5\nEND\n", true, "Earth", true,
         onGear(1, 525, 1e5), 10, 20, x, 500 + 25, nullptr},
        {"the module forces landed and keeps the fuel: what it left is applied",
         "V:Probe\n  STATUS Orbiting Earth\n  RPOS 7000000 0 0\n  RVEL 0 7500 0\n"
         "  PROBE_FORCE_LANDED 30 -10\n  PROBE_KEEP_FUEL\nEND\n",
         true, "Earth", true, onGear(1, 600, 1e5), 30, -10, x, 500 + 100, nullptr},
        {"Orbiting without RPOS or ELEMENTS: not placed at the centre",
         "V:Plain\n  STATUS Orbiting Earth\n  RVEL 0 7500 0\nEND\n", false, "", false, 0, x, x, x,
         x, "cannot be placed: flying at the centre of Earth"},
        {"no STATUS: not placed at the centre", "V:Plain\n  POS 10 20\nEND\n", false, "", false, 0,
         x, x, x, x, "cannot be placed"},
    };
    for (const BlockCase& c : cases) {
        Check(c);
    }
}

// Load, save, load, save: from the first save on the files are the same, byte for byte, for
// every status (a landed vessel's place used to be derived from its position at every save and
// drift in its last digits: 28.5 became 28.500000000000007, then ...01, ...014; any AROT on a
// landed vessel did it). Vessels a module placed in radians, and attached ones, too.
TEST_F(ScenarioBlocks, EveryStateIsAFixedPointFromItsFirstSave) {
    const std::string header = "BEGIN_ENVIRONMENT\n  Date MJD 60000.5\nEND_ENVIRONMENT\n";
    const std::pair<const char*, std::string> cases[] = {
        {"POS and HEADING",
         "Pod:Plain\n  STATUS Landed Earth\n  POS -80.00006 28.5\n"
         "  HEADING 1\nEND\n"},
        {"AROT on a landed vessel",
         "Pod:Plain\n  STATUS Landed Earth\n  POS 10.123456789 -20.5\n"
         "  AROT 11.1 -22.2 33.3\nEND\n"},
        {"ALT and AROT, as saved",
         "Pod:Probe\n  STATUS Landed Earth\n  POS 179.99999 -89.9\n"
         "  HEADING 359.99999999999\n  ALT 3.25\n"
         "  AROT " +
             GroundArot(3.1, -1.5, 0.5) + "\nEND\n"},
        {"on a pad",
         "Pod:Plain\n  STATUS Landed Earth\n  BASE Cape Canaveral:2\n"
         "  HEADING 90.5\nEND\n"},
        {"flying round Earth",
         "Fly:Plain\n  STATUS Orbiting Earth\n  RPOS 7000000.1 1000 -2000\n"
         "  RVEL 10 7500.3 3\n  AROT 10.7 -20 30\nEND\n"},
        {"flying round the Moon",
         "Fly:Plain\n  STATUS Orbiting Moon\n"
         "  ELEMENTS 2000000 0.01 12 34 56 78 60000.25\n"
         "  AROT 1 2 3\nEND\n"},
        {"a crate on a landed carrier",
         "Base:Probe\n  STATUS Landed Earth\n  POS -80.675 28.52\n  HEADING 33.3\nEND\n"
         "Box:Crate\n  STATUS Landed Earth\n  POS 0 0\n  ATTACHED 0:0,Base\nEND\n"},
    };
    auto roundTrip = [&](const std::string& from, int rounds) {
        std::vector<std::string> saved;
        std::string name = from;
        for (int i = 0; i < rounds; ++i) {
            host::Reset();
            EXPECT_TRUE(host::LoadScenario(name));
            name = "Round" + std::to_string(i);
            EXPECT_TRUE(host::SaveScenario(name));
            saved.push_back(ReadFileText(tree.Path() + "/Scenarios/" + name + ".scn"));
        }
        return saved;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        tree.Write("Scenarios/Fixed.scn", header + "BEGIN_SHIPS\n" + c.second + "END_SHIPS\n");
        const std::vector<std::string> saved = roundTrip("Fixed", 3);
        EXPECT_EQ(saved[1], saved[0]);
        EXPECT_EQ(saved[2], saved[0]);
    }
    // A vessel moved since its state was set saves where it is now.
    host::Reset();
    tree.Write("Scenarios/Fixed.scn", header + "BEGIN_SHIPS\n" + cases[4].second + "END_SHIPS\n");
    ASSERT_TRUE(host::LoadScenario("Fixed"));
    host::Step(1.0);
    ASSERT_TRUE(host::SaveScenario("Moved"));
    const std::string moved = ReadFileText(tree.Path() + "/Scenarios/Moved.scn");
    EXPECT_EQ(moved.find("RPOS 7000000.1 1000 -2000"), std::string::npos) << moved;
    // A landed vessel the turning Earth carries saves the place it was set at, stepped or not.
    host::Reset();
    tree.Write("Scenarios/Fixed.scn", header + "BEGIN_SHIPS\n" + cases[2].second + "END_SHIPS\n");
    ASSERT_TRUE(host::LoadScenario("Fixed"));
    ASSERT_TRUE(host::SaveScenario("Unstepped"));
    for (int i = 0; i < 10; ++i) {
        host::Step(0.5);
    }
    ASSERT_TRUE(host::SaveScenario("Carried"));
    auto ships = [&](const char* name) {
        const std::string text = ReadFileText(tree.Path() + "/Scenarios/" + name + ".scn");
        return text.substr(text.find("BEGIN_SHIPS"));  // the date moves on
    };
    EXPECT_EQ(ships("Carried"), ships("Unstepped"));
    // Placed by a module in radians no number of degrees reads back to exactly.
    host::Reset();
    VESSELSTATUS2 tilted = Landed(0.3, -0.2, 1.0);
    tilted.arot = _V(0.4, -0.5, 0.6);
    tilted.vrot.x = 3.25;
    ASSERT_NE(Create("Made", "Plain", tilted), nullptr);
    ASSERT_NE(Create("Level", "Plain", Landed(-1.4, 0.49, 5.5)), nullptr);
    ASSERT_TRUE(host::SaveScenario("Made"));
    const std::vector<std::string> saved = roundTrip("Made", 2);
    EXPECT_EQ(saved[0], ReadFileText(tree.Path() + "/Scenarios/Made.scn"));
    EXPECT_EQ(saved[1], saved[0]);
}

TEST_F(ScenarioBlocks, AVesselOnAPadReportsItAndSavesIt) {
    Check({"on the pad",
           "V:Plain\n  STATUS Landed Earth\n  BASE Cape Canaveral:1\n  HEADING 90\nEND\n", true,
           "Earth", true, 2 - 100 * kEarthGm / (kEarthRadius * kEarthRadius) / 3e6, -80.675, 28.52,
           90, kNotChecked, nullptr});  // its points pressed by its weight
    OBJHANDLE h = oapiGetVesselByIndex(0);
    VESSELSTATUS2 s{};
    s.version = 2;
    V(h)->GetStatusEx(&s);
    ASSERT_NE(s.base, nullptr);
    EXPECT_EQ(s.port, 0);

    // A status naming the base and pad books the pad and stands the vessel where it says, 20 m
    // east of the pad's centre: not on the centre.
    const double lng = s.surf_lng + 20 / (kEarthRadius * std::cos(s.surf_lat));
    s.surf_lng = lng;
    V(h)->DefSetStateEx(&s);
    EXPECT_NEAR(Info(h).longitude, lng, 1e-12);
    VESSELSTATUS2 now{};
    now.version = 2;
    V(h)->GetStatusEx(&now);
    EXPECT_EQ(now.base, s.base);
    EXPECT_EQ(now.port, 0);

    // Saved in the order the simulator reads back to the same place: BASE before POS.
    const VECTOR3 before = Info(h).globalPos;
    ASSERT_TRUE(host::SaveScenario("Saved"));
    std::vector<std::string> keys;
    bool inBlock = false;
    for (const std::string& line : SplitLines(ReadFileText(tree.Path() + "/Scenarios/Saved.scn"))) {
        if (line == "END") {
            break;
        }
        if (inBlock) {
            keys.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
        inBlock = inBlock || line == "V:Plain";
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"STATUS", "BASE", "POS", "HEADING", "ALT", "AROT"}));
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Saved"));
    h = oapiGetVesselByIndex(0);
    EXPECT_LT(length(Info(h).globalPos - before), 1e-6);
    V(h)->GetStatusEx(&s);
    EXPECT_EQ(s.port, 0);

    // A status landed on another body naming this base books no base there, with a line.
    VESSELSTATUS2 moon = s;
    moon.rbody = oapiGetGbodyByName(const_cast<char*>("Moon"));
    host::TakeLog();
    V(h)->DefSetStateEx(&moon);
    EXPECT_EQ(Info(h).body, "Moon");
    V(h)->GetStatusEx(&now);
    EXPECT_EQ(now.base, nullptr);
    EXPECT_EQ(now.port, -1);
    EXPECT_TRUE(
        LogMentions("Host: state of V: not a base of Moon", "surf_lng and surf_lat are used"));

    // Off the pad, port is -1.
    s.base = nullptr;
    V(h)->DefSetStateEx(&s);
    V(h)->GetStatusEx(&s);
    EXPECT_EQ(s.base, nullptr);
    EXPECT_EQ(s.port, -1);
}

TEST_F(ScenarioBlocks, AnOrbitFromElementsHasTheirSpeedAndPlane) {
    Check({"ELEMENTS",
           "V:Plain\n  STATUS Orbiting Earth\n  ELEMENTS 7000000 0.05 30 40 50 60 "
           "60000.25\nEND\n",
           true, "Earth", false, OrbitRadius(7e6, 0.05, 60 * RAD, 50 * RAD, 0.25 * 86400),
           kNotChecked, kNotChecked, kNotChecked, kNotChecked, nullptr});
    VESSELSTATUS2 s{};
    s.version = 2;
    V(oapiGetVesselByIndex(0))->GetStatusEx(&s);
    double r = length(s.rpos);
    // r is taken from the loaded state, so this tests the speed on its own, whatever the place
    // along the orbit.
    EXPECT_NEAR(length(s.rvel), std::sqrt(kEarthGm * (2 / r - 1 / 7e6)), 1e-3);  // vis-viva
    // The orbit's pole, in a right-handed frame with the reference plane's pole third.
    VECTOR3 p = _V(s.rpos.x, s.rpos.z, s.rpos.y), v = _V(s.rvel.x, s.rvel.z, s.rvel.y);
    VECTOR3 h = crossp(p, v);
    EXPECT_NEAR(std::acos(h.z / length(h)) * DEG, 30, 1e-9);  // inclination
    // The ascending node lies along the reference pole crossed with h, which is (-h.y, h.x, 0);
    // that gives the order of the arguments.
    EXPECT_NEAR(std::atan2(h.x, -h.y) * DEG, 40, 1e-9);       // ascending node
}

}  // namespace
