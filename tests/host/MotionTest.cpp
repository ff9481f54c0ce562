// Free fall, ground contact, the host setting a resting vessel landed after more than 5 s (on
// the pad it rests on), and steps that would not be finite.
#include <algorithm>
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
        V(h)->GetGlobalOrientation(s.arot);  // a landed status holds it in the body's axes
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

    for (int i = 0; i < 50; ++i) {
        host::Step(0.1);
    }
    EXPECT_EQ(v->GetFlightStatus() & 1, 0u) << "landed after resting 5 s, not more";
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

// With steps of 0.01 s the rest is looked at every tenth step: the first look after 5 s comes
// at 5.09 s of rest (the contact step counting as 0), not at 5.01 s.
TEST_F(Motion, LandingIsCheckedAtMostEveryTenthOfASecond) {
    OBJHANDLE h = DropFrom("Faller", "Probe", 0.5);
    int steps = 0;
    while (!V(h)->GroundContact() && steps < 1000) {
        host::Step(0.01);
        ++steps;
    }
    ASSERT_TRUE(V(h)->GroundContact());
    int rested = 0;
    while ((V(h)->GetFlightStatus() & 1) == 0 && rested < 1000) {
        host::Step(0.01);
        ++rested;
    }
    EXPECT_EQ(rested, 509);
}

// The lowest point ends the step 0.5 um above the ground: that is contact; 3 um is not.
TEST_F(Motion, ALowestPointWithinAMicrometreOfTheGroundTouchesItInThatStep) {
    for (double height : {0.5e-6, 3e-6}) {
        SCOPED_TRACE(height);
        host::Reset();
        OBJHANDLE h = DropFrom("Hover", "Probe", height);
        EXPECT_FALSE(V(h)->GroundContact());
        host::Step(1e-4);  // falls 0.1 um
        EXPECT_EQ(V(h)->GroundContact(), height < 1e-6);
    }
}

TEST_F(Motion, AVesselThatComesToRestOnAPadBooksIt) {
    tree.Write("Config/Earth/Base/Field.cfg",
               "Name = Field\nLocation = 22.918311805232928 17.188733853924695\n"  // 0.4, 0.3 rad
               "BEGIN_OBJECTLIST\nLPAD2\n  POS 0 0 0\nEND\nLPAD2\n  POS 0 0 1000\nEND\n"
               "END_OBJECTLIST\n");
    OBJHANDLE onPad = DropFrom("OnPad", "Probe", 2.0);  // above the first pad's centre
    OBJHANDLE beside = Create("Beside", "Probe", Landed(0.4, 0.301, 0));
    VESSELSTATUS2 s{};
    s.version = 2;
    V(beside)->GetStatusEx(&s);
    s.status = 0;
    s.rpos = s.rpos + unit(s.rpos) * 2.0;
    V(beside)->DefSetStateEx(&s);  // 6 km north of the pads
    for (int i = 0; i < 100 && (V(onPad)->GetFlightStatus() & 1) == 0; ++i) {
        host::Step(0.1);
    }
    ASSERT_EQ(V(onPad)->GetFlightStatus() & 1, 1u);
    ASSERT_EQ(V(beside)->GetFlightStatus() & 1, 1u);
    V(onPad)->GetStatusEx(&s);
    ASSERT_NE(s.base, nullptr);
    EXPECT_EQ(s.port, 0);
    V(beside)->GetStatusEx(&s);
    EXPECT_EQ(s.port, -1);
}

// A speed that would carry the vessel to infinity in one step: it stays where it was, stopped,
// and the next step moves it again.
TEST_F(Motion, AStepThatWouldNotBeFiniteLeavesTheVesselWhereItWas) {
    OBJHANDLE h = Create("Fast", "Plain", Flying(_V(7e6, 0, 0), _V(1e308, 0, 0)));
    ASSERT_NE(h, nullptr);
    host::TakeLog();
    VECTOR3 before, after, vel;
    V(h)->GetGlobalPos(before);
    host::Step(10.0);
    V(h)->GetGlobalPos(after);
    EXPECT_EQ(length(after - before), 0.0);
    V(h)->GetGlobalVel(vel);
    EXPECT_EQ(length(vel), 0.0);
    const std::vector<std::string> log = host::TakeLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Host: vessel Fast: the step would leave its state not finite") == 0;
    }));
    host::Step(1.0);
    V(h)->GetGlobalPos(after);
    EXPECT_GT(length(after - before), 1.0);  // it falls
    EXPECT_TRUE(std::isfinite(after.x));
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
