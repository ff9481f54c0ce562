// The state lines of a vessel's scenario block: ParseScenarioLineEx filling a VESSELSTATUS2,
// refusing bad lines, and the lines the default clbkSaveState writes.
#include <cstring>
#include <string>
#include <vector>

#include "HostWorld.h"
#include "files/LineHandles.h"
#include "files/Log.h"
#include "scenarios/StateLines.h"
#include "world/World.h"

namespace {

VESSELSTATUS2 Fresh() {
    VESSELSTATUS2 s{};
    s.version = 2;
    s.port = -1;
    return s;
}

class StateLines : public HostWorld {
protected:
    void SetUp() override {
        HostWorld::SetUp();
        probe = Create("P", "Probe", Landed(0, 0, 0));
        ASSERT_NE(probe, nullptr);
        host::TakeLog();
    }

    // Parses LINE through the vessel interface; true when it left no log line.
    bool Parse(const std::string& line, VESSELSTATUS2& s) {
        std::string copy(line);
        V(probe)->ParseScenarioLineEx(copy.data(), &s);
        return host::TakeLog().empty();
    }

    std::vector<std::string> Saved(OBJHANDLE h) {
        FILEHANDLE scn = host::detail::OpenLineWriter();
        host::detail::WriteStateLines(scn, *static_cast<host::detail::VesselRecord*>(h));
        return host::detail::CloseLineWriter(scn);
    }

    OBJHANDLE probe = nullptr;
};

TEST_F(StateLines, ParsesEveryKeywordInAnyCaseIntoTheRecord) {
    VESSELSTATUS2 s = Fresh();
    for (const char* line :
         {"STATUS Landed Earth", "pos -80.675 28.5", "Heading 135.5", "ALT 2.5",
          "VROT 1 2 3 ; a landed vessel's vrot.x is its elevation", "XPDR 466",
          "ATTACHED 1:2,XR2-01 ; the carrier", "PRPLEVEL 0:1 2:0.25", "prplevel 3:0"}) {
        EXPECT_TRUE(Parse(line, s)) << line;
    }
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.rbody, oapiGetGbodyByName(const_cast<char*>("Earth")));
    EXPECT_EQ(s.arot.x, host::kStandLevelArot);  // no AROT: stand level
    EXPECT_DOUBLE_EQ(s.surf_lng, -80.675 * RAD);
    EXPECT_DOUBLE_EQ(s.surf_lat, 28.5 * RAD);
    EXPECT_DOUBLE_EQ(s.surf_hdg, 135.5 * RAD);
    EXPECT_EQ(s.vrot.x, 2.5);
    EXPECT_EQ(s.vrot.y, 0);
    EXPECT_EQ(s.xpdr, 466u);
    ASSERT_EQ(s.nfuel, 3u);
    EXPECT_EQ(s.fuel[1].idx, 2u);
    EXPECT_EQ(s.fuel[1].level, 0.25);
    EXPECT_EQ(s.fuel[2].idx, 3u);
    const auto& link = static_cast<host::detail::VesselRecord*>(probe)->scenarioLink;
    EXPECT_TRUE(link.wanted);
    EXPECT_EQ(link.childPoint, 1);
    EXPECT_EQ(link.parentPoint, 2);
    EXPECT_EQ(link.parent, "XR2-01");

    EXPECT_TRUE(Parse("AROT 1 -2 3", s));  // a pose now
    EXPECT_DOUBLE_EQ(s.arot.y, -2 * RAD);
    EXPECT_TRUE(Parse("STATUS orbiting Moon", s));
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.rbody, oapiGetGbodyByName(const_cast<char*>("Moon")));
    for (const char* line : {"RPOS 6371010 0 -1e3", "rvel 0.5 7800 0", "VROT 90 0 0"}) {
        EXPECT_TRUE(Parse(line, s)) << line;
    }
    EXPECT_EQ(s.rpos.z, -1000);
    EXPECT_EQ(s.rvel.y, 7800);
    EXPECT_DOUBLE_EQ(s.vrot.x, PI05);
}

TEST_F(StateLines, StandardLinesOfOtherFeaturesAreTakenSilently) {
    VESSELSTATUS2 s = Fresh();
    const VESSELSTATUS2 before = s;
    for (const char* line :
         {"AFCMODE 7", "RCSMODE 0", "NAVFREQ 0 0", "IDS 0:588 100", "", "  ; x"}) {
        EXPECT_TRUE(Parse(line, s)) << line;
    }
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

TEST_F(StateLines, BadLinesAreLoggedAndLeaveTheRecord) {
    struct Case {
        const char* line;
        const char* kind;
    };
    const Case cases[] = {
        {"FOO 1 2", "unknown"},
        {"STATUS", "malformed"},
        {"STATUS Flying Earth", "malformed"},
        {"STATUS Landed", "malformed"},
        {"STATUS Landed Earth Moon", "malformed"},
        {"POS 1", "malformed"},
        {"POS 1 x", "malformed"},
        {"POS 1 2 3", "malformed"},
        {"HEADING", "malformed"},
        {"HEADING 1 2", "malformed"},
        {"ALT high", "malformed"},
        {"AROT 1 2", "malformed"},
        {"RPOS 1 2 3 4", "malformed"},
        {"RVEL 1 nan 3", "malformed"},
        {"VROT 1 2", "malformed"},
        {"ELEMENTS 7e6 0.1 0 0 0", "malformed"},
        {"ELEMENTS -7e6 0.1 0 0 0 0 51544", "malformed"},
        {"ELEMENTS 7e6 1.2 0 0 0 0 51544", "malformed"},  // not a closed orbit
        {"BASE Habana", "malformed"},
        {"BASE Habana:0", "malformed"},
        {"XPDR -1", "malformed"},
        {"ATTACHED 0:1", "malformed"},
        {"ATTACHED a:1,XR2", "malformed"},
        {"ATTACHED 0:1,", "malformed"},
        {"ATTACHED -1:0,XR2", "malformed"},
        {"ATTACHED 0,1:XR2", "malformed"},
        {"PRPLEVEL", "malformed"},
        {"PRPLEVEL 0:1.5", "malformed"},
        {"PRPLEVEL 0:0.5 x:0.5", "malformed"},
        {"PRPLEVEL 0", "malformed"},
    };
    VESSELSTATUS2 s = Fresh();
    ASSERT_TRUE(Parse("STATUS Landed Earth", s));
    ASSERT_TRUE(Parse("PRPLEVEL 0:0.5", s));
    const VESSELSTATUS2 before = s;
    for (const Case& c : cases) {
        std::string copy(c.line);
        V(probe)->ParseScenarioLineEx(copy.data(), &s);
        EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << c.line;
        std::vector<std::string> log = host::TakeLog();
        ASSERT_EQ(log.size(), 1u) << c.line;
        EXPECT_EQ(log[0], std::string("Host: vessel P: ") + c.kind + " scenario line \"" + c.line +
                              "\", ignored");
    }
    EXPECT_FALSE(static_cast<host::detail::VesselRecord*>(probe)->scenarioLink.wanted);

    VESSELSTATUS2 old = Fresh();
    old.version = 1;
    char line[] = "STATUS Landed Earth";
    V(probe)->ParseScenarioLineEx(line, &old);
    V(probe)->ParseScenarioLineEx(line, nullptr);
    EXPECT_EQ(old.status, 0);
    EXPECT_EQ(host::TakeLog(), (std::vector<std::string>{
                                   "Host: ParseScenarioLineEx for P: unsupported status version "
                                   "1, line ignored",
                                   "Host: ParseScenarioLineEx for P: null status, line ignored"}));
}

// The lines a landed vessel saves: whole angles stay whole.
TEST_F(StateLines, LandedVesselSavesItsPlaceHeadingAndTanks) {
    const struct {
        double heading;  // degrees
        const char* line;
    } cases[] = {{0, "  HEADING 0"},
                 {90, "  HEADING 90"},
                 {180, "  HEADING 180"},
                 {270.25, "  HEADING 270.25"},
                 {359.5, "  HEADING 359.5"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string name = "L" + std::to_string(n++);
        OBJHANDLE h =
            Create(name.c_str(), "Probe", Landed(-80.675 * RAD, 28.5 * RAD, c.heading * RAD));
        ASSERT_NE(h, nullptr);
        std::vector<std::string> lines = Saved(h);
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], "  STATUS Landed Earth");
        EXPECT_EQ(lines[1].substr(0, 6), "  POS ");
        EXPECT_EQ(lines[2], c.line);
        EXPECT_EQ(lines[3], "  ALT 1");
        EXPECT_EQ(lines[4].substr(0, 7), "  AROT ");
        EXPECT_EQ(lines[5], "  PRPLEVEL 0:1");
    }
}

// What a vessel saves, read back into a record and applied to another vessel, puts that one
// where the first stands.
TEST_F(StateLines, SavedLinesApplyToTheSamePlace) {
    VESSELSTATUS2 tilted = Landed(0.3, -0.2, 1.0);
    tilted.arot = _V(0.4, -0.5, 0.6);
    tilted.vrot.x = 3.25;
    const VESSELSTATUS2 states[] = {tilted, Flying(_V(7e6, -1e5, 3e5), _V(10, 7500, -3))};
    int n = 0;
    for (const VESSELSTATUS2& state : states) {
        std::string name = "S" + std::to_string(n++), copy = name + "b";
        OBJHANDLE a = Create(name.c_str(), "Plain", state);
        OBJHANDLE b = Create(copy.c_str(), "Plain", Landed(0, 0, 0));
        VESSELSTATUS2 s = Fresh();
        for (const std::string& line : Saved(a)) {
            EXPECT_TRUE(Parse(line, s)) << line;
        }
        V(b)->DefSetStateEx(&s);
        host::VesselInfo ia = Info(a), ib = Info(b);
        EXPECT_EQ(ia.landed, ib.landed) << name;
        EXPECT_LT(length(ia.globalPos - ib.globalPos), 1e-6) << name;
        MATRIX3 ra, rb;
        V(a)->GetRotationMatrix(ra);
        V(b)->GetRotationMatrix(rb);
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(ra.data[k], rb.data[k], 1e-9) << name;
        }
    }
}

}  // namespace
