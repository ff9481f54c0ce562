// Free fall, ground contact, and the host setting a resting vessel landed after 5 s.
#include <cmath>

#include "HostWorld.h"

namespace {

class Motion : public HostWorld {
protected:
    // A vessel standing level at (0.4, 0.3) with heading 1.2, then lifted `height` metres.
    OBJHANDLE DropFrom(const char* name, const char* cls, double height) {
        OBJHANDLE h = Create(name, cls, Landed(0.4, 0.3, 1.2));
        VESSELSTATUS2 s{};
        s.version = 2;
        V(h)->GetStatusEx(&s);
        s.status = 0;
        s.rpos = s.rpos + unit(s.rpos) * height;
        s.rvel = _V(0, 0, 0);
        V(h)->DefSetStateEx(&s);
        return h;
    }
};

TEST_F(Motion, FallingVesselTouchesDownThenIsLandedAfterResting5Seconds) {
    OBJHANDLE h = DropFrom("Faller", "Probe", 20.0);
    VESSEL* v = V(h);
    EXPECT_FALSE(v->GroundContact());
    EXPECT_NEAR(v->GetAltitude(), 21.0, 1e-6);

    int steps = 0;
    while (!v->GroundContact() && steps < 100) {
        host::Step(0.1);
        ++steps;
    }
    // About 2 s of fall from 20 m.
    EXPECT_GE(steps, 19);
    EXPECT_LE(steps, 22);
    ASSERT_TRUE(v->GroundContact());
    EXPECT_EQ(v->GetFlightStatus() & 1, 0u);
    EXPECT_NEAR(v->GetAltitude(), 1.0, 1e-6);  // its touchdown points rest on the surface

    for (int i = 0; i < 49; ++i) {
        host::Step(0.1);
    }
    EXPECT_EQ(v->GetFlightStatus() & 1, 0u) << "landed before resting 5 s";
    EXPECT_TRUE(v->GroundContact());
    host::Step(0.1);
    EXPECT_EQ(v->GetFlightStatus() & 1, 1u);
    host::VesselInfo info = Info(h);
    EXPECT_TRUE(info.landed);
    EXPECT_NEAR(info.heading, 1.2, 1e-6);
    EXPECT_NEAR(info.altitude, 1.0, 1e-6);
    EXPECT_NEAR(info.longitude, 0.4, 1e-9);
    EXPECT_NEAR(info.latitude, 0.3, 1e-9);

    VECTOR3 before, after;
    v->GetGlobalPos(before);
    host::Step(1.0);
    v->GetGlobalPos(after);
    EXPECT_EQ(length(after - before), 0.0);  // landed vessels stay put
}

TEST_F(Motion, LandingKeepsThePoseAndHeightTheVesselRestsIn) {
    OBJHANDLE h = DropFrom("Tilted", "Probe", 3.0);
    VESSELSTATUS2 s{};
    s.version = 2;
    V(h)->GetStatusEx(&s);
    s.arot.x += 0.2;  // tipped over: it rests on one point, not level
    V(h)->DefSetStateEx(&s);
    MATRIX3 before;
    V(h)->GetRotationMatrix(before);
    double restingHeight = 0;
    for (int i = 0; i < 100 && (V(h)->GetFlightStatus() & 1) == 0; ++i) {
        restingHeight = V(h)->GetAltitude();
        host::Step(0.1);
    }
    ASSERT_EQ(V(h)->GetFlightStatus() & 1, 1u);
    MATRIX3 after;
    V(h)->GetRotationMatrix(after);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(after.data[k], before.data[k]);
    }
    EXPECT_EQ(V(h)->GetAltitude(), restingHeight);
    EXPECT_GT(std::fabs(restingHeight - 1.0), 0.01);  // not the level stand's 1 m
}

TEST_F(Motion, VesselWithoutTouchdownPointsRestsOnTheDefaultOnes) {
    tree.Write("Config/Vessels/Big.cfg", "Size = 5\n");
    OBJHANDLE h = DropFrom("Ball", "Big", 5.0);
    for (int i = 0; i < 30; ++i) {
        host::Step(0.1);
    }
    EXPECT_TRUE(V(h)->GroundContact());
    // The default points lie 2 m below the centre (less the curve of the surface below them).
    EXPECT_NEAR(V(h)->GetAltitude(), 2.0, 1e-5);
}

TEST_F(Motion, PreStepReachesEveryVesselOnceAFrameAndTimeAdvances) {
    Create("A", "Probe", Landed(0, 0, 0));
    Create("B", "Probe", Landed(0.1, 0, 0));
    host::TakeEvents();
    host::Step(0.25);
    EXPECT_EQ(host::TakeEvents(),
              (std::vector<std::string>{"pre A dt=0.250000", "pre B dt=0.250000"}));
    EXPECT_DOUBLE_EQ(host::SimTime(), 0.25);
    EXPECT_DOUBLE_EQ(oapiGetSimTime(), 0.25);
}

}  // namespace
