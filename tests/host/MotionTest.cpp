// Free fall, ground contact on the touchdown points' springs, the host setting a resting vessel
// landed after more than 5 s (on the pad it rests on), and steps that would not be finite.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/host/HostWorld.h"

namespace {

class Motion : public HostWorld {
protected:
    // A vessel standing level at (0.4, 0.3) with heading 1.2, then lifted `height` metres.
    OBJHANDLE DropFrom(const char* name, const char* cls, double height) {
        OBJHANDLE h = Create(name, cls, Landed(0.4, 0.3, 1.2));  // on its points, pressed
        VESSELSTATUS2 s{};
        s.version = 2;
        V(h)->GetStatusEx(&s);
        s.status = 0;
        V(h)->GetGlobalOrientation(s.arot);  // a landed status holds it in the body's axes
        // At rest over the ground: the surface's velocity, which grows with the distance from the
        // axis.
        s.rvel *= 1 + height / length(s.rpos);
        s.rpos = s.rpos + unit(s.rpos) * height;
        V(h)->DefSetStateEx(&s);
        return h;
    }
};

TEST_F(Motion, FallingVesselTouchesDownThenIsLandedAfterResting5Seconds) {
    OBJHANDLE h = DropFrom("Faller", "Plain", 20.0);
    VESSEL* v = V(h);
    EXPECT_FALSE(v->GroundContact());
    const double standing = 2 - 100 * 9.82022 / 3e6;  // its points pressed by its 100 kg
    EXPECT_NEAR(v->GetAltitude(), 20.0 + standing, 1e-3);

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
    EXPECT_LT(v->GetAltitude(), 2.0) << "its touchdown points in the ground";

    for (int i = 0; i < 50; ++i) {
        host::Step(0.1);
    }
    EXPECT_EQ(v->GetFlightStatus() & 1, 0u) << "landed after resting 5 s, not more";
    EXPECT_TRUE(v->GroundContact());
    for (int i = 0; i < 20 && (v->GetFlightStatus() & 1) == 0; ++i) {
        host::Step(0.1);
    }
    EXPECT_EQ(v->GetFlightStatus() & 1, 1u);
    host::VesselInfo info = Info(h);
    EXPECT_TRUE(info.landed);
    // Falling, it kept its attitude in space while Earth turned under it (7.3e-5 rad/s, times the
    // sine of the latitude about the vertical, for about 8 s: 1.7e-4 rad) and the ground moved
    // east beneath it by the difference of the surface's speeds at 20 m and at the ground.
    EXPECT_NEAR(info.heading, 1.2, 3e-4);
    EXPECT_NEAR(info.altitude, standing, 1e-5);
    EXPECT_NEAR(info.longitude, 0.4, 1e-7);
    EXPECT_NEAR(info.latitude, 0.3, 1e-7);

    host::Step(1.0);
    host::VesselInfo after = Info(h);  // landed vessels stay where they stand on their body
    EXPECT_NEAR(after.longitude, info.longitude, 1e-12);
    EXPECT_NEAR(after.latitude, info.latitude, 1e-12);
    EXPECT_NEAR(after.altitude, info.altitude, 1e-6);
    EXPECT_NEAR(after.heading, info.heading, 1e-12);
}

// Landing freezes the vessel as it rests: no level stand, no other height.
TEST_F(Motion, LandingFreezesThePoseAndHeightTheVesselRestsIn) {
    OBJHANDLE h = DropFrom("Tilted", "Probe", 3.0);
    host::VesselInfo resting{};
    MATRIX3 before{};
    for (int i = 0; i < 2000 && (V(h)->GetFlightStatus() & 1) == 0; ++i) {
        resting = Info(h);
        V(h)->GetRotationMatrix(before);
        host::Step(0.05);
    }
    ASSERT_EQ(V(h)->GetFlightStatus() & 1, 1u);
    MATRIX3 after;
    V(h)->GetRotationMatrix(after);
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(after.data[k], before.data[k], 1e-4);  // it moved as little as it rests
    }
    EXPECT_NEAR(V(h)->GetAltitude(), resting.altitude, 1e-4);
}

TEST_F(Motion, VesselWithoutTouchdownPointsRestsOnTheDefaultOnes) {
    tree.Write("Config/Vessels/Big.cfg", "Size = 5\n");
    OBJHANDLE h = DropFrom("Ball", "Big", 5.0);
    for (int i = 0; i < 30; ++i) {
        host::Step(0.1);
    }
    EXPECT_TRUE(V(h)->GroundContact());
    // The default points lie 2 m below the centre, pressed by its 1000 kg 3.3 mm into the ground
    // (less the curve of the surface below them).
    EXPECT_NEAR(V(h)->GetAltitude(), 1.99672, 2e-5);
}

// A touchdown point below the surface after the step touches it: the vessel falls 0.49 mm in
// 0.01 s. (It stood with its points 0.33 mm in the ground before it was lifted.)
TEST_F(Motion, ALowestPointBelowTheGroundAfterTheStepTouchesIt) {
    const double pressed = 100 * 9.82022 / 3e6;
    for (double height : {0.1e-3, 1e-3}) {
        SCOPED_TRACE(height);
        host::Reset();
        OBJHANDLE h = DropFrom("Hover", "Plain", pressed + height);
        EXPECT_FALSE(V(h)->GroundContact());
        host::Step(0.01);
        EXPECT_EQ(V(h)->GroundContact(), height < 0.49e-3);
    }
}

// Within 40 m of a pad's centre a vessel that comes to rest books it; 60 m away, or 6 km, none.
TEST_F(Motion, AVesselThatComesToRestOnAPadBooksIt) {
    tree.Write("Config/Earth/Base/Field.cfg",
               "Name = Field\nLocation = 22.918311805232928 17.188733853924695\n"  // 0.4, 0.3 rad
               "BEGIN_OBJECTLIST\nLPAD2\n  POS 0 0 0\nEND\nLPAD2\n  POS 0 0 1000\nEND\n"
               "END_OBJECTLIST\n");
    // Dropped from 2 m, metres north of the first pad's centre.
    auto dropNorth = [&](const char* name, double north) {
        OBJHANDLE h = Create(name, "Probe", Landed(0.4, 0.3 + north / kEarthRadius, 0));
        VESSELSTATUS2 s{};
        s.version = 2;
        V(h)->GetStatusEx(&s);
        s.status = 0;
        V(h)->GetGlobalOrientation(s.arot);
        s.rvel *= 1 + 2.0 / length(s.rpos);
        s.rpos = s.rpos + unit(s.rpos) * 2.0;
        V(h)->DefSetStateEx(&s);
        return h;
    };
    const struct {
        const char* name;
        double north;  // [m]
        int pad;
    } cases[] = {{"OnPad", 0, 0}, {"Within", 30, 0}, {"Beside", 60, -1}, {"Far", 6000, -1}};
    std::vector<OBJHANDLE> vessels;
    for (const auto& c : cases) {
        vessels.push_back(dropNorth(c.name, c.north));
    }
    // On the turning Earth the probes' springs, which swing them round with the surface, rock
    // them a while before they rest: up to 30 s.
    auto allLanded = [&] {
        return std::all_of(vessels.begin(), vessels.end(),
                           [&](OBJHANDLE h) { return (V(h)->GetFlightStatus() & 1) != 0; });
    };
    for (int i = 0; i < 300 && !allLanded(); ++i) {
        host::Step(0.1);
    }
    for (size_t i = 0; i < vessels.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(V(vessels[i])->GetFlightStatus() & 1, 1u);
        VESSELSTATUS2 s{};
        s.version = 2;
        V(vessels[i])->GetStatusEx(&s);
        EXPECT_EQ(s.port, cases[i].pad);
        EXPECT_EQ(s.base != nullptr, cases[i].pad >= 0);
    }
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

// The step calls the vessels with callbacks of their own in the list's order as it stands: a
// deleted vessel's place taken by the last one, a new vessel at the end; a vessel without a module
// between them changes nothing.
TEST_F(Motion, PreStepFollowsTheListAsVesselsComeAndGo) {
    // The events of one step: the pre-steps of the vessels named, then the others expected.
    auto step = [] {
        host::TakeEvents();
        host::Step(0.1);
        return host::TakeEvents();
    };
    auto pre = [](std::vector<std::string> names, const std::vector<std::string>& after = {}) {
        for (std::string& name : names) {
            name = "pre " + name + " dt=0.100000";
        }
        names.insert(names.end(), after.begin(), after.end());
        return names;
    };
    OBJHANDLE a = Create("A", "Probe", Landed(0, 0, 0));
    Create("P", "Plain", Landed(0.05, 0, 0));
    Create("B", "Probe", Landed(0.1, 0, 0));
    Create("C", "Probe", Landed(0.15, 0, 0));
    EXPECT_EQ(step(), pre({"A", "B", "C"}));
    ASSERT_TRUE(oapiDeleteVessel(a));
    EXPECT_EQ(step(), pre({"B", "C"}, {"exit A"}));  // A, marked, is passed by and ends
    EXPECT_EQ(step(), pre({"C", "B"}));
    Create("D", "Probe", Landed(0.2, 0, 0));
    EXPECT_EQ(step(), pre({"C", "B", "D"}));
}

}  // namespace
