// A vessel's attitude against its local horizon, its altitude by mode and its ground speed.
#include <cmath>

#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"
#include "host/src/world/World.h"
#include "tests/host/HostWorld.h"

using namespace host::detail;

namespace {

// Angles in the tables are in degrees.
constexpr double kCapeLng = -80.6, kCapeLat = 28.5;

class FlightQueries : public HostWorld {
protected:
    // A vessel 1 km over the Cape on the turning Earth, and the horizon's axes there (east, up,
    // north) as Earth stands now: away from the body's own axes, so that every term of the
    // horizon frame counts.
    void SetUp() override {
        HostWorld::SetUp();
        const Body& earth = *CentralBody();
        horizon = HorizonAxes(earth, kCapeLng * RAD, kCapeLat * RAD);
        flyer = Create(
            "Flyer", "Plain",
            Flying(SurfacePosition(earth, kCapeLng * RAD, kCapeLat * RAD, kEarthRadius + 1000) -
                       earth.pos,
                   _V(0, 0, 0)));
        ASSERT_NE(flyer, nullptr);
    }

    // The global direction of (east, up, north) there.
    VECTOR3 Horizon(const VECTOR3& h) const { return mul(horizon, h); }

    // Turns the vessel so that its right, up and forward axes point along RIGHT, UP and FORWARD,
    // each given as (east, up, north).
    void Orient(const VECTOR3& right, const VECTOR3& up, const VECTOR3& forward) const {
        V(flyer)->SetRotationMatrix(FromColumns(Horizon(right), Horizon(up), Horizon(forward)));
    }

    MATRIX3 horizon{};
    OBJHANDLE flyer = nullptr;
};

// The vessel frame is left-handed (x right, y up, z forward), as the horizon's (east, up,
// north) is: a vessel level with its nose north has its axes along the horizon's. The angles
// read:
// - pitch: the nose's angle above the horizon, up positive;
// - bank: the turn about the nose that brings the wings level, positive when the right wing is
//   below the horizon (banked right), -180 to 180;
// - yaw: the heading of the nose's projection on the horizon, from north toward east (east +90,
//   west -90), -180 to 180.
// Each row gives the vessel's right, up and forward axes as (east, up, north); s and c are the
// sine and cosine of the angle named.
TEST_F(FlightQueries, PitchBankAndYawAgainstTheHorizon) {
    const double s20 = std::sin(20 * RAD), c20 = std::cos(20 * RAD), s30 = 0.5,
                 c30 = std::sqrt(3.0) / 2, r2 = std::sqrt(0.5);
    struct Case {
        const char* label;
        VECTOR3 right, up, forward;
        double pitch, bank, yaw;
    };
    const Case cases[] = {
        {"level, nose north", _V(1, 0, 0), _V(0, 1, 0), _V(0, 0, 1), 0, 0, 0},
        // The nose 30 up toward north: forward (0, s30, c30), up leaning back (0, c30, -s30).
        {"nose 30 up", _V(1, 0, 0), _V(0, c30, -s30), _V(0, s30, c30), 30, 0, 0},
        {"nose 30 down", _V(1, 0, 0), _V(0, c30, s30), _V(0, -s30, c30), -30, 0, 0},
        // The right wing 30 below the horizon toward east: right (c30, -s30, 0), and the up axis
        // leans right, (s30, c30, 0).
        {"banked right 30", _V(c30, -s30, 0), _V(s30, c30, 0), _V(0, 0, 1), 0, 30, 0},
        {"banked left 30", _V(c30, s30, 0), _V(-s30, c30, 0), _V(0, 0, 1), 0, -30, 0},
        // Nearly on its back: the right wing 150 round, below the horizon toward west.
        {"banked right 150", _V(-c30, -s30, 0), _V(s30, -c30, 0), _V(0, 0, 1), 0, 150, 0},
        {"level, heading east", _V(0, 0, -1), _V(0, 1, 0), _V(1, 0, 0), 0, 0, 90},
        {"level, heading west", _V(0, 0, 1), _V(0, 1, 0), _V(-1, 0, 0), 0, 0, -90},
        {"level, heading south-east", _V(-r2, 0, -r2), _V(0, 1, 0), _V(r2, 0, -r2), 0, 0, 135},
        // Heading east, nose 20 up, then banked right 30 about the nose. Level and pitched, the
        // right wing points south (0, 0, -1) and the up axis is u0 = (-s20, c20, 0); banking
        // right by 30 turns them into right = (0, 0, -1) c30 - u0 s30 and up = u0 c30 + (0, 0,
        // -1) s30.
        {"heading east, nose 20 up, banked right 30", _V(s20 * s30, -c20 * s30, -c30),
         _V(-s20 * c30, c20 * c30, -s30), _V(c20, s20, 0), 20, 30, 90},
    };
    VESSEL* v = V(flyer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Orient(c.right, c.up, c.forward);
        EXPECT_NEAR(v->GetPitch(), c.pitch * RAD, 1e-9);
        EXPECT_NEAR(v->GetBank(), c.bank * RAD, 1e-9);
        EXPECT_NEAR(v->GetYaw(), c.yaw * RAD, 1e-9);
        // HorizonRot gives the vessel's axes in the same (east, up, north).
        VECTOR3 nose, back;
        v->HorizonRot(_V(0, 0, 1), nose);
        EXPECT_NEAR(length(nose - c.forward), 0, 1e-9);
        v->HorizonInvRot(c.right, back);
        EXPECT_NEAR(length(back - _V(1, 0, 0)), 0, 1e-9);
    }
    int level = -1;
    EXPECT_NEAR(v->GetAltitude(ALTMODE_GROUND, &level), 1000, 1e-6);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(v->GetAltitude(ALTMODE_MEANRAD), v->GetAltitude());
}

// The angles turn as the frames' angular velocity says: from level, nose north, 0.1 rad/s for
// 0.01 s about +x pitches the nose up by 0.001 rad, about +z banks right by 0.001 (the right
// wing goes down), and about +y yaws left, which lowers the heading by 0.001. The air's damping
// at 1 km changes that by less than 1e-6.
TEST_F(FlightQueries, TheAnglesFollowTheAngularVelocity) {
    struct Case {
        const char* label;
        VECTOR3 omega;
        double pitch, bank, yaw;  // [rad]
    };
    const Case cases[] = {
        {"pitch up, +x", _V(0.1, 0, 0), 0.001, 0, 0},
        {"bank right, +z", _V(0, 0, 0.1), 0, 0.001, 0},
        {"yaw left, +y", _V(0, 0.1, 0), 0, 0, -0.001},
    };
    VESSEL* v = V(flyer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Orient(_V(1, 0, 0), _V(0, 1, 0), _V(0, 0, 1));
        v->SetAngularVel(c.omega);
        host::Step(0.01);
        // The horizon moves on with the vessel and the turning Earth by some 1e-6 rad.
        EXPECT_NEAR(v->GetPitch(), c.pitch, 1e-5);
        EXPECT_NEAR(v->GetBank(), c.bank, 1e-5);
        EXPECT_NEAR(v->GetYaw(), c.yaw, 1e-5);
    }
}

// The angle of attack and the slip angle are those the airfoils are handed: alpha = atan2(-vy,
// vz) and beta = atan2(-vx, vz) of the airspeed in the vessel's frame. Alpha is positive when the
// nose is above the flight path (the air meets the vessel from below), beta when the nose points
// to the right of it (the vessel slides toward its left, the air comes from the left). The
// vessel is level, nose north, so its axes are the horizon's; rows give the airspeed [m/s].
TEST_F(FlightQueries, AngleOfAttackAndSlipAgainstTheAir) {
    const double s5 = std::sin(5 * RAD), c5 = std::cos(5 * RAD);
    struct Case {
        const char* label;
        VECTOR3 air;  // in the vessel's frame: (right, up, forward)
        double aoa, slip;
    };
    const Case cases[] = {
        {"straight ahead", _V(0, 0, 100), 0, 0},
        {"sinking: nose 5 above the path", _V(0, -100 * s5, 100 * c5), 5, 0},
        {"climbing: nose 5 below the path", _V(0, 100 * s5, 100 * c5), -5, 0},
        {"sliding left: nose 5 right of the path", _V(-100 * s5, 0, 100 * c5), 0, 5},
        {"sliding right: nose 5 left of the path", _V(100 * s5, 0, 100 * c5), 0, -5},
    };
    const Body& earth = *CentralBody();
    VESSEL* v = V(flyer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        VECTOR3 pos;
        v->GetGlobalPos(pos);
        const VECTOR3 at = pos - earth.pos;
        VESSELSTATUS2 s = Flying(at, SurfaceVelocity(earth, at) + Horizon(c.air));
        v->DefSetStateEx(&s);
        Orient(_V(1, 0, 0), _V(0, 1, 0), _V(0, 0, 1));
        VECTOR3 ship;
        v->GetShipAirspeedVector(ship);
        EXPECT_NEAR(length(ship - c.air), 0, 1e-9);
        EXPECT_NEAR(v->GetAOA(), c.aoa * RAD, 1e-12);
        EXPECT_NEAR(v->GetSlipAngle(), c.slip * RAD, 1e-12);
    }
}

// The ground speed is the velocity against the turning surface, given in each frame's axes: 12
// m/s east, 3 up and 4 north, the vessel's nose east and its right wing south.
TEST_F(FlightQueries, GroundspeedInEachFrame) {
    const Body& earth = *CentralBody();
    VESSEL* v = V(flyer);
    VECTOR3 pos;
    v->GetGlobalPos(pos);
    const VECTOR3 ground = Horizon(_V(12, 3, 4));
    VESSELSTATUS2 s = Flying(pos - earth.pos, SurfaceVelocity(earth, pos - earth.pos) + ground);
    v->DefSetStateEx(&s);
    Orient(_V(0, 0, -1), _V(0, 1, 0), _V(1, 0, 0));
    EXPECT_NEAR(v->GetGroundspeed(), 13, 1e-9);
    struct Case {
        REFFRAME frame;
        VECTOR3 v;
    };
    for (const Case& c : {Case{FRAME_GLOBAL, ground}, Case{FRAME_LOCAL, _V(-4, 3, 12)},
                          Case{FRAME_REFLOCAL, tmul(BodyRotationNow(earth), ground)},
                          Case{FRAME_HORIZON, _V(12, 3, 4)}}) {
        SCOPED_TRACE(c.frame);
        VECTOR3 g, air;
        EXPECT_TRUE(v->GetGroundspeedVector(c.frame, g));
        EXPECT_TRUE(v->GetAirspeedVector(c.frame, air));
        EXPECT_NEAR(length(g - c.v), 0, 1e-9);
        EXPECT_NEAR(length(air - c.v), 0, 1e-9);
    }
    VECTOR3 none;
    EXPECT_FALSE(v->GetGroundspeedVector(static_cast<REFFRAME>(7), none));
    EXPECT_EQ(length(none), 0.0);
}

}  // namespace
