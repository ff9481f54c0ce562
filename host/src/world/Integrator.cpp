#include "host/src/world/Integrator.h"

#include <algorithm>
#include <cmath>

namespace host::detail {

namespace {

struct LevelLimits {
    Method method;
    double timeTarget, angleTarget;  // s, degrees
    double timeLimit, angleLimit;
};

// The simulator's default levels.
const LevelLimits kLevels[] = {
    {Method::RK2, 0.1, 0.2, 0.5, 1.0},
    {Method::RK4, 2.0, 2.0, 10.0, 4.0},
    {Method::RK6, 20.0, 5.0, 100.0, 10.0},
    {Method::RK8, 200.0, 20.0, HUGE_VAL, HUGE_VAL},
};
constexpr int kTopLevel = 3;
constexpr int kMaxSubsteps = 10;

const double kRk2C[] = {0, 0.5};
const double kRk2A[] = {0.5};
const double kRk2B[] = {0, 1};

const double kRk4C[] = {0, 0.5, 0.5, 1};
const double kRk4A[] = {0.5, 0, 0.5, 0, 0, 1};
const double kRk4B[] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};

// Butcher's seven-stage method of order 6.
const double kRk6C[] = {0, 1.0 / 3, 2.0 / 3, 1.0 / 3, 0.5, 0.5, 1};
const double kRk6A[] = {1.0 / 3,                                          //
                        0,         2.0 / 3,                               //
                        1.0 / 12,  1.0 / 3,   -1.0 / 12,                  //
                        -1.0 / 16, 9.0 / 8,   -3.0 / 16, -3.0 / 8,        //
                        0,         9.0 / 8,   -3.0 / 8,  -3.0 / 4,  0.5,  //
                        9.0 / 44,  -9.0 / 11, 63.0 / 44, 18.0 / 11, 0,   -16.0 / 11};
const double kRk6B[] = {11.0 / 120, 0, 27.0 / 40, 27.0 / 40, -4.0 / 15, -4.0 / 15, 11.0 / 120};

const Tableau kRk2{2, kRk2C, kRk2A, kRk2B};
const Tableau kRk4{4, kRk4C, kRk4A, kRk4B};
const Tableau kRk6{7, kRk6C, kRk6A, kRk6B};

}  // namespace

Level ChooseLevel(double dt, double w, bool contact) {
    if (contact) {
        return {kLevels[kTopLevel].method, kMaxSubsteps};
    }
    int level = 0;
    while (level < kTopLevel && !(dt < kLevels[level].timeLimit)) {
        ++level;
    }
    const double turn = w * dt * DEG;  // degrees in the step
    while (level < kTopLevel && turn >= kLevels[level].angleLimit) {
        ++level;
    }
    const LevelLimits& l = kLevels[level];
    const double need = std::ceil(std::max(dt / l.timeTarget, turn / l.angleTarget));
    const int substeps = need >= kMaxSubsteps ? kMaxSubsteps : std::max(1, static_cast<int>(need));
    return {l.method, substeps};
}

const char* MethodName(Method m) {
    switch (m) {
        case Method::RK2:
            return "RK2";
        case Method::RK4:
            return "RK4";
        case Method::RK6:
            return "RK6";
        case Method::RK8:
            return "RK8";
    }
    return "?";
}

// The top level runs the order 6 method too, with the top level's substeps.
const Tableau& TableauOf(Method m) {
    switch (m) {
        case Method::RK2:
            return kRk2;
        case Method::RK4:
            return kRk4;
        case Method::RK6:
        case Method::RK8:
            return kRk6;
    }
    return kRk2;
}

MATRIX3 TurnRate(const MATRIX3& R, const VECTOR3& w) {
    // dR/dt = R W with W v = v x w in the left-handed component formula: for +w.x the forward
    // axis moves toward up.
    const MATRIX3 W = _M(0, w.z, -w.y, -w.z, 0, w.x, w.y, -w.x, 0);
    return mul(R, W);
}

MATRIX3 Orthonormal(const MATRIX3& R) {
    VECTOR3 z = _V(R.m13, R.m23, R.m33);
    VECTOR3 y = _V(R.m12, R.m22, R.m32);
    z *= 1.0 / length(z);
    y -= z * dotp(z, y);
    y *= 1.0 / length(y);
    VECTOR3 x = crossp(y, z);
    return _M(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

namespace {

double AxisAcceleration(double tau, double pmi, double coupling) {
    return pmi > 0 ? (tau - coupling) / pmi : 0.0;
}

}  // namespace

VECTOR3 EulerAcceleration(const VECTOR3& tau, const VECTOR3& I, const VECTOR3& w) {
    return _V(AxisAcceleration(tau.x, I.x, (I.y - I.z) * w.y * w.z),
              AxisAcceleration(tau.y, I.y, (I.z - I.x) * w.z * w.x),
              AxisAcceleration(tau.z, I.z, (I.x - I.y) * w.x * w.y));
}

}  // namespace host::detail
