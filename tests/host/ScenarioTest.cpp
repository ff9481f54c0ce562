// Loading a scenario into the world (vessels, states, links, focus, bad input), and saving it so
// that it loads again to the same world.
#include <algorithm>
#include <cmath>

#include "HostWorld.h"

namespace {

const char* const kScenario =
    "BEGIN_DESC\n"
    "A base with a crate on top, a flyer, and three faulty blocks.\n"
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
    "  STATUS Landed Venus\n"
    "  POS 1 2\n"
    "  HEADING 3\n"
    "  ATTACHED 0:5,Base\n"
    "END\n"
    "Orphan:Crate\n"
    "  STATUS Landed Earth\n"
    "  POS 3 4\n"
    "  ATTACHED 0:0,Nobody\n"
    "END\n"
    "END_SHIPS\n";

class Scenario : public HostWorld {
protected:
    void SetUp() override {
        HostWorld::SetUp();
        tree.Write("Scenarios/Test/Start.scn", kScenario);
    }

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
    EXPECT_TRUE(LogMentions("Stray", "Venus"));
    EXPECT_TRUE(LogMentions("Stray", "left free"));
    EXPECT_TRUE(LogMentions("Orphan", "Nobody"));

    // Every vessel was set up and given its state before any post-creation ran.
    std::vector<std::string> events = host::TakeEvents();
    EXPECT_EQ(events,
              (std::vector<std::string>{"init Base", "caps Base points=0 item=hello",
                                        "load Base value=7", "state Base", "post Base count=5"}));

    host::VesselInfo base = Info(oapiGetVesselByName(const_cast<char*>("Base")));
    EXPECT_TRUE(base.landed);
    EXPECT_NEAR(base.longitude, 1.0, 1e-12);
    EXPECT_NEAR(base.latitude, 0.5, 1e-12);
    EXPECT_NEAR(base.heading, 2.0, 1e-9);
    EXPECT_NEAR(base.altitude, 1.0, 1e-6);      // standing on its touchdown points
    EXPECT_DOUBLE_EQ(base.mass, 500.0 + 25.0);  // a quarter of its 100 kg tank
    EXPECT_EQ(host::Focus(), oapiGetVesselByName(const_cast<char*>("Base")));

    host::VesselInfo box = Info(oapiGetVesselByName(const_cast<char*>("Box")));
    EXPECT_EQ(box.parent, "Base");
    EXPECT_TRUE(box.landed);  // through its landed parent
    host::VesselInfo stray = Info(oapiGetVesselByName(const_cast<char*>("Stray")));
    EXPECT_EQ(stray.body, "Earth");
    EXPECT_EQ(stray.parent, "");
    EXPECT_NEAR(stray.heading, 3.0 * RAD, 1e-9);
    EXPECT_EQ(Info(oapiGetVesselByName(const_cast<char*>("Orphan"))).parent, "");

    VESSELSTATUS2 s{};
    s.version = 2;
    V(oapiGetVesselByName(const_cast<char*>("Flyer")))->GetStatusEx(&s);
    EXPECT_EQ(s.status, 0);
    EXPECT_NEAR(s.rpos.y, 1000, 1e-9);
    EXPECT_NEAR(s.rvel.y, 7500, 1e-9);
    EXPECT_NEAR(s.arot.z, 30 * RAD, 1e-12);

    EXPECT_DOUBLE_EQ(oapiGetSimMJD(), 60000.5);
    EXPECT_FALSE(host::LoadScenario("Test/Missing"));
}

TEST_F(Scenario, SavedScenarioLoadsAgainToTheSameWorld) {
    ASSERT_TRUE(host::LoadScenario("Test/Start"));
    host::Step(0.5);                          // the flyer moves on
    ASSERT_TRUE(host::PressKey(OAPI_KEY_V));  // the probe counts up to 8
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
        EXPECT_LT(length(now.globalPos - was.globalPos), 1e-6) << was.name;
        EXPECT_NEAR(now.heading, was.heading, 1e-9) << was.name;
        EXPECT_NEAR(now.mass, was.mass, 1e-9) << was.name;
    }
    std::vector<std::string> events = host::TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "load Base value=8"), events.end());
    EXPECT_EQ(host::Focus(), oapiGetVesselByName(const_cast<char*>("Base")));
    EXPECT_NEAR(oapiGetSimMJD(), 60000.5 + 0.5 / 86400.0, 1e-9);  // the date goes on
}

}  // namespace
