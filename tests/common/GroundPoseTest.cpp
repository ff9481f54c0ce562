// The landed pose: the angle table, what is written and kept, and a vessel placed with it
// standing upright with its heading in the host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/GroundPose.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

namespace {

const double kPi = 3.141592653589793;

struct PoseCase {
    double lng, lat, hdg;
    double ax, ay, az;
};

// The same rotation may come out as -0 or as -pi for pi; compare angles modulo 2 pi.
double AngleGap(double a, double b) {
    // The remainder lies in [-pi, pi]: pi against -pi differs by 2 pi and leaves 0. A NaN angle
    // gives a NaN gap, which fails EXPECT_LT.
    return std::fabs(std::remainder(a - b, 2 * kPi));
}

// Against the row of zeros, heading pi/2 takes only ax from pi/2 to 0, and latitude pi/4 raises
// only ay. The last row mixes all three inputs, so a swapped term shows.
TEST(GroundPose, AnglesMatchTheTableToSixDecimals) {
    const PoseCase cases[] = {
        {0, 0, 0, 1.570796, 0, 1.570796},
        {0, 0, kPi / 2, 0, 0, 1.570796},
        {0, kPi / 4, 0, 1.570796, 0.785398, 1.570796},
        {1.0, 0.5, 2.0, -0.505930, 0.717298, 0.680531},
    };
    for (const PoseCase& c : cases) {
        VESSELSTATUS2 status;
        std::memset(&status, 0, sizeof status);
        status.surf_lng = c.lng;
        status.surf_lat = c.lat;
        status.surf_hdg = c.hdg;
        // Marks in the two components the call must leave alone.
        status.vrot.y = 7.0;
        status.vrot.z = -3.0;
        QERN::internal::SetGroundRotation(&status, 0.81);
        // Half a unit of the sixth decimal: pi/2 lies 3.3e-7 from the table's 1.570796 and passes.
        EXPECT_LT(AngleGap(status.arot.x, c.ax), 5e-7) << c.lng << " " << c.lat << " " << c.hdg;
        EXPECT_LT(AngleGap(status.arot.y, c.ay), 5e-7) << c.lng << " " << c.lat << " " << c.hdg;
        EXPECT_LT(AngleGap(status.arot.z, c.az), 5e-7) << c.lng << " " << c.lat << " " << c.hdg;
        EXPECT_EQ(status.vrot.x, 0.81);
        EXPECT_EQ(status.vrot.y, 7.0);
        EXPECT_EQ(status.vrot.z, -3.0);
    }
}

TEST(GroundPose, ReadsOnlyTheSurfaceFields) {
    VESSELSTATUS2 first;
    std::memset(&first, 0xA5, sizeof first);
    first.surf_lng = 0.3;
    first.surf_lat = -0.2;
    first.surf_hdg = 4.0;
    VESSELSTATUS2 second = first;
    QERN::internal::SetGroundRotation(&first, 2.5);
    QERN::internal::SetGroundRotation(&second, 2.5);
    // This call meets arot and vrot.x as the one before left them; were they fed back into the
    // result, the byte compare would fail.
    QERN::internal::SetGroundRotation(&second, 2.5);
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
    EXPECT_EQ(first.surf_hdg, 4.0);
    EXPECT_EQ(first.version, second.version);
    // Equal NaN bytes would pass the memcmp, so this is asked apart.
    EXPECT_FALSE(std::isnan(first.arot.y));
}

TEST(GroundPose, NullStatusIsIgnoredAndPolesStayFinite) {
    QERN::internal::SetGroundRotation(nullptr, 1.0);
    // At the poles cos(lat) all but vanishes, and an inverse sine of a value rounded past 1 would
    // be NaN.
    for (double lat : {kPi / 2, -kPi / 2}) {
        VESSELSTATUS2 status;
        std::memset(&status, 0, sizeof status);
        status.surf_lat = lat;
        status.surf_hdg = 1.0;
        QERN::internal::SetGroundRotation(&status, 0.0);
        EXPECT_FALSE(std::isnan(status.arot.x));
        EXPECT_FALSE(std::isnan(status.arot.y));
        EXPECT_FALSE(std::isnan(status.arot.z));
    }
}

TEST(GroundPose, RotationMatrixIsRxRyRz) {
    const double ax = 0.4, ay = -1.1, az = 2.3;
    MATRIX3 rx = _M(1, 0, 0, 0, std::cos(ax), -std::sin(ax), 0, std::sin(ax), std::cos(ax));
    MATRIX3 ry = _M(std::cos(ay), 0, std::sin(ay), 0, 1, 0, -std::sin(ay), 0, std::cos(ay));
    MATRIX3 rz = _M(std::cos(az), -std::sin(az), 0, std::sin(az), std::cos(az), 0, 0, 0, 1);
    MATRIX3 expected = mul(mul(rx, ry), rz);
    MATRIX3 actual = QERN::internal::GetRotationMatrix(ax, ay, az);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(actual.data[i], expected.data[i], 1e-15) << "element " << i;
    }
}

TEST(GroundPose, PlacedVesselStandsUprightWithItsHeading) {
    TempTree tree;
    tree.Write("Config/Vessels/Plain.cfg", "Size = 2\nMass = 100\n");
    tree.Open();
    const double lng = 1.0, lat = 0.5, hdg = 2.0;
    OBJHANDLE handle = CreateLandedVessel("Plain1", "Plain", lng, lat, hdg);
    ASSERT_NE(handle, nullptr);
    VESSEL* vessel = oapiGetVesselInterface(handle);

    VESSELSTATUS2 status;
    std::memset(&status, 0, sizeof status);
    status.version = 2;
    vessel->GetStatusEx(&status);
    // 1 is landed. The surface fields come before SetGroundRotation, which derives arot from them,
    // and DefSetStateEx applies the whole last.
    status.status = 1;
    status.surf_lng = lng;
    status.surf_lat = lat;
    status.surf_hdg = hdg;
    QERN::internal::SetGroundRotation(&status, 1.25);
    vessel->DefSetStateEx(&status);

    MATRIX3 r;
    vessel->GetRotationMatrix(r);
    // Unit vectors in Earth's own frame, y towards the north pole. At longitude and latitude 0,
    // east is (0,0,1), up (1,0,0) and north (0,1,0).
    const VECTOR3 east = _V(-std::sin(lng), 0, std::cos(lng));
    const VECTOR3 up =
        _V(std::cos(lat) * std::cos(lng), std::sin(lat), std::cos(lat) * std::sin(lng));
    const VECTOR3 north =
        _V(-std::sin(lat) * std::cos(lng), std::cos(lat), -std::sin(lat) * std::sin(lng));
    // Heading turns from north towards east: at 0 right is east and forward north, at pi/2 forward
    // is east and right points south.
    const VECTOR3 right = east * std::cos(hdg) - north * std::sin(hdg);
    const VECTOR3 forward = north * std::cos(hdg) + east * std::sin(hdg);
    // Earth's own axes, turned as Earth stands now.
    MATRIX3 earth;
    oapiGetRotationMatrix(oapiGetGbodyByName(const_cast<char*>("Earth")), &earth);
    const VECTOR3 axes[3] = {mul(earth, right), mul(earth, up), mul(earth, forward)};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // The matrix is stored row by row, so row * 3 + column walks down one column, which is
            // a vessel axis in the global frame.
            EXPECT_NEAR(r.data[row * 3 + column], axes[column].data[row], 1e-9)
                << "axis " << column << " component " << row;
        }
    }
    host::VesselInfo info;
    ASSERT_TRUE(host::Inspect(handle, info));
    EXPECT_TRUE(info.landed);
    EXPECT_NEAR(info.heading, hdg, 1e-9);
    // The height handed to SetGroundRotation travels in vrot.x and comes back as the altitude.
    EXPECT_NEAR(info.altitude, 1.25, 1e-6);
}

}  // namespace
