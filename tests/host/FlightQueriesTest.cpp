// A vessel's attitude against its local horizon, its altitude by mode and its ground speed.
#include <cmath>

#include "HostWorld.h"

namespace {

class FlightQueries : public HostWorld {};

// Over lng 0, lat 0 of the still built-in Earth the horizon's east, up and north are the global
// z, x and y: each row gives the vessel's right, up and forward axes there.
TEST_F(FlightQueries, PitchBankAndYawAgainstTheHorizon) {
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2, s20 = std::sin(20 * RAD),
                 c20 = std::cos(20 * RAD);
    struct Case {
        const char* label;
        VECTOR3 right, up, forward;
        double pitch, bank, yaw;  // degrees
    };
    const Case cases[] = {
        {"level, north", _V(0, 0, 1), _V(1, 0, 0), _V(0, 1, 0), 0, 0, 0},
        {"nose 30 up", _V(0, 0, 1), _V(c30, -s30, 0), _V(s30, c30, 0), 30, 0, 0},
        {"right wing 20 down", _V(-s20, 0, c20), _V(c20, 0, s20), _V(0, 1, 0), 0, 20, 0},
        {"level, east", _V(0, -1, 0), _V(1, 0, 0), _V(0, 0, 1), 0, 0, 90},
        {"level, west", _V(0, 1, 0), _V(1, 0, 0), _V(0, 0, -1), 0, 0, -90},
    };
    OBJHANDLE h = Create("Flyer", "Plain", Flying(_V(kEarthRadius + 1000, 0, 0), _V(0, 0, 0)));
    VESSEL* v = V(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        v->SetRotationMatrix(_M(c.right.x, c.up.x, c.forward.x, c.right.y, c.up.y, c.forward.y,
                                c.right.z, c.up.z, c.forward.z));
        EXPECT_NEAR(v->GetPitch(), c.pitch * RAD, 1e-12);
        EXPECT_NEAR(v->GetBank(), c.bank * RAD, 1e-12);
        EXPECT_NEAR(v->GetYaw(), c.yaw * RAD, 1e-12);
    }
    int level = -1;
    EXPECT_NEAR(v->GetAltitude(ALTMODE_GROUND, &level), 1000, 1e-6);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(v->GetAltitude(ALTMODE_MEANRAD), v->GetAltitude());
}

// The ground speed is the velocity against the surface: on the still built-in Earth the velocity
// itself, given in each frame's axes.
TEST_F(FlightQueries, GroundspeedInEachFrame) {
    OBJHANDLE h = Create("Flyer", "Plain", Flying(_V(kEarthRadius + 1000, 0, 0), _V(3, 4, 12)));
    VESSEL* v = V(h);
    // Nose east, up along global x: the vessel's right is global -y.
    v->SetRotationMatrix(_M(0, 1, 0, -1, 0, 0, 0, 0, 1));
    EXPECT_NEAR(v->GetGroundspeed(), 13, 1e-12);
    struct Case {
        REFFRAME frame;
        VECTOR3 v;
    };
    for (const Case& c : {Case{FRAME_GLOBAL, _V(3, 4, 12)}, Case{FRAME_LOCAL, _V(-4, 3, 12)},
                          Case{FRAME_REFLOCAL, _V(3, 4, 12)}, Case{FRAME_HORIZON, _V(12, 3, 4)}}) {
        SCOPED_TRACE(c.frame);
        VECTOR3 ground, air;
        EXPECT_TRUE(v->GetGroundspeedVector(c.frame, ground));
        EXPECT_TRUE(v->GetAirspeedVector(c.frame, air));
        EXPECT_NEAR(length(ground - c.v), 0, 1e-12);
        EXPECT_NEAR(length(air - c.v), 0, 1e-12);
    }
    VECTOR3 none;
    EXPECT_FALSE(v->GetGroundspeedVector(static_cast<REFFRAME>(7), none));
    EXPECT_EQ(length(none), 0.0);
}

}  // namespace
