// The state lines of a vessel's scenario block: ParseScenarioLineEx filling a VESSELSTATUS2,
// refusing bad lines, and the lines the default clbkSaveState writes.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/src/files/LineHandles.h"
#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/scenarios/StateLines.h"
#include "host/src/world/World.h"
#include "tests/host/HostWorld.h"
#include "tests/support/HeapInUse.h"

namespace {

// A zeroed record with version 2, which the parser accepts; a record of version 1 is refused, as
// the last part of the bad-lines test shows. Status 0 with no body and no fuel entries is thus the
// starting point of each test.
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
        // Drops what the set-up logged, since Parse takes an empty log to mean that its line was
        // accepted.
        host::TakeLog();
    }

    // Parses LINE through the vessel interface; true when it left no log line.
    bool Parse(const std::string& line, VESSELSTATUS2& s) {
        // The parser takes a writable char pointer, so it gets a copy and the caller's text stays
        // whole for failure messages.
        std::string copy(line);
        V(probe)->ParseScenarioLineEx(copy.data(), &s);
        // Taking the log also empties it, so each call judges its own line only.
        return host::TakeLog().empty();
    }

    std::vector<std::string> Saved(OBJHANDLE h) {
        host::detail::TextLines lines;
        FILEHANDLE scn = host::detail::OpenLineWriter(lines);
        host::detail::WriteStateLines(scn, *static_cast<host::detail::VesselRecord*>(h));
        host::detail::CloseLineWriter(scn);
        return lines.Copies();
    }

    OBJHANDLE probe = nullptr;
};

// The order of the lines is part of the test. HEADING 10 and the first AROT come before STATUS and
// are wiped by it, while the later Heading 135.5 stays. VROT sets all three rates and ALT then
// overwrites x alone, so vrot ends as 2.5 in x and 2 degrees, in radians, in y.
TEST_F(StateLines, ParsesEveryKeywordInAnyCaseIntoTheRecord) {
    VESSELSTATUS2 s = Fresh();
    for (const char* line :
         {"HEADING 10", "AROT 1 2 3", "STATUS Landed Earth ; resets the heading and the pose",
          "pos -80.675 28.5", "Heading 135.5", "VROT 1 2 3 ; whatever the status",
          "ALT 2.5 ; a landed vessel's vrot.x is its elevation", "XPDR 466",
          "ATTACHED 1:2,XR2-01 ; the carrier", "PRPLEVEL 0:1 2:0.25", "prplevel 3:0"}) {
        EXPECT_TRUE(Parse(line, s)) << line;
    }
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.rbody, oapiGetGbodyByName(const_cast<char*>("Earth")));
    EXPECT_EQ(s.arot.x, host::kStandLevelArot);  // the AROT before STATUS is gone: stand level
    EXPECT_DOUBLE_EQ(s.surf_lng, -80.675 * RAD);
    EXPECT_DOUBLE_EQ(s.surf_lat, 28.5 * RAD);
    EXPECT_DOUBLE_EQ(s.surf_hdg, 135.5 * RAD);
    EXPECT_EQ(s.vrot.x, 2.5);
    EXPECT_DOUBLE_EQ(s.vrot.y, 2 * RAD);
    EXPECT_EQ(s.xpdr, 466u);
    // PRPLEVEL lines add to the list: two entries from the first and one from the second, in
    // reading order. The place in the list is not the tank number, so entry 1 is tank 2.
    ASSERT_EQ(s.nfuel, 3u);
    EXPECT_EQ(s.fuel[1].idx, 2u);
    EXPECT_EQ(s.fuel[1].level, 0.25);
    EXPECT_EQ(s.fuel[2].idx, 3u);
    // ATTACHED has no field in the status record, so the parser keeps it on the vessel it was
    // called for. In "1:2,XR2-01" the 1 is this vessel's own point, the 2 the carrier's point, and
    // the name follows the comma.
    const auto& link = static_cast<host::detail::VesselRecord*>(probe)->scenarioLink;
    EXPECT_TRUE(link.wanted);
    EXPECT_EQ(link.childPoint, 1);
    EXPECT_EQ(link.parentPoint, 2);
    EXPECT_EQ(link.parent, "XR2-01");

    EXPECT_TRUE(Parse("AROT 1 -2 3", s));  // a pose now
    EXPECT_DOUBLE_EQ(s.arot.y, -2 * RAD);
    // The same record is used on, so STATUS must replace both the landed status and the body.
    EXPECT_TRUE(Parse("STATUS orbiting Moon", s));
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.rbody, oapiGetGbodyByName(const_cast<char*>("Moon")));
    for (const char* line : {"RPOS 6371010 0 -1e3", "rvel 0.5 7800 0", "VROT 90 0 0"}) {
        EXPECT_TRUE(Parse(line, s)) << line;
    }
    // RPOS and RVEL are stored as written, while VROT is turned from degrees to radians: 90
    // becomes half of pi.
    EXPECT_EQ(s.rpos.z, -1000);
    EXPECT_EQ(s.rvel.y, 7800);
    EXPECT_DOUBLE_EQ(s.vrot.x, PI05);

    VESSELSTATUS2 fresh = Fresh();
    EXPECT_TRUE(Parse("STATUS Landed Earth", fresh));
    EXPECT_EQ(fresh.surf_hdg, 0);  // without HEADING, heading 0
}

// As the simulator reads them: a keyword by its beginning, the numbers from the start of the
// rest, and whatever follows ignored.
TEST_F(StateLines, KeywordsAreMatchedByTheirBeginningAndExtraTokensIgnored) {
    // One record takes all the lines, so a later one overrides an earlier: "POS5 6" needs no blank
    // after the keyword and replaces longitude 1 with 5. Of "XPDR 12 34" only the 12 counts.
    VESSELSTATUS2 s = Fresh();
    for (const char* line :
         {"STATUS Landed Earth Moon", "STATUSLanded Earth", "POS 1 2 3", "POS5 6", "HEADING 1 2",
          "RPOS 7000000 0 0 meters", "ALT 4 m", "XPDR 12 34"}) {
        EXPECT_TRUE(Parse(line, s)) << line;
    }
    EXPECT_EQ(s.rbody, oapiGetGbodyByName(const_cast<char*>("Earth")));
    EXPECT_DOUBLE_EQ(s.surf_lng, 5 * RAD);
    EXPECT_DOUBLE_EQ(s.surf_hdg, 1 * RAD);
    EXPECT_EQ(s.rpos.x, 7000000);
    EXPECT_EQ(s.vrot.x, 4);
    EXPECT_EQ(s.xpdr, 12u);
}

// The numbers of a state line are read where they stand as sscanf's "%lf" reads them one after
// the other: the same values, as many, whatever the form (a sign, hexadecimal, out of range,
// what follows), as the strtod the reader once called for each.
TEST(StateLineNumbers, AreReadAsStrtodReadsThem) {
    auto byStrtod = [](const std::string& text, double* values, size_t count) {
        const char* at = text.c_str();
        size_t read = 0;
        while (read < count) {
            char* end = nullptr;
            const double parsed = std::strtod(at, &end);
            if (end == at || !std::isfinite(parsed)) {
                break;
            }
            values[read++] = parsed;
            at = end;
        }
        return read;
    };
    const std::string texts[] = {"1 2 3",
                                 " \t-80.675\r 28.5 ; comment",
                                 "+1 +2.5",
                                 "+-1 2",
                                 "-+1",
                                 "0x1p3 2",
                                 "-0X10 1",
                                 "0x 1",
                                 "0xg",
                                 "1e-400 5",
                                 "4e-320 1",
                                 "1e400 2",
                                 "-1e400",
                                 "inf 1",
                                 "-Infinity",
                                 "nan 1",
                                 ".5 5. -.5",
                                 ".",
                                 "-",
                                 "+",
                                 "e5",
                                 "1e 2",
                                 "1e+ 2",
                                 "1.5.3",
                                 "1,2",
                                 "00012 -0",
                                 "1_000",
                                 "7kg",
                                 "",
                                 "   ",
                                 std::string("1 \0 2", 5),
                                 "123456789012345678901234567890 1",
                                 "0.1000000000000000055511151231257827 3"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double expected[4] = {}, read[4] = {};
        const size_t count = byStrtod(text, expected, 4);
        ASSERT_EQ(host::detail::ScanDoubles(text, read, 4), count);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(read[i], expected[i]) << i;
            EXPECT_EQ(std::signbit(read[i]), std::signbit(expected[i])) << i;
        }
    }
}

// FUEL sets every tank before the PRPLEVEL entries, wherever it stands; a later FUEL replaces an
// earlier one. Its entries go behind the list for the tanks no PRPLEVEL entry has set, which
// applied in order comes to the same. Each PRPLEVEL entry counts on its own: a bad one is logged
// and skipped, and so is a FUEL level outside 0 to 1.
TEST_F(StateLines, FuelSetsEveryTankAndPrplevelEntriesCountEachOnItsOwn) {
    tree.Write("Config/Vessels/Tanker.cfg",
               "PropellantResource1 = 100\nPropellantResource2 = 100\nPropellantResource3 = 10\n");
    OBJHANDLE tanker = Create("T", "Tanker", Landed(0.1, 0, 0));
    ASSERT_NE(tanker, nullptr);
    host::TakeLog();
    VESSELSTATUS2 s = Fresh();
    auto parse = [&](const char* line) {
        std::string copy(line);
        V(tanker)->ParseScenarioLineEx(copy.data(), &s);
        return host::TakeLog();
    };
    EXPECT_TRUE(parse("PRPLEVEL 0:0.5 x:0.5 1:1.5 2").size() == 3);
    EXPECT_TRUE(parse("FUEL 0.25").empty());
    EXPECT_TRUE(parse("PRPLEVEL 2:1").empty());
    EXPECT_TRUE(parse("FUEL 0.75 ; replaces the first").empty());
    const std::vector<std::string> log = parse("PRPLEVEL 9:x");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0],
              "Host: vessel T: PRPLEVEL entry \"9:x\" is no tank index and level from 0 to 1, "
              "skipped");
    for (const char* level : {"1.5", "-0.25", "2"}) {
        const std::vector<std::string> fuel = parse(("FUEL " + std::string(level)).c_str());
        EXPECT_EQ(fuel,
                  (std::vector<std::string>{"Host: vessel T: FUEL level \"" + std::string(level) +
                                            "\" is no level from 0 to 1, skipped"}));
    }
    ASSERT_EQ(s.nfuel, 5u);
    const DWORD tanks[] = {0, 1, 2, 2, 1};
    const double levels[] = {0.5, 0.25, 0.25, 1, 0.75};
    for (DWORD i = 0; i < s.nfuel; ++i) {
        EXPECT_EQ(s.fuel[i].idx, tanks[i]) << i;
        EXPECT_EQ(s.fuel[i].level, levels[i]) << i;
    }
    s.flag = VS_FUELRESET | VS_FUELLIST;
    s.status = 1;
    s.arot.x = host::kStandLevelArot;
    V(tanker)->DefSetStateEx(&s);
    EXPECT_DOUBLE_EQ(V(tanker)->GetMass(), 1000 + 50 + 75 + 10);

    // A list handed to DefSetStateEx fills a tank no further than full, nor below empty.
    VESSELSTATUS2::FUELSPEC beyond[] = {{0, 1.5}, {1, -0.5}, {2, 1e300}};
    s.fuel = beyond;
    s.nfuel = 3;
    V(tanker)->DefSetStateEx(&s);
    EXPECT_DOUBLE_EQ(V(tanker)->GetMass(), 1000 + 100 + 0 + 10);
}

// Every PRPLEVEL, THLEVEL and FUEL line costs its own entries, however many lines come before it
// (each used to copy the whole list and keep every copy: these 6,000 lines held 160 MB); a record
// handed out before keeps its own entries.
TEST_F(StateLines, ABlockOfAnyNumberOfLevelLinesHoldsMemoryInProportionToIt) {
    tree.Write("Config/Vessels/Tanker.cfg",
               "PropellantResource1 = 100\nPropellantResource2 = 10\n");
    OBJHANDLE tanker = Create("T", "Tanker", Landed(0.1, 0, 0));
    ASSERT_NE(tanker, nullptr);
    host::TakeLog();
    const int kLines = 6000;
    VESSELSTATUS2 s = Fresh();
    VESSELSTATUS2 early{};
    std::string line;
    const size_t before = HeapBytesInUse();
    for (int i = 0; i < kLines; ++i) {
        const char* lines[] = {"PRPLEVEL 0:0.5", "THLEVEL 0:0.25", "FUEL 1"};
        line = lines[i % 3];
        V(tanker)->ParseScenarioLineEx(line.data(), &s);
        if (i == 30) {
            early = s;
        }
    }
    const size_t held = HeapBytesInUse() - before;
    EXPECT_TRUE(host::TakeLog().empty());
    // Each line adds one entry of 16 bytes; the blocks that hold them take at most four times
    // that, and the vessel's thruster parts are made on the way.
    EXPECT_LT(held, 128u * kLines) << held << " bytes held";
    EXPECT_EQ(s.nfuel, 2u * kLines / 3);  // FUEL adds tank 1 alone: PRPLEVEL set tank 0
    EXPECT_EQ(s.nthruster, static_cast<DWORD>(kLines / 3));
    ASSERT_EQ(early.nfuel, 21u);
    EXPECT_EQ(early.fuel[19].idx, 1u);
    EXPECT_EQ(early.fuel[19].level, 1);
    EXPECT_EQ(early.fuel[20].idx, 0u);
    EXPECT_EQ(early.thruster[9].level, 0.25);
}

TEST_F(StateLines, StandardLinesOfOtherFeaturesAreTakenSilently) {
    VESSELSTATUS2 s = Fresh();
    // The whole record is compared byte for byte, so a change to any field would show, not just to
    // those the other tests read.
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
        {"POS 1", "malformed"},
        {"POS 1 x", "malformed"},
        {"POSX 1 2", "malformed"},
        {"HEADING", "malformed"},
        {"ALT high", "malformed"},
        {"AROT 1 2", "malformed"},
        {"RPOS 1e999 0 0", "malformed"},  // not finite
        {"RVEL 1 nan 3", "malformed"},
        {"RVEL inf 0 0", "malformed"},
        {"VROT 1 2", "malformed"},
        {"ELEMENTS 7e6 0.1 0 0 0", "malformed"},
        {"ELEMENTS -7e6 0.1 0 0 0 0 51544", "malformed"},
        {"ELEMENTS 7e6 1.2 0 0 0 0 51544", "malformed"},  // not a closed orbit
        {"ELEMENTS 7e6 1 0 0 0 0 51544", "malformed"},
        // Orbits whose state at the date is not finite: no mean motion, or no epoch near it.
        {"ELEMENTS 1e-300 0 0 0 0 0 51544.5", "malformed"},
        {"ELEMENTS 7e6 0 0 0 0 0 1e308", "malformed"},
        {"BASE", "malformed"},
        {"BASE Habana:0", "malformed"},
        {"BASE :1", "malformed"},
        {"XPDR -1", "malformed"},
        {"ATTACHED 0:1", "malformed"},
        {"ATTACHED a:1,XR2", "malformed"},
        {"ATTACHED 0:1,", "malformed"},
        {"ATTACHED -1:0,XR2", "malformed"},
        {"ATTACHED 0,1:XR2", "malformed"},
        {"FUEL", "malformed"},
        {"FUEL full", "malformed"},
        {"PRPLEVEL", "malformed"},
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
        EXPECT_EQ(lines[3], "  ALT 0.98035956");  // its gear pressed by its weight
        EXPECT_EQ(lines[4].substr(0, 7), "  AROT ");
        EXPECT_EQ(lines[5], "  PRPLEVEL 0:1");
    }
}

// What a vessel saves, read back into a record and applied to another vessel, puts that one
// where the first stands.
TEST_F(StateLines, SavedLinesApplyToTheSamePlace) {
    // The pose differs from standing level on all three axes and the elevation is 3.25, so the
    // place matches only if the AROT and ALT lines carry both over. The second state does the same
    // for a vessel in flight.
    VESSELSTATUS2 tilted = Landed(0.3, -0.2, 1.0);
    tilted.arot = _V(0.4, -0.5, 0.6);
    tilted.vrot.x = 3.25;
    const VESSELSTATUS2 states[] = {tilted, Flying(_V(7e6, -1e5, 3e5), _V(10, 7500, -3))};
    int n = 0;
    for (const VESSELSTATUS2& state : states) {
        std::string name = "S" + std::to_string(n++), copy = name + "b";
        OBJHANDLE a = Create(name.c_str(), "Plain", state);
        // The copy starts landed at longitude and latitude 0, away from both states, so agreement
        // can come only from the applied lines.
        OBJHANDLE b = Create(copy.c_str(), "Plain", Landed(0, 0, 0));
        VESSELSTATUS2 s = Fresh();
        for (const std::string& line : Saved(a)) {
            // Parsing goes through the probe, a third vessel: the lines fill only the record, and
            // DefSetStateEx below then moves the copy.
            EXPECT_TRUE(Parse(line, s)) << line;
        }
        V(b)->DefSetStateEx(&s);
        host::VesselInfo ia = Info(a), ib = Info(b);
        EXPECT_EQ(ia.landed, ib.landed) << name;
        EXPECT_LT(length(ia.globalPos - ib.globalPos), 1e-6) << name;
        // Position alone would not show a wrong attitude, so all nine elements of the rotation
        // matrices are compared too.
        MATRIX3 ra, rb;
        V(a)->GetRotationMatrix(ra);
        V(b)->GetRotationMatrix(rb);
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(ra.data[k], rb.data[k], 1e-9) << name;
        }
    }
}

}  // namespace
