// The vessel line of the `vessels` command: fields, rounding and heading range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "sim/script/VesselLine.h"

namespace {

host::VesselInfo Info() {
    // The braces zero the members not set below, so a test that sets no parent gets a free vessel.
    host::VesselInfo info{};
    info.name = "Crate1";
    info.className = "Crate";
    info.landed = true;
    info.mass = 1250.5;
    info.heading = 0;
    info.altitude = 1.5;
    return info;
}

TEST(VesselLine, LandedFreeVessel) {
    // The three values cover rounding up (12.3456 to 12.346), a tiny negative that must not be
    // shown as -0.000, and a whole number padded to three decimals.
    const VECTOR3 pos = {{12.3456, -0.0004, 7}};
    EXPECT_EQ(sim::FormatVesselLine(3, Info(), pos),
              "vessel 3 Crate1 Crate landed parent=- mass=1250.5 pos=12.346,0.000,7.000 "
              "hdg=0.00 alt=1.500");
}

TEST(VesselLine, FlyingAttachedVessel) {
    host::VesselInfo info = Info();
    info.landed = false;
    info.parent = "Rack";
    // Large masses switch to exponent form, while 1250.5 is written out in full.
    info.mass = 2.5e7;
    info.altitude = 123.4567;
    info.heading = 3.14159265358979323846 / 2;
    const VECTOR3 pos = {{0, 0, 0}};
    EXPECT_EQ(sim::FormatVesselLine(0, info, pos),
              "vessel 0 Crate1 Crate flying parent=Rack mass=2.5e+07 pos=0.000,0.000,0.000 "
              "hdg=90.00 alt=123.457");
}

TEST(VesselLine, HeadingStaysBelow360) {
    const double pi = 3.14159265358979323846;
    const VECTOR3 pos = {{0, 0, 0}};
    // Headings are wrapped into one turn and must stay below 360 after rounding too. 2 * pi - 1e-6
    // is about 359.99994 degrees, which two decimals would show as 360.00, whereas 359.994 rounds
    // down to 359.99. A negative quarter turn becomes 270.
    const struct {
        double radians;
        const char* shown;
    } cases[] = {
        {2 * pi - 1e-6, "hdg=0.00"},  // rounds up to 360: shown as 0
        {2 * pi, "hdg=0.00"},        {-pi / 2, "hdg=270.00"},
        {2 * pi + pi, "hdg=180.00"}, {359.994 * pi / 180, "hdg=359.99"},
    };
    for (const auto& c : cases) {
        host::VesselInfo info = Info();
        info.heading = c.radians;
        EXPECT_NE(sim::FormatVesselLine(0, info, pos).find(c.shown), std::string::npos)
            << c.radians << " -> " << sim::FormatVesselLine(0, info, pos);
    }
}

// A finite place near the limits of a double is shown as it is, every digit; a value that is not
// finite (a difference of two such places) says it is out of range. Both used to read "inf".
TEST(VesselLine, ValuesNearTheLimitsOfADoubleAreShownAsTheyAre) {
    auto printed = [](double value) {
        char text[400];
        std::snprintf(text, sizeof text, "%.3f", value);
        return std::string(text);
    };
    host::VesselInfo info = Info();
    info.altitude = 1.5e308;
    const VECTOR3 pos = {{1e308, -1.7976931348623157e308, INFINITY}};
    EXPECT_EQ(sim::FormatVesselLine(0, info, pos),
              "vessel 0 Crate1 Crate landed parent=- mass=1250.5 pos=" + printed(1e308) + "," +
                  printed(-1.7976931348623157e308) +
                  ",out-of-range hdg=0.00 alt=" + printed(1.5e308));
    info.altitude = 4503599627370497.0;  // a whole number: nothing to round
    EXPECT_NE(sim::FormatVesselLine(0, info, pos).find(" alt=4503599627370497.000"),
              std::string::npos);
}

}  // namespace
