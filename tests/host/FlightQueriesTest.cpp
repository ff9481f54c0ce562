// A vessel's attitude against its local horizon, its altitude by mode and its ground speed.
#include <cmath>

#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"
#include "host/src/world/World.h"
#include "tests/host/HostWorld.h"

using namespace host::detail;

namespace {

class FlightQueries : public HostWorld {
protected:
    // A vessel 1 km over lng 0, lat 0 of Earth, and the horizon's axes there (east, up, north)
    // as Earth stands now.
    void SetUp() override {
        HostWorld::SetUp();
        const Body& earth = *CentralBody();
        horizon = HorizonAxes(earth, 0, 0);
        flyer = Create("Flyer", "Plain",
                       Flying(SurfacePosition(earth, 0, 0, kEarthRadius + 1000), _V(0, 0, 0)));
        ASSERT_NE(flyer, nullptr);
    }

    // The global direction of (east, up, north) there.
    VECTOR3 Horizon(double east, double up, double north) const {
        return mul(horizon, _V(east, up, north));
    }

    MATRIX3 horizon{};
    OBJHANDLE flyer = nullptr;
};

// Each row gives the vessel's right, up and forward axes in the horizon: (east, up, north).
TEST_F(FlightQueries, PitchBankAndYawAgainstTheHorizon) {
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2, s20 = std::sin(20 * RAD),
                 c20 = std::cos(20 * RAD);
    struct Case {
        const char* label;
        VECTOR3 right, up, forward;
        double pitch, bank, yaw;  // degrees
    };
    const Case cases[] = {
        {"level, north", _V(1, 0, 0), _V(0, 1, 0), _V(0, 0, 1), 0, 0, 0},
        {"nose 30 up", _V(1, 0, 0), _V(0, c30, -s30), _V(0, s30, c30), 30, 0, 0},
        {"right wing 20 down", _V(c20, -s20, 0), _V(s20, c20, 0), _V(0, 0, 1), 0, 20, 0},
        {"level, east", _V(0, 0, -1), _V(0, 1, 0), _V(1, 0, 0), 0, 0, 90},
        {"level, west", _V(0, 0, 1), _V(0, 1, 0), _V(-1, 0, 0), 0, 0, -90},
    };
    VESSEL* v = V(flyer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const VECTOR3 r = Horizon(c.right.x, c.right.y, c.right.z);
        const VECTOR3 u = Horizon(c.up.x, c.up.y, c.up.z);
        const VECTOR3 f = Horizon(c.forward.x, c.forward.y, c.forward.z);
        v->SetRotationMatrix(_M(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z));
        EXPECT_NEAR(v->GetPitch(), c.pitch * RAD, 1e-12);
        EXPECT_NEAR(v->GetBank(), c.bank * RAD, 1e-12);
        EXPECT_NEAR(v->GetYaw(), c.yaw * RAD, 1e-12);
    }
    int level = -1;
    EXPECT_NEAR(v->GetAltitude(ALTMODE_GROUND, &level), 1000, 1e-6);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(v->GetAltitude(ALTMODE_MEANRAD), v->GetAltitude());
}

// The ground speed is the velocity against the turning surface, given in each frame's axes: 12
// m/s east, 3 up and 4 north, the vessel's nose east and its right wing south.
TEST_F(FlightQueries, GroundspeedInEachFrame) {
    const Body& earth = *CentralBody();
    VESSEL* v = V(flyer);
    VECTOR3 pos;
    v->GetGlobalPos(pos);
    const VECTOR3 ground = Horizon(12, 3, 4);
    VESSELSTATUS2 s = Flying(pos - earth.pos, SurfaceVelocity(earth, pos - earth.pos) + ground);
    v->DefSetStateEx(&s);
    const VECTOR3 r = Horizon(0, 0, -1), u = Horizon(0, 1, 0), f = Horizon(1, 0, 0);
    v->SetRotationMatrix(_M(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z));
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
