// The state lines of a vessel's scenario block: parsing, refusing bad lines, writing them back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LineHandles.h"
#include "Log.h"
#include "Orbitersdk.h"
#include "StateLines.h"
#include "TempTree.h"

namespace {

using host::detail::ScenarioState;

// Every field of a state, exactly, so that two states compare as text.
std::string Describe(const ScenarioState& s) {
    std::ostringstream out;
    out.precision(17);
    out << s.haveStatus << s.landed << " " << s.body << " | " << s.havePos << " " << s.longitude
        << " " << s.latitude << " | " << s.haveHeading << " " << s.heading << " | " << s.haveAlt
        << " " << s.altitude << " | " << s.haveArot << " " << s.arot.x << " " << s.arot.y << " "
        << s.arot.z << " | " << s.haveRpos << " " << s.rpos.x << " " << s.rpos.y << " " << s.rpos.z
        << " | " << s.haveRvel << " " << s.rvel.x << " " << s.rvel.y << " " << s.rvel.z << " | "
        << s.attached << " " << s.childPoint << ":" << s.parentPoint << "," << s.parent << " |";
    for (const auto& [index, level] : s.propellant) {
        out << " " << index << ":" << level;
    }
    return out.str();
}

std::vector<std::string> Written(const ScenarioState& state) {
    FILEHANDLE scn = host::detail::OpenLineWriter();
    host::detail::WriteStateLines(scn, state);
    return host::detail::CloseLineWriter(scn);
}

bool Parse(const std::string& line, ScenarioState& state) {
    return host::detail::ParseStateLine(line.c_str(), state, "Probe");
}

class StateLinesTest : public ::testing::Test {
protected:
    void SetUp() override { tree.Open(); }
    TempTree tree;
};

TEST_F(StateLinesTest, ParsesEveryKeywordInAnyCase) {
    ScenarioState s;
    for (const char* line :
         {"STATUS Landed Earth", "pos -80.675 28.5", "Heading 135.5", "ALT 2.5", "arot 1 -2 3",
          "RPOS 6371010 0 -1e3", "rvel 0.5 7800 0", "ATTACHED 1:2,XR2-01 ; the carrier",
          "PRPLEVEL 0:1 2:0.25", "prplevel 3:0"}) {
        EXPECT_TRUE(Parse(line, s)) << line;
    }
    EXPECT_TRUE(s.haveStatus && s.landed);
    EXPECT_EQ(s.body, "Earth");
    EXPECT_TRUE(s.havePos && s.haveHeading && s.haveAlt && s.haveArot && s.haveRpos && s.haveRvel);
    EXPECT_EQ(s.longitude, -80.675);
    EXPECT_EQ(s.latitude, 28.5);
    EXPECT_EQ(s.heading, 135.5);
    EXPECT_EQ(s.altitude, 2.5);
    EXPECT_EQ(s.arot.y, -2);
    EXPECT_EQ(s.rpos.z, -1000);
    EXPECT_EQ(s.rvel.y, 7800);
    EXPECT_TRUE(s.attached);
    EXPECT_EQ(s.childPoint, 1);
    EXPECT_EQ(s.parentPoint, 2);
    EXPECT_EQ(s.parent, "XR2-01");
    EXPECT_EQ(s.propellant, (std::vector<std::pair<int, double>>{{0, 1}, {2, 0.25}, {3, 0}}));

    EXPECT_TRUE(Parse("STATUS orbiting Moon", s));
    EXPECT_FALSE(s.landed);
    EXPECT_EQ(s.body, "Moon");
    EXPECT_TRUE(host::detail::LogLines().empty());
}

TEST_F(StateLinesTest, StandardLinesOfOtherFeaturesAreIgnoredSilently) {
    ScenarioState s;
    const std::string before = Describe(s);
    for (const char* line : {"VROT 0 0 0", "AFCMODE 7", "RCSMODE 0", "NAVFREQ 0 0", "XPDR 466",
                             "THLEVEL 0:0.5", "DOCKINFO 0:0,ISS", "IDS 0:588 100", "", "  ; x"}) {
        EXPECT_TRUE(Parse(line, s)) << line;
    }
    EXPECT_EQ(Describe(s), before);
    EXPECT_TRUE(host::detail::LogLines().empty());
}

TEST_F(StateLinesTest, BadLinesAreLoggedAndLeaveTheState) {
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
    ScenarioState s;
    ASSERT_TRUE(Parse("STATUS Landed Earth", s));
    ASSERT_TRUE(Parse("PRPLEVEL 0:0.5", s));
    const std::string before = Describe(s);
    for (const Case& c : cases) {
        EXPECT_FALSE(Parse(c.line, s)) << c.line;
        EXPECT_EQ(Describe(s), before) << c.line;
        std::vector<std::string> log = host::detail::TakeNewLogLines();
        ASSERT_EQ(log.size(), 1u) << c.line;
        EXPECT_EQ(log[0], std::string("Host: vessel Probe: ") + c.kind + " scenario line \"" +
                              c.line + "\", ignored");
    }
    EXPECT_FALSE(host::detail::ParseStateLine(nullptr, s, "Probe"));
    EXPECT_EQ(host::detail::TakeNewLogLines(),
              std::vector<std::string>{"Host: vessel Probe: null scenario line, ignored"});
}

TEST_F(StateLinesTest, WrittenLinesHaveTheirFormatAndLoadTheSameState) {
    ScenarioState landed;
    landed.landed = true;
    landed.body = "Earth";
    landed.longitude = -80.675;
    landed.latitude = 28.5;
    landed.heading = 90;
    landed.altitude = 0.65;
    landed.arot = _V(0, 0, 0);
    EXPECT_EQ(Written(landed),
              (std::vector<std::string>{"  STATUS Landed Earth", "  POS -80.675 28.5",
                                        "  HEADING 90", "  ALT 0.65", "  AROT 0 0 0"}));

    ScenarioState flying;
    flying.body = "Earth";
    flying.rpos = _V(6371010.0 / 3.0, -1.0 / 7.0, 1e-9);
    flying.rvel = _V(7800.123456789012, 0, -0.1);
    flying.arot = _V(179.99999999999997, -1.0 / 3.0, 45);
    flying.attached = true;
    flying.childPoint = 0;
    flying.parentPoint = 3;
    flying.parent = "XR2-01";
    flying.propellant = {{0, 1.0 / 3.0}, {2, 1}};
    std::vector<std::string> lines = Written(flying);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "  STATUS Orbiting Earth");
    EXPECT_EQ(lines[4], "  ATTACHED 0:3,XR2-01");

    for (const ScenarioState* original : {&landed, &flying}) {
        ScenarioState loaded;
        for (const std::string& line : Written(*original)) {
            EXPECT_TRUE(Parse(line, loaded)) << line;
        }
        // The have-flags record what was read; the values must come back exactly.
        ScenarioState expected = *original;
        expected.haveStatus = true;
        expected.havePos = expected.haveHeading = expected.haveAlt = original->landed;
        expected.haveRpos = expected.haveRvel = !original->landed;
        expected.haveArot = true;
        EXPECT_EQ(Describe(loaded), Describe(expected));
    }
}

}  // namespace
