// Atmospheres: the configuration's exponential one and Earth's layered model.
#include "host/src/world/Atmosphere.h"

#include <cmath>

namespace host::detail {

namespace {

// The exponential atmosphere is isothermal at this temperature.
constexpr double kExponentialTemperature = 288.16;  // K

// Earth's layered model: heights are geopotential (h R / (R + h)), and its layers' pressures
// follow from k = g0 / R_gas.
constexpr double kEarthRadius = 6371010.0;  // [m]
constexpr double kEarthK = 0.0341643;       // K/m

struct Layer {
    double base;         // geopotential height [m]
    double temperature;  // [K]
    double pressure;     // [Pa]
    double density;      // [kg/m^3]
    double lapse;        // [K/m]; 0 in an isothermal layer
};

// Bases must ascend, as the search in EarthLayersAt depends on it. Each row also continues the one
// below: 288.16 K less 6.5e-3 K/m over 11 km is the 216.66 K of the second row. A changed row
// would leave a jump unless its neighbours follow.
const Layer kEarthLayers[] = {
    {0, 288.16, 101325, 1.225, -6.5e-3},           {11e3, 216.66, 22632.3, 0.36392, 0},
    {25e3, 216.66, 2488.726, 0.0400179, 3e-3},     {47e3, 282.66, 120.4524, 0.00148459, 0},
    {53e3, 282.66, 58.32623, 7.18878e-4, -4.5e-3}, {79e3, 165.66, 1.009601, 2.12319e-5, 0},
    {90e3, 165.66, 0.1044559, 2.19671e-6, 4e-3},   {105e3, 225.66, 7.454273e-3, 1.15082e-7, 0},
};

AirAt EarthLayersAt(double altitude) {
    // At 100 km altitude h is about 98,455 m, which falls in the layer based at 90 km.
    const double h = altitude * kEarthRadius / (kEarthRadius + altitude);
    const Layer* layer = &kEarthLayers[0];
    // The last base not above h wins. Below zero height the first layer stays chosen and is
    // extrapolated downward.
    for (const Layer& l : kEarthLayers) {
        if (h >= l.base) {
            layer = &l;
        }
    }
    const double dh = h - layer->base;
    // Without a lapse the power law below would divide by zero, so these layers decay
    // exponentially.
    if (layer->lapse == 0) {
        const double f = std::exp(-kEarthK * dh / layer->temperature);
        return {layer->pressure * f, layer->density * f, layer->temperature};
    }
    const double t = layer->temperature + layer->lapse * dh;
    // In the lowest layer this is 0.0341643 / 0.0065, about 5.256. Density goes as pressure over
    // temperature, so its exponent is one less, about 4.256.
    const double exponent = -kEarthK / layer->lapse;
    const double ratio = t / layer->temperature;
    return {layer->pressure * std::pow(ratio, exponent),
            layer->density * std::pow(ratio, exponent - 1), t};
}

}  // namespace

Atmosphere ExponentialAtmosphere(double pressure0, double density0, double g0, double altitudeLimit,
                                 double gasConstant, double gamma) {
    Atmosphere a;
    a.kind = Atmosphere::Kind::Exponential;
    a.pressure0 = pressure0;
    a.density0 = density0;
    a.altitudeLimit = altitudeLimit;
    a.gasConstant = gasConstant;
    a.gamma = gamma;
    // The inverse of the scale height, in 1/m; pressure0 must not be zero.
    a.scale = density0 * g0 / pressure0;
    return a;
}

Atmosphere EarthLayeredAtmosphere() {
    Atmosphere a;
    a.kind = Atmosphere::Kind::EarthLayers;
    a.pressure0 = kEarthLayers[0].pressure;
    a.density0 = kEarthLayers[0].density;
    a.altitudeLimit = kDefaultAtmosphereLimit;
    return a;
}

AirAt AirAtAltitude(const Atmosphere& a, double altitude) {
    // Written as a negated comparison so that a NaN altitude also ends here, with no air.
    if (a.kind == Atmosphere::Kind::None || !(altitude <= a.altitudeLimit)) {
        return {};
    }
    if (a.kind == Atmosphere::Kind::EarthLayers) {
        return EarthLayersAt(altitude);
    }
    const double p = a.pressure0 * std::exp(-a.scale * altitude);
    // At constant temperature density keeps a fixed ratio to pressure.
    return {p, p * a.density0 / a.pressure0, kExponentialTemperature};
}

double SpeedOfSound(const Atmosphere& a, double temperature) {
    return temperature > 0 ? std::sqrt(a.gamma * a.gasConstant * temperature) : 0.0;
}

}  // namespace host::detail
