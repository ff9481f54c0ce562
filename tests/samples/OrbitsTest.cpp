// Orbital elements of a vessel about the body it is near, and the frame queries the samples'
// instruments read.
#include <cmath>

#include "tests/samples/SamplesWorld.h"

namespace {

using Orbits = SamplesWorld;

const double kEarthGm = 3.986004418e14;  // of the built-in Earth [m^3/s^2]

TEST_F(Orbits, CircularAndEllipticOrbitsGiveTheirElements) {
    struct Case {
        const char* name;
        double speedFactor;  // of the circular speed
        bool polar;          // moving north instead of east
        double e, i;         // expected eccentricity and inclination [rad]
    };
    const Case cases[] = {
        {"circular", 1.0, false, 0.0, 0.0},
        {"polar", 1.0, true, 0.0, PI05},
        {"elliptic", 1.1, false, 0.21, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Reset();
        const double r = kEarthRadius + 400e3;
        const double v = c.speedFactor * std::sqrt(kEarthGm / r);
        VESSELSTATUS2 s{};
        s.version = 2;
        s.rbody = oapiGetGbodyByName(const_cast<char*>("Earth"));
        s.rpos = _V(r, 0, 0);
        s.rvel = c.polar ? _V(0, v, 0) : _V(0, 0, v);
        OBJHANDLE h = oapiCreateVesselEx("Orbiter", "NavRadio", &s);
        ASSERT_NE(h, nullptr);
        VESSEL* vessel = oapiGetVesselInterface(h);
        ELEMENTS el;
        ORBITPARAM prm;
        ASSERT_TRUE(vessel->GetElements(nullptr, el, &prm));
        EXPECT_NEAR(el.e, c.e, 0.005);
        EXPECT_NEAR(el.i, c.i, 1e-9);
        // At the periapsis, where the vessel starts.
        EXPECT_NEAR(prm.PeD, r, 1.0);
        EXPECT_NEAR(el.a, r / (2.0 - c.speedFactor * c.speedFactor), 1.0);
        EXPECT_NEAR(prm.T, PI2 * std::sqrt(el.a * el.a * el.a / kEarthGm), 1e-3);
        double pe = 0, ap = 0;
        EXPECT_EQ(vessel->GetPeDist(pe), s.rbody);
        EXPECT_EQ(vessel->GetApDist(ap), s.rbody);
        EXPECT_NEAR(pe, prm.PeD, 1e-6);
        EXPECT_NEAR(ap, 2 * el.a - r, 1.0);
        double mjd = 0;
        EXPECT_EQ(vessel->GetElements(el, mjd), s.rbody);
        EXPECT_EQ(mjd, oapiGetSimMJD());
        EXPECT_EQ(vessel->GetGravityRef(), s.rbody);
        EXPECT_EQ(vessel->GetAtmRef(), nullptr);
    }
}

TEST_F(Orbits, ObjectQueriesAnswerForVesselsAndBodies) {
    OBJHANDLE a = Make("A", "NavRadio");
    OBJHANDLE b = Make("B", "NavRadio", _V(30, 40, 0));
    OBJHANDLE earth = oapiGetGbodyByName(const_cast<char*>("Earth"));
    VECTOR3 rel;
    oapiGetRelativePos(b, a, &rel);
    EXPECT_NEAR(length(rel), 50.0, 1e-6);
    EXPECT_EQ(oapiGetObjectType(a), OBJTP_VESSEL);
    EXPECT_EQ(oapiGetObjectType(earth), OBJTP_PLANET);
    EXPECT_EQ(oapiGetObjectType(nullptr), OBJTP_INVALID);
    EXPECT_EQ(oapiGetEmptyMass(a), 1000.0);
    double heading = -1;
    EXPECT_EQ(oapiGetHeading(a, &heading), TRUE);
    EXPECT_GE(heading, 0.0);
    EXPECT_EQ(oapiGetHeading(earth, &heading), FALSE);
    double lng = 1, lat = 1, rad = 0;
    // A place given in the turning Earth's own frame reads back there.
    const double r = kEarthRadius + 10e3;
    VECTOR3 pos;
    oapiEquToGlobal(earth, 0.3, 0.7, r, &pos);
    oapiGlobalToEqu(earth, pos, &lng, &lat, &rad);
    EXPECT_NEAR(rad, r, 1e-6);
    EXPECT_NEAR(lng, 0.3, 1e-12);
    EXPECT_NEAR(lat, 0.7, 1e-12);
    VECTOR3 loc;
    oapiGlobalToLocal(earth, &pos, &loc);
    EXPECT_NEAR(loc.y, r * std::sin(0.7), 1e-6);  // +y its north axis
    EXPECT_NEAR(loc.z, r * std::cos(0.7) * std::sin(0.3), 1e-6);
    oapiLocalToEqu(earth, loc, &lng, &lat, &rad);
    EXPECT_NEAR(lat, 0.7, 1e-12);

    // How Earth turns and its air, as the world holds them; the Moon has none.
    EXPECT_DOUBLE_EQ(oapiGetPlanetPeriod(earth), 86164.10132);
    MATRIX3 tilt;
    oapiGetPlanetObliquityMatrix(earth, &tilt);
    EXPECT_NEAR(tilt.m22, std::cos(0.4090928023), 1e-12);
    const ATMCONST* air = oapiGetPlanetAtmConstants(earth);
    ASSERT_NE(air, nullptr);
    EXPECT_DOUBLE_EQ(air->p0, 101325.0);
    EXPECT_DOUBLE_EQ(air->rho0, 1.225);
    EXPECT_EQ(oapiGetPlanetAtmConstants(oapiGetGbodyByName(const_cast<char*>("Moon"))), nullptr);
    // Both fall alike; only B is pushed.
    oapiGetVesselInterface(b)->AddForce(_V(0, 0, 1000), _V(0, 0, 0));  // 1 m/s^2 for 1 s
    host::Step(1.0);
    // Gravity and the air differ a little over the half metre B moved.
    oapiGetRelativeVel(b, a, &rel);
    EXPECT_NEAR(rel.z, 1.0, 1e-3);
    VECTOR3 back;
    oapiGetRelativeVel(a, b, &back);
    EXPECT_EQ(back.z, -rel.z);
}

}  // namespace
