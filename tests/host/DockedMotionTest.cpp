// Docked vessels move as the simulator's one rigid body: about their common centre of mass with
// the moments of inertia of the whole, each vessel moving with the turn at its place; docking
// keeps the momentum and angular momentum both brought, undocking parts them at 0.2 m/s shared
// by mass, and any member's angular velocity is the whole structure's. Every number worked by
// hand for two blocks of 1000 kg with I (2, 2, 1) whose centres stand 4 m apart.
#include <cmath>

#include "host/src/world/Frames.h"
#include "tests/host/FlightWorld.h"

namespace {

using host::detail::IsFinite;

class DockedMotion : public FlightWorld {
protected:
    void SetUp() override {
        FlightWorld::SetUp();
        // Docks 2 m ahead and 2 m behind the centre.
        tree.Write("Config/Vessels/Block.cfg",
                   "Size = 1\nMass = 1000\n"
                   "BEGIN_DOCKLIST\n"
                   "0 0 2   0 0 1   0 1 0\n"
                   "0 0 -2  0 0 -1  0 1 0\n"
                   "END_DOCKLIST\n");
    }

    // Block A far up at rest, upright to the global axes, and block B 4 m ahead of it, its aft
    // dock on A's fore dock; B moving at B_VEL, A turning at A_SPIN; B of B_MASS kg.
    void TwoBlocks(const VECTOR3& bVel = {{0, 0, 0}}, const VECTOR3& aSpin = {{0, 0, 0}},
                   double bMass = 1000) {
        a = HighUp("A", "Block");
        b = Create("B", "Block", Flying(_V(kEarthRadius + kHigh, 0, 4), bVel));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        for (OBJHANDLE h : {a, b}) {
            V(h)->SetPMI(_V(2, 2, 1));
        }
        V(b)->SetEmptyMass(bMass);
        V(a)->SetAngularVel(aSpin);
    }

    // VEL in A's frame, less A's velocity when RELATIVE.
    VECTOR3 Local(OBJHANDLE h, bool relative = false) const {
        VECTOR3 vel, base;
        V(h)->GetGlobalVel(vel);
        V(a)->GetGlobalVel(base);
        MATRIX3 R;
        V(a)->GetRotationMatrix(R);
        return tmul(R, relative ? vel - base : vel);
    }

    static void ExpectNear(const VECTOR3& got, const VECTOR3& want, double tolerance,
                           const char* what) {
        EXPECT_LT(length(got - want), tolerance)
            << what << ": " << got.x << " " << got.y << " " << got.z;
    }

    OBJHANDLE a = nullptr, b = nullptr;
};

// A couple of 200 N m about x on the two blocks: the whole's Ix about its centre, 2 m from each,
// is 2 + 2^2 = 6 m^2 per unit mass, so it turns at 200 / (2000 x 6) = 1/60 rad/s^2 (with A's own
// moments about A's centre it would turn three times as fast), about the centre: after 0.1 s at
// w = 1/600 rad/s, A's centre sinks at 2w and B's rises at 2w.
TEST_F(DockedMotion, ATorqueTurnsThePairAboutItsCentreWithTheMomentsOfTheWhole) {
    TwoBlocks();
    ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
    V(a)->AddForce(_V(0, 100, 0), _V(0, 0, 1));
    V(a)->AddForce(_V(0, -100, 0), _V(0, 0, -1));
    host::Step(0.1);
    VECTOR3 alpha, alphaB, spinA, spinB;
    V(a)->GetAngularAcc(alpha);
    V(b)->GetAngularAcc(alphaB);
    V(a)->GetAngularVel(spinA);
    V(b)->GetAngularVel(spinB);
    const double w = 0.1 / 60;
    ExpectNear(alpha, _V(1.0 / 60, 0, 0), 1e-12, "angular acceleration");
    ExpectNear(alphaB, alpha, 1e-15, "B's angular acceleration");
    ExpectNear(spinA, _V(w, 0, 0), 1e-12, "angular velocity");
    ExpectNear(spinB, spinA, 1e-15, "B turns as A");
    // Across the fall, which is along x (and toward the Earth's centre, a little along z).
    EXPECT_NEAR(Local(a).y, -2 * w, 1e-9) << "A about the centre";
    EXPECT_NEAR(Local(b).y, 2 * w, 1e-9) << "B about the centre";
    ExpectNear(Local(b, true), _V(0, 4 * w, 0), 1e-12, "B's velocity holds w x r");
}

// Docking keeps momentum and angular momentum. B passing A's nose at 0.3 m/s along y: the pair
// moves at 0.15 m/s; about its centre each block brings 1000 x 0.15 x 2 = 300 kg m^2/s, 600 in
// all over 2000 x 6: w = 0.05 rad/s about x; A's centre then moves at 0.15 - 2w = 0.05 m/s and
// B's at 0.15 + 2w = 0.25 m/s. A spinning at 0.1 rad/s about its long axis (Iz 1) gives the pair
// (Iz 1) half that turn, its centres still.
TEST_F(DockedMotion, DockingKeepsTheMomentumAndAngularMomentumBothBrought) {
    struct Case {
        const char* what;
        VECTOR3 bVel, aSpin;
        VECTOR3 spin, velA, velB;
    } cases[] = {
        {"B passing A's nose", _V(0, 0.3, 0), _V(0, 0, 0), _V(0.05, 0, 0), _V(0, 0.05, 0),
         _V(0, 0.25, 0)},
        {"A rolling", _V(0, 0, 0), _V(0, 0, 0.1), _V(0, 0, 0.05), _V(0, 0, 0), _V(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Reset();
        TwoBlocks(c.bVel, c.aSpin);
        const VECTOR3 fall = Local(a);  // both fall alike
        ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
        VECTOR3 spinA, spinB;
        V(a)->GetAngularVel(spinA);
        V(b)->GetAngularVel(spinB);
        ExpectNear(spinA, c.spin, 1e-12, "the pair's turn");
        ExpectNear(spinB, c.spin, 1e-12, "B's turn");
        ExpectNear(Local(a) - fall, c.velA, 1e-9, "A");
        ExpectNear(Local(b) - fall, c.velB, 1e-9, "B");
    }
}

// Any member's angular velocity is the whole's: set through B (the follower), the pair turns
// about its centre, which keeps its velocity: at w = 0.05 rad/s about x, A's centre moves at
// -2w = -0.1 m/s along y and B's at +0.1 m/s.
TEST_F(DockedMotion, SettingAnyMembersTurnTurnsTheWholeAboutItsCentre) {
    TwoBlocks();
    ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
    const VECTOR3 fall = Local(a);
    V(b)->SetAngularVel(_V(0.05, 0, 0));
    VECTOR3 spinA;
    V(a)->GetAngularVel(spinA);
    ExpectNear(spinA, _V(0.05, 0, 0), 1e-15, "A turns with B");
    ExpectNear(Local(a) - fall, _V(0, -0.1, 0), 1e-12, "A about the centre");
    ExpectNear(Local(b) - fall, _V(0, 0.1, 0), 1e-12, "B about the centre");
}

// Undocking parts the two at 0.2 m/s along the leader's dock, shared in inverse proportion to
// their masses: B of 3000 kg leaves A's nose at 0.05 m/s, A backs off at 0.15 m/s; the momentum
// stays zero.
TEST_F(DockedMotion, UndockingPartsTheTwoAtTheSimulatorsSpeedSharedByMass) {
    TwoBlocks({{0, 0, 0}}, {{0, 0, 0}}, 3000);
    ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
    const VECTOR3 fall = Local(a);
    ASSERT_TRUE(V(a)->Undock(0));
    ExpectNear(Local(a) - fall, _V(0, 0, -0.15), 1e-12, "A");
    ExpectNear(Local(b) - fall, _V(0, 0, 0.05), 1e-12, "B");
}

// A module may give a vessel any mass, an infinite one or one that is no number. Docked, such a
// vessel leaves the structure without a centre of mass or momentum to share: the pair moves on
// as its leader would alone (falling, here), and docking, flying and undocking keep every state
// finite.
TEST_F(DockedMotion, AMassThatIsNotFiniteLeavesTheStructuresStateFinite) {
    for (double mass : {std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(mass);
        host::Reset();
        TwoBlocks(_V(0, 0.3, 0), _V(0, 0, 0), mass);
        host::TakeLog();
        ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
        EXPECT_TRUE(IsFinite(Local(a))) << "docking";
        const double from = DistanceFromCentre(a);
        for (int i = 0; i < 5; ++i) {
            host::Step(0.1);
        }
        EXPECT_LT(DistanceFromCentre(a), from) << "the pair falls";
        EXPECT_TRUE(IsFinite(Local(a)));
        EXPECT_TRUE(IsFinite(Local(b)));
        EXPECT_TRUE(LogWith("not finite").empty());
        ASSERT_TRUE(V(a)->Undock(0));
        EXPECT_TRUE(IsFinite(Local(a))) << "undocking";
        EXPECT_TRUE(IsFinite(Local(b))) << "undocking";
    }
}

// A vessel deleted in a frame (marked, then gone at the frame's end) is still part of its
// structure through that frame, pushing nothing: its partner moves on (B falling 1 s, where it
// stood still while its leader was marked), and a push of the last frame is not taken again (B
// pushed the pair through their centre, 1000 N on 2000 kg for 1 s: 0.5 m/s, and no more once
// it is marked).
TEST_F(DockedMotion, AVesselDeletedInAFrameLeavesItsStructureMovingAndPushesNothing) {
    TwoBlocks();
    ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
    host::Step(1.0);
    VECTOR3 from, vel;
    V(b)->GetGlobalPos(from);
    V(b)->GetGlobalVel(vel);
    ASSERT_TRUE(oapiDeleteVessel(a, nullptr));
    host::Step(1.0);
    ASSERT_EQ(oapiGetVesselByName(const_cast<char*>("A")), nullptr);
    VECTOR3 to;
    V(b)->GetGlobalPos(to);
    EXPECT_GT(length(to - from), 0.9 * length(vel)) << "B moves on";

    host::Reset();
    TwoBlocks();
    ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
    V(b)->AddForce(_V(0, 1000, 0), _V(0, 0, -2));  // through the pair's centre
    host::Step(1.0);
    EXPECT_NEAR(Local(a).y, 0.5, 1e-5);
    ASSERT_TRUE(oapiDeleteVessel(b, nullptr));
    host::Step(1.0);
    EXPECT_NEAR(Local(a).y, 0.5, 1e-5) << "no push taken again";
}

// A vessel docked behind a landed one stands with it; docked to a vessel in flight, the two
// leave the ground, the one that led them on it too: none of them is landed or in contact then,
// nor once parted in flight again.
TEST_F(DockedMotion, AStructureTakenOffTheGroundKeepsNoneOfItsMembersThere) {
    OBJHANDLE stand = Create("R", "Block", Landed(0.3, 0.2, 0.6));
    OBJHANDLE pod = Create("F", "Block", Landed(0.3001, 0.2, 0.6));
    ASSERT_EQ(V(pod)->Dock(stand, 1, 0, 1), 0);
    ASSERT_EQ(V(pod)->GetFlightStatus() & 1, 1u);
    a = HighUp("A", "Block");
    ASSERT_EQ(V(pod)->Dock(a, 0, 0, 1), 0);  // the pod, and the stand with it, to A's dock
    host::Step(0.1);
    for (OBJHANDLE h : {stand, pod}) {
        EXPECT_EQ(V(h)->GetFlightStatus() & 1, 0u) << V(h)->GetName();
        EXPECT_FALSE(V(h)->GroundContact()) << V(h)->GetName();
    }
    ASSERT_TRUE(V(a)->Undock(0));
    host::Step(0.1);
    EXPECT_FALSE(V(stand)->GroundContact());
}

// A step that would leave the structure's state not finite (two pushes of 1e308 N add up to
// an infinite one) stops it where it was, every member with it: B, docked while passing A at
// 0.3 m/s, stops as A does.
TEST_F(DockedMotion, AStepThatWouldNotBeFiniteStopsEveryMember) {
    TwoBlocks(_V(0, 0.3, 0));
    ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
    host::TakeLog();
    V(a)->AddForce(_V(0, 1e308, 0), _V(0, 0, 0));
    V(a)->AddForce(_V(0, 1e308, 0), _V(0, 0, 0));
    host::Step(0.1);
    EXPECT_EQ(LogWith("not finite").size(), 1u);
    EXPECT_EQ(length(Local(a)), 0.0);
    EXPECT_EQ(length(Local(b)), 0.0);
}

// A docked pair hanging from a turning parent and let go at 1 m/s leaves as one body: B moves
// with A's new velocity and the pair's turn at its place, 4 m ahead of A.
TEST_F(DockedMotion, APairLetGoByItsParentLeavesAsOneBody) {
    TwoBlocks();
    ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
    OBJHANDLE parent = HighUp("P", "Block", _V(0, -10, 0));
    ATTACHMENTHANDLE point =
        V(parent)->CreateAttachment(false, _V(0, 5, 0), _V(0, 1, 0), _V(0, 0, 1), "X");
    ATTACHMENTHANDLE hook =
        V(a)->CreateAttachment(true, _V(0, -5, 0), _V(0, -1, 0), _V(0, 0, 1), "X");
    ASSERT_TRUE(V(parent)->AttachChild(a, point, hook));
    V(parent)->SetAngularVel(_V(0, 0.1, 0));
    host::Step(0.1);
    VECTOR3 before;
    V(a)->GetGlobalVel(before);
    ASSERT_TRUE(V(parent)->DetachChild(point, 1.0));
    VECTOR3 velA, velB, spin;
    V(a)->GetGlobalVel(velA);
    V(b)->GetGlobalVel(velB);
    V(a)->GetAngularVel(spin);
    MATRIX3 R;
    V(a)->GetRotationMatrix(R);
    ASSERT_GT(length(velA - before), 0.9);
    ExpectNear(velB, velA + mul(R, crossp(_V(0, 0, 4), spin)), 1e-12, "B");
}

// Parting leaves each vessel reading the angular acceleration it had, its structure's, until
// its next frame: B, pushed about y alone before it docked, then docked to A and pushed with it
// about x, reads the pair's push once undocked, and so does a pair let go by its parent.
TEST_F(DockedMotion, PartingKeepsTheStructuresAngularAcceleration) {
    TwoBlocks();
    V(b)->AddForce(_V(100, 0, 0), _V(0, 0, 1));
    V(b)->AddForce(_V(-100, 0, 0), _V(0, 0, -1));
    host::Step(0.1);
    V(b)->SetAngularVel(_V(0, 0, 0));
    ASSERT_EQ(V(b)->Dock(a, 1, 0, 0), 0);
    V(a)->AddForce(_V(0, 100, 0), _V(0, 0, 1));
    V(a)->AddForce(_V(0, -100, 0), _V(0, 0, -1));
    host::Step(0.1);
    VECTOR3 docked, parted;
    V(b)->GetAngularAcc(docked);
    ASSERT_GT(length(docked), 1e-3);
    OBJHANDLE parent = HighUp("P", "Block", _V(0, -10, 0));
    ATTACHMENTHANDLE point =
        V(parent)->CreateAttachment(false, _V(0, 5, 0), _V(0, 1, 0), _V(0, 0, 1), "X");
    ATTACHMENTHANDLE hook =
        V(a)->CreateAttachment(true, _V(0, -5, 0), _V(0, -1, 0), _V(0, 0, 1), "X");
    ASSERT_TRUE(V(a)->Undock(0));
    V(b)->GetAngularAcc(parted);
    ExpectNear(parted, docked, 1e-15, "undocked");

    ASSERT_TRUE(V(parent)->AttachChild(a, point, hook));
    V(parent)->AddForce(_V(0, 0, 100), _V(1, 0, 0));
    V(parent)->AddForce(_V(0, 0, -100), _V(-1, 0, 0));
    host::Step(0.1);
    V(a)->GetAngularAcc(docked);
    ASSERT_GT(length(docked), 1e-3);
    ASSERT_TRUE(V(parent)->DetachChild(point, 0.0));
    V(a)->GetAngularAcc(parted);
    ExpectNear(parted, docked, 1e-15, "let go");
}

}  // namespace
