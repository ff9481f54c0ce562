// Orientation, local horizon and relative positions of vessels standing on the surface.
#include <cmath>

#include "tests/host/HostWorld.h"

namespace {

// The local horizon's axes in global directions, Earth's own axes turned as Earth stands now.
VECTOR3 Turned(const VECTOR3& v) {
    MATRIX3 R;
    oapiGetRotationMatrix(oapiGetGbodyByName(const_cast<char*>("Earth")), &R);
    return mul(R, v);
}
VECTOR3 East(double lng) {
    return Turned(_V(-std::sin(lng), 0, std::cos(lng)));
}
VECTOR3 Up(double lng, double lat) {
    return Turned(_V(std::cos(lat) * std::cos(lng), std::sin(lat), std::cos(lat) * std::sin(lng)));
}
VECTOR3 North(double lng, double lat) {
    return Turned(
        _V(-std::sin(lat) * std::cos(lng), std::cos(lat), -std::sin(lat) * std::sin(lng)));
}

void ExpectNear(const VECTOR3& a, const VECTOR3& b, double tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class Frames : public HostWorld {};

// The ground pose of (1.0, 0.5, 2.0) given explicitly, and the level stand the host makes itself,
// both make a vessel upright with its nose on heading 2.0.
TEST_F(Frames, GroundPoseStandsUprightFacingItsHeading) {
    const double lng = 1.0, lat = 0.5, hdg = 2.0;
    VESSELSTATUS2 pose = Landed(lng, lat, hdg);
    pose.arot = _V(-0.505930, 0.717298, 0.680531);
    pose.vrot.x = 0.65;
    OBJHANDLE posed = Create("Posed", "Plain", pose);
    OBJHANDLE level = Create("Level", "Probe", Landed(lng, lat, hdg));
    ASSERT_NE(posed, nullptr);
    ASSERT_NE(level, nullptr);

    VECTOR3 right = East(lng) * std::cos(hdg) - North(lng, lat) * std::sin(hdg);
    VECTOR3 forward = North(lng, lat) * std::cos(hdg) + East(lng) * std::sin(hdg);
    struct Case {
        OBJHANDLE vessel;
        double elevation;
    };
    // The probe stands on its points pressed by its weight, level.
    for (const Case& c : {Case{posed, 0.65}, Case{level, 0.980360}}) {
        VESSEL* v = V(c.vessel);
        MATRIX3 R;
        v->GetRotationMatrix(R);
        ExpectNear(_V(R.m11, R.m21, R.m31), right, 1e-5, v->GetName());
        ExpectNear(_V(R.m12, R.m22, R.m32), Up(lng, lat), 1e-5, v->GetName());
        ExpectNear(_V(R.m13, R.m23, R.m33), forward, 1e-5, v->GetName());

        VESSELSTATUS2 s{};
        s.version = 2;
        v->GetStatusEx(&s);
        EXPECT_EQ(s.status, 1);
        EXPECT_NEAR(s.surf_lng, lng, 1e-9);
        EXPECT_NEAR(s.surf_lat, lat, 1e-9);
        EXPECT_NEAR(s.surf_hdg, hdg, 1e-5);
        EXPECT_NEAR(s.vrot.x, c.elevation, 1e-6);
        EXPECT_NEAR(v->GetAltitude(), c.elevation, 1e-6);
        EXPECT_TRUE(v->GroundContact());
        EXPECT_EQ(v->GetFlightStatus() & 1, 1u);
    }
    // The angles the host reports stand for the pose they came from.
    VESSELSTATUS2 s{};
    s.version = 2;
    V(level)->GetStatusEx(&s);
    ExpectNear(s.arot, _V(-0.505930, 0.717298, 0.680531), 1e-5, "arot");
}

TEST_F(Frames, HorizonAndRelativePositionsAgreeWithANeighbour) {
    const double lng = 1.0, lat = 0.5, hdg = 2.0, east = 30.0, north = 40.0;
    const double r = kEarthRadius + 2.0;  // Plain stands at its size, 2 m
    OBJHANDLE a = Create("A", "Plain", Landed(lng, lat, hdg));
    OBJHANDLE b =
        Create("B", "Plain", Landed(lng + east / (r * std::cos(lat)), lat + north / r, 0.5));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    VESSEL* va = V(a);
    VESSEL* vb = V(b);

    VECTOR3 bGlobal, local, horizon, rel;
    vb->GetGlobalPos(bGlobal);
    va->Global2Local(bGlobal, local);
    va->HorizonRot(local, horizon);
    // Over 50 m the surface drops 0.2 mm below the horizon plane.
    ExpectNear(horizon, _V(east, 0, north), 1e-3, "B in A's horizon");
    ExpectNear(local,
               _V(east * std::cos(hdg) - north * std::sin(hdg), 0,
                  north * std::cos(hdg) + east * std::sin(hdg)),
               1e-3, "B in A's frame");

    vb->GetRelativePos(a, rel);
    VECTOR3 aGlobal;
    va->GetGlobalPos(aGlobal);
    ExpectNear(rel, bGlobal - aGlobal, 1e-9, "relative position");
    VECTOR3 back;
    va->HorizonInvRot(horizon, back);
    ExpectNear(back, local, 1e-9, "horizon and back");
    va->Local2Global(local, back);
    ExpectNear(back, bGlobal, 1e-6, "local and back");
}

// A landed state is an explicit pose (orientation from arot, centre at vrot.x) while arot.x is at
// most 4; above that the vessel stands level on its touchdown points with heading surf_hdg.
TEST_F(Frames, LandedStateIsAnExplicitPoseUpToArotX4) {
    const struct {
        double arotX;
        bool explicitPose;
    } cases[] = {{0.0, true},  // a zero-filled record
                 {-1.5, true},
                 {4.0, true},
                 {std::nextafter(4.0, 5.0), false},
                 {host::kStandLevelArot, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arotX);
        VESSELSTATUS2 s = Landed(0.5, 0.25, 1.0);
        s.arot = _V(c.arotX, 0.2, 0.3);
        s.vrot.x = 0.75;
        std::string name = "V" + std::to_string(n++);
        OBJHANDLE h = Create(name.c_str(), "Plain", s);
        ASSERT_NE(h, nullptr);
        host::VesselInfo info = Info(h);
        EXPECT_TRUE(info.landed);
        MATRIX3 R;
        V(h)->GetRotationMatrix(R);
        if (c.explicitPose) {
            EXPECT_NEAR(info.altitude, 0.75, 1e-6);
            VESSELSTATUS2 got{};
            got.version = 2;
            V(h)->GetStatusEx(&got);
            VECTOR3 a = got.arot;
            // The same orientation as the angles stand for (angles may wrap).
            EXPECT_NEAR(std::cos(a.x), std::cos(c.arotX), 1e-9);
            EXPECT_NEAR(a.y, 0.2, 1e-9);
            EXPECT_NEAR(a.z, 0.3, 1e-9);
        } else {
            EXPECT_NEAR(info.altitude, 1.999673, 1e-6);  // on the default points, pressed
            EXPECT_NEAR(info.heading, 1.0, 1e-9);
            ExpectNear(_V(R.m12, R.m22, R.m32), Up(0.5, 0.25), 1e-9, "upright");
        }
    }
}

TEST_F(Frames, FreeFlightStateRoundTripsAndOtherVersionsAreIgnored) {
    VESSELSTATUS2 s = Flying(_V(7e6, 1e5, -2e5), _V(10, 7500, 3));
    s.arot = _V(0.1, -0.2, 0.3);
    OBJHANDLE h = Create("Flyer", "Plain", s);
    ASSERT_NE(h, nullptr);
    VESSELSTATUS2 got{};
    got.version = 2;
    V(h)->GetStatusEx(&got);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.rbody, s.rbody);
    ExpectNear(got.rpos, s.rpos, 1e-6, "rpos");
    ExpectNear(got.rvel, s.rvel, 1e-9, "rvel");
    ExpectNear(got.arot, s.arot, 1e-12, "arot");
    EXPECT_FALSE(V(h)->GroundContact());

    VESSELSTATUS2 other = Flying(_V(8e6, 0, 0), _V(0, 0, 0));
    other.version = 1;
    V(h)->DefSetStateEx(&other);
    VECTOR3 pos;
    V(h)->GetGlobalPos(pos);
    ExpectNear(pos, s.rpos, 1e-6, "unchanged by a version 1 record");
}

// A finite place near the limits of a double has a finite altitude and latitude (the square of
// a coordinate beyond 1e154 overflows: they were infinite and 0).
TEST_F(Frames, APlaceNearTheLimitsOfADoubleHasAFiniteAltitude) {
    OBJHANDLE far = Create("Far", "Plain", Flying(_V(1e308, 1e308, 0), _V(0, 0, 0)));
    OBJHANDLE near = Create("Near", "Plain", Flying(_V(1e7, 1e7, 0), _V(0, 0, 0)));
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    host::VesselInfo info = Info(far);
    EXPECT_DOUBLE_EQ(info.altitude, std::sqrt(2.0) * 1e308 - kEarthRadius);
    // The same direction from the centre as a place in reach of the plain formula.
    EXPECT_DOUBLE_EQ(info.latitude, Info(near).latitude);
    EXPECT_DOUBLE_EQ(V(far)->GetAltitude(), info.altitude);
}

}  // namespace
