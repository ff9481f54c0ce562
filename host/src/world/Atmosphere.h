// Host-internal: a body's atmosphere as the simulator models it: the exponential one a body's
// configuration gives (AtmPressure0, AtmDensity0, ...), or Earth's layered model.
#pragma once

namespace host::detail {

// A configuration atmosphere without AtmAltLimit ends this high, as Earth's layered model does.
constexpr double kDefaultAtmosphereLimit = 200e3;  // [m]

struct Atmosphere {
    enum class Kind { None, Exponential, EarthLayers };
    Kind kind = Kind::None;
    double pressure0 = 0;         // at the mean radius [Pa]
    double density0 = 0;          // [kg/m^3]
    double altitudeLimit = 0;     // none above this height over the mean radius [m]
    double gasConstant = 286.91;  // specific gas constant [J/(kg K)]
    double gamma = 1.4;           // ratio of specific heats
    double scale = 0;             // exponential: density0 g0 / pressure0 [1/m]
};

// The air at a height above the mean radius: all zero outside the atmosphere.
struct AirAt {
    double pressure = 0;     // [Pa]
    double density = 0;      // [kg/m^3]
    double temperature = 0;  // [K]
};

// The exponential atmosphere of a body's configuration, at surface gravity g0 [m/s^2]: pressure
// p0 e^(-C h) with C = rho0 g0 / p0, density in proportion, 288.16 K throughout.
Atmosphere ExponentialAtmosphere(double pressure0, double density0, double g0, double altitudeLimit,
                                 double gasConstant, double gamma);

// Earth's layered model of 2006 (standard-atmosphere layers up to 200 km), for a body of mean
// radius 6371010 m.
Atmosphere EarthLayeredAtmosphere();

// The air of atmosphere A at ALTITUDE above the mean radius.
AirAt AirAtAltitude(const Atmosphere& a, double altitude);

// The speed of sound [m/s] at TEMPERATURE: sqrt(gamma R T).
double SpeedOfSound(const Atmosphere& a, double temperature);

}  // namespace host::detail
