// Atmospheres: the exponential one of a body's configuration and Earth's layered model, worked
// by hand at 10 km; the configuration items a body's file gives.
#include <cmath>

#include "host/src/world/Atmosphere.h"
#include "host/src/world/Bodies.h"
#include "tests/host/HostWorld.h"

using namespace host::detail;

namespace {

class Atmospheres : public HostWorld {};

TEST_F(Atmospheres, PressureDensityAndSoundSpeedAtTenKilometres) {
    // An Earth-size body: g0 = 3.986004e14 / 6.37101e6^2 = 9.82022; C = 1.225 g0 / 101325
    // = 1.18725e-4 /m; p = 101325 e^-1.18725 = 30910 Pa, rho = 0.37370, a = sqrt(1.4 286.91
    // 288.16) = 340.22 m/s.
    const Atmosphere config = ExponentialAtmosphere(101325, 1.225, 9.82022, 200e3, 286.91, 1.4);
    // Earth's layers: h' = 10000 R / (R + 10000) = 9984.33 m; T = 288.16 - 6.5e-3 h' = 223.26 K;
    // p = 101325 (T / 288.16)^5.25605 = 26500 Pa; rho = 1.225 (T / 288.16)^4.25605 = 0.41351;
    // a = sqrt(1.4 286.91 223.26) = 299.46 m/s.
    const Atmosphere layered = EarthLayeredAtmosphere();
    struct Case {
        const char* label;
        const Atmosphere& a;
        double scale, pressure, density, temperature, sound;
    };
    for (const Case& c : {Case{"config", config, 1.18725e-4, 30910, 0.37370, 288.16, 340.22},
                          Case{"layered", layered, 0, 26500, 0.41351, 223.26, 299.46}}) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(c.a.scale, c.scale, 1e-9);
        const AirAt air = AirAtAltitude(c.a, 10e3);
        EXPECT_NEAR(air.pressure, c.pressure, 1.0);
        EXPECT_NEAR(air.density, c.density, 1e-5);
        EXPECT_NEAR(air.temperature, c.temperature, 0.01);
        EXPECT_NEAR(SpeedOfSound(c.a, air.temperature), c.sound, 0.01);
        // Nothing above the limit of 200 km; the surface values at the mean radius.
        EXPECT_EQ(AirAtAltitude(c.a, 200.1e3).pressure, 0.0);
        EXPECT_EQ(AirAtAltitude(c.a, 200.1e3).temperature, 0.0);
        EXPECT_NEAR(AirAtAltitude(c.a, 0).pressure, 101325, 1e-9);
    }
    // Each layer of the model starts where the one below it ends: its table values follow from
    // the formulas to their printed digits.
    for (double baseKm : {11.0, 25.0, 47.0, 53.0, 79.0, 90.0, 105.0}) {
        const double h = baseKm * 1e3 * 6371010 / (6371010 - baseKm * 1e3);  // geometric
        const AirAt below = AirAtAltitude(layered, h - 1e-3);
        const AirAt above = AirAtAltitude(layered, h + 1e-3);
        EXPECT_NEAR(below.pressure / above.pressure, 1.0, 1e-5) << baseKm;
        EXPECT_NEAR(below.density / above.density, 1.0, 1e-5) << baseKm;
        EXPECT_NEAR(below.temperature, above.temperature, 1e-4) << baseKm;
    }
}

// A body's file gives its air: both surface values needed, the limit, gas constant and ratio
// of specific heats at their defaults (200 km, 286.91, 1.4) when missing; Earth has the layered
// model whatever its file says; a module named for the air is not loaded, with a log line.
TEST_F(Atmospheres, ABodysFileGivesItsAir) {
    tree.Write("Config/Airy.cfg",
               "Planet1 = Earth\nPlanet2 = Mars\nPlanet3 = Thin\nPlanet4 = Dry\n");
    tree.Write("Config/Earth.cfg", "Size = 6.37101e6\nMass = 5.973698968e24\n");
    tree.Write("Config/Mars.cfg",
               "Size = 3.38992e6\nMass = 6.4185e23\nModule_Atm = MarsAtm2006\n"
               "AtmPressure0 = 610\nAtmDensity0 = 0.02\nAtmAltLimit = 100e3\n"
               "AtmGasConstant = 188.92\nAtmGamma = 1.2941\n");
    tree.Write("Config/Thin.cfg",
               "Size = 1e6\nMass = 1e22\nAtmPressure0 = 100\nAtmDensity0 = 0.01\n");
    tree.Write("Config/Dry.cfg", "Size = 1e6\nMass = 1e22\nAtmPressure0 = 100\n");
    tree.Write("Scenarios/Airy.scn", "BEGIN_ENVIRONMENT\n  System Airy\nEND_ENVIRONMENT\n");
    ASSERT_TRUE(host::LoadScenario("Airy"));

    const Atmosphere& earth = FindBodyByName("Earth")->atmosphere;
    EXPECT_EQ(earth.kind, Atmosphere::Kind::EarthLayers);
    const Atmosphere& mars = FindBodyByName("Mars")->atmosphere;
    EXPECT_EQ(mars.kind, Atmosphere::Kind::Exponential);
    EXPECT_EQ(mars.altitudeLimit, 100e3);
    EXPECT_EQ(mars.gasConstant, 188.92);
    EXPECT_EQ(mars.gamma, 1.2941);
    // g0 = 6.67259e-11 6.4185e23 / 3.38992e6^2 = 3.72692; C = 0.02 g0 / 610 = 1.22194e-4 /m.
    EXPECT_NEAR(mars.scale, 1.22194e-4, 1e-9);
    const Atmosphere& thin = FindBodyByName("Thin")->atmosphere;
    EXPECT_EQ(thin.altitudeLimit, 200e3);
    EXPECT_EQ(thin.gasConstant, 286.91);
    EXPECT_EQ(thin.gamma, 1.4);
    EXPECT_EQ(FindBodyByName("Dry")->atmosphere.kind, Atmosphere::Kind::None);
    bool logged = false;
    for (const std::string& line : host::Log()) {
        logged = logged || line.find(
                               "body Mars: atmosphere module MarsAtm2006 is not loaded; "
                               "AtmPressure0 and AtmDensity0 give its air") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace
