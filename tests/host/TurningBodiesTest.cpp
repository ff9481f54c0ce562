// Bodies that turn as their configuration says: the surface's speed, the axis' tilt, and
// vessels landed on a turning body carried with its surface.
#include <cmath>

#include "tests/host/HostWorld.h"

namespace {

class TurningBodies : public HostWorld {
protected:
    void SetUp() override {
        HostWorld::SetUp();
        OpenTurningSystem();
    }

    static OBJHANDLE Body(const char* name) { return oapiGetGbodyByName(const_cast<char*>(name)); }

    static VESSELSTATUS2 LandedOn(const char* body, double lng, double lat) {
        VESSELSTATUS2 s = Landed(lng, lat, 0.3);
        s.rbody = Body(body);
        return s;
    }
};

// Speed of the surface: 2 pi r cos(lat) / T, worked by hand for each row.
TEST_F(TurningBodies, ALandedVesselMovesWithTheSurface) {
    struct Case {
        const char* body;
        double latDeg;
        double radius;  // of the vessel's centre: the mean radius and its level stand of 1 m
        double speed;   // m/s
    };
    const double cape = 28.58438;
    // The probe stands 1 m up on its points, pressed by its 600 kg: 0.01964 m on Earth, 0.00325 m
    // on the Moon.
    // 2 pi 6371011 / 86164.10132 = 464.5814; times cos(28.58438 deg) = 0.8781134: 407.9552.
    // 2 pi 1738001 / 2360588.15 = 4.62609.
    const double earth = 6371011.0 - 0.0196404, moon = 1738001.0 - 0.0032500;
    for (const Case& c : {Case{"Earth", 0.0, earth, 464.5814}, Case{"Earth", cape, earth, 407.9552},
                          Case{"Moon", 0.0, moon, 4.62609}}) {
        SCOPED_TRACE(c.body + std::to_string(c.latDeg));
        host::Reset();
        ASSERT_TRUE(host::LoadScenario("Turning"));
        OBJHANDLE h = Create("Lander", "Probe", LandedOn(c.body, -80.675 * RAD, c.latDeg * RAD));
        ASSERT_NE(h, nullptr);
        VECTOR3 vel;
        V(h)->GetRelativeVel(Body(c.body), vel);
        EXPECT_NEAR(length(vel), c.speed, 1e-4);
        EXPECT_NEAR(2 * PI * c.radius * std::cos(c.latDeg * RAD) / length(vel),
                    c.body[0] == 'E' ? 86164.10132 : 2360588.15, 1e-3);

        // Carried with the surface: after a minute it stands where it stood on the body, and
        // has moved as far as the surface there.
        VECTOR3 before, after;
        oapiGetGlobalPos(h, &before);
        for (int i = 0; i < 60; ++i) {
            host::Step(1.0);
        }
        oapiGetGlobalPos(h, &after);
        double lng, lat, rad;
        V(h)->GetEquPos(lng, lat, rad);
        EXPECT_NEAR(lng, -80.675 * RAD, 1e-9);
        EXPECT_NEAR(lat, c.latDeg * RAD, 1e-9);
        EXPECT_NEAR(rad, c.radius, 1e-4);
        EXPECT_NEAR(length(after - before), c.speed * 60, c.speed * 60 * 1e-4);
        EXPECT_NEAR(Info(h).heading, 0.3, 1e-9);
        EXPECT_TRUE(V(h)->GroundContact());
    }
}

// The planet-local frame: +y the north axis, tilted by the obliquity toward global +z (the
// ascending node at global +x); the surface moves east.
TEST_F(TurningBodies, TheNorthAxisLeansByTheObliquityAndTheSurfaceMovesEast) {
    const double eps = 0.4090928023;
    VECTOR3 pole;
    oapiEquToGlobal(Body("Earth"), 0, PI05, 1.0, &pole);
    EXPECT_NEAR(pole.x, 0, 1e-12);
    EXPECT_NEAR(pole.y, std::cos(eps), 1e-12);  // 0.917482
    EXPECT_NEAR(pole.z, std::sin(eps), 1e-12);  // 0.397777

    OBJHANDLE h = Create("Lander", "Probe", LandedOn("Earth", 1.0, 0.5));
    VECTOR3 vel, east;
    V(h)->GetGlobalVel(vel);
    V(h)->HorizonInvRot(_V(1, 0, 0), east);
    MATRIX3 R;
    V(h)->GetRotationMatrix(R);
    const VECTOR3 eastGlobal = mul(R, east);
    EXPECT_NEAR(dotp(unit(vel), eastGlobal), 1.0, 1e-12);

    // Global and equatorial positions convert both ways.
    double lng, lat, rad;
    VECTOR3 g;
    oapiEquToGlobal(Body("Earth"), 2.0, -0.7, 7e6, &g);
    oapiGlobalToEqu(Body("Earth"), g, &lng, &lat, &rad);
    EXPECT_NEAR(lng, 2.0, 1e-12);
    EXPECT_NEAR(lat, -0.7, 1e-12);
    EXPECT_NEAR(rad, 7e6, 1e-6);
}

// The air turns with the body: a vessel at rest in the global frame 10 m over the equator meets
// it at 2 pi 6371020 / 86164.10132 = 464.5821 m/s from the east. At 10 km Earth's layered model
// gives 26500 Pa, 0.41351 kg/m^3, 223.26 K, sound at 299.46 m/s.
TEST_F(TurningBodies, TheAirTurnsWithTheBody) {
    struct Case {
        double height, speed, pressure, density, temperature, q;
    };
    // q = 1/2 rho v^2: 0.5 1.223824 464.5821^2 = 132073.0; 0.5 0.413509 465.3106^2 = 44765.2.
    for (const Case& c : {Case{10, 464.5821, 101205, 1.223824, 288.095, 132073.0},
                          Case{10e3, 465.3106, 26500, 0.413509, 223.26, 44765.2}}) {
        SCOPED_TRACE(c.height);
        VECTOR3 at;
        oapiEquToGlobal(Body("Earth"), 0, 0, 6371010 + c.height, &at);
        OBJHANDLE h = Create("Still", "Plain", Flying(at, _V(0, 0, 0)));
        ASSERT_NE(h, nullptr);
        VESSEL* v = V(h);
        EXPECT_NEAR(v->GetAirspeed(), c.speed, 1e-3);
        VECTOR3 horizon;
        v->GetHorizonAirspeedVector(horizon);
        EXPECT_NEAR(horizon.x, -c.speed, 1e-3);  // westward against the air
        EXPECT_NEAR(horizon.y, 0, 1e-9);
        EXPECT_NEAR(horizon.z, 0, 1e-9);
        VECTOR3 ground;
        EXPECT_TRUE(v->GetGroundspeedVector(FRAME_HORIZON, ground));
        EXPECT_NEAR(ground.x, -c.speed, 1e-3);
        EXPECT_NEAR(v->GetGroundspeed(), c.speed, 1e-3);
        VECTOR3 ship;
        v->GetShipAirspeedVector(ship);
        EXPECT_NEAR(length(ship), c.speed, 1e-3);
        EXPECT_NEAR(v->GetAtmPressure(), c.pressure, 1.0);
        EXPECT_NEAR(v->GetAtmDensity(), c.density, 1e-5);
        EXPECT_NEAR(v->GetAtmTemperature(), c.temperature, 0.01);
        EXPECT_NEAR(v->GetDynPressure(), c.q, 0.1);
        EXPECT_NEAR(v->GetMachNumber(), c.speed / std::sqrt(1.4 * 286.91 * c.temperature), 1e-4);
        oapiDeleteVessel(h);
        host::Step(0.01);
    }
    // A landed vessel is at rest in the air.
    OBJHANDLE landed = Create("Lander", "Probe", LandedOn("Earth", -80.675 * RAD, 28.58438 * RAD));
    EXPECT_NEAR(V(landed)->GetAirspeed(), 0, 1e-9);
    EXPECT_NEAR(V(landed)->GetAtmPressure(), 101313, 1.0);
}

// A body without SidRotPeriod never turns: its surface is at rest and its axes are the global
// ones.
TEST_F(TurningBodies, ABodyWithoutAPeriodStandsStill) {
    tree.Write("Config/Moon.cfg", "Size = 1.738e6\nMass = 7.347673176e22\n");
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Turning"));
    OBJHANDLE h = Create("Lander", "Probe", LandedOn("Moon", 0.2, 0.1));
    VECTOR3 vel;
    V(h)->GetGlobalVel(vel);
    EXPECT_EQ(length(vel), 0.0);
    MATRIX3 R;
    oapiGetRotationMatrix(Body("Moon"), &R);
    EXPECT_EQ(R.m11, 1.0);
    EXPECT_EQ(R.m22, 1.0);
    EXPECT_EQ(R.m33, 1.0);
}

}  // namespace
