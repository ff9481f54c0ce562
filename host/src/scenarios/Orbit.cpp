#include "host/src/scenarios/Orbit.h"

#include <cmath>

namespace host::detail {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kKeplerIterations = 50;
constexpr double kKeplerTolerance = 1e-14;

// The eccentric anomaly E of the mean anomaly M: E - e sin E = M, by Newton's method.
double EccentricAnomaly(double M, double e) {
    double E = e < 0.8 ? M : PI;
    for (int k = 0; k < kKeplerIterations; ++k) {
        double step = (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
        E -= step;
        if (std::fabs(step) < kKeplerTolerance) {
            break;
        }
    }
    return E;
}

}  // namespace

void OrbitState(const OrbitElements& el, double gm, double mjd, VECTOR3& pos, VECTOR3& vel) {
    const double n = std::sqrt(gm / (el.a * el.a * el.a));  // mean motion [rad/s]
    const double M = std::remainder(el.L - el.omegab + n * (mjd - el.mjd) * kSecondsPerDay, PI2);
    const double E = EccentricAnomaly(M, el.e);
    const double root = std::sqrt(1 - el.e * el.e);
    const double rate = n / (1 - el.e * std::cos(E));  // dE/dt
    // In the orbit's plane, x towards periapsis.
    const double px = el.a * (std::cos(E) - el.e), py = el.a * root * std::sin(E);
    const double vx = -el.a * std::sin(E) * rate, vy = el.a * root * std::cos(E) * rate;
    // Turned by the argument of periapsis, the inclination and the node into a right-handed
    // frame whose third axis is the reference plane's pole.
    const double w = el.omegab - el.theta;
    const double cw = std::cos(w), sw = std::sin(w), ci = std::cos(el.i), si = std::sin(el.i);
    const double cn = std::cos(el.theta), sn = std::sin(el.theta);
    auto turn = [&](double x, double y) {
        const double xr = cw * x - sw * y, yr = sw * x + cw * y;  // in the plane, from the node
        const double X = cn * xr - sn * ci * yr, Y = sn * xr + cn * ci * yr, Z = si * yr;
        return _V(X, Z, Y);  // the simulator's frame: y is the pole
    };
    pos = turn(px, py);
    vel = turn(vx, vy);
}

}  // namespace host::detail
