/*
 * Picks the Runge-Kutta method and the number of substeps for a time step, and supplies the
 * coefficients that method needs. ChooseLevel returns a Method, which TableauOf turns into the
 * full table and StageSumsOf into a shorter list without the zero weights. The remaining functions
 * condition the rotational state: they limit the spin, restore a drifted rotation matrix and
 * prepare the inverse moments of inertia. The tables are constant, and the shortened lists are
 * built once and then shared.
 */
#include "host/src/world/Integrator.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace host::detail {

namespace {

// A level serves steps below both of its limits; its targets then set how finely the step is cut.
// Time and turning angle are judged separately and the stricter one counts. The last row's
// infinite limits leave nothing beyond it.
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
// Index of the last row of kLevels; it has to follow when a row is added or removed.
constexpr int kTopLevel = 3;
constexpr int kMaxSubsteps = 10;

// In every table C holds each stage's time as a fraction of the step, A the weights of earlier
// stages' slopes, and B the weights of the final sum. A is stored row by row without its diagonal,
// and the first stage has no row. Here B takes the midpoint slope alone.
const double kRk2C[] = {0, 0.5};
const double kRk2A[] = {0.5};
const double kRk2B[] = {0, 1};

const double kRk4C[] = {0, 0.5, 0.5, 1};
// Read as rows: 0.5 for the second stage, then 0, 0.5 for the third, then 0, 0, 1 for the fourth.
// The zeros must be written out because position alone tells which stage a weight belongs to.
const double kRk4A[] = {0.5, 0, 0.5, 0, 0, 1};
const double kRk4B[] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};

// Verner's eight-stage method of order 6 (the sixth-order weights of his 5(6) pair).
const double kRk6C[] = {0, 1.0 / 6, 4.0 / 15, 2.0 / 3, 5.0 / 6, 1, 1.0 / 15, 1};
const double kRk6A[] = {1.0 / 6,                                                        //
                        4.0 / 75,        16.0 / 75,                                     //
                        5.0 / 6,         -8.0 / 3,    5.0 / 2,                          //
                        -165.0 / 64,     55.0 / 6,    -425.0 / 64,      85.0 / 96,      //
                        12.0 / 5,        -8,          4015.0 / 612,     -11.0 / 36,     //
                        88.0 / 255,                                                     //
                        -8263.0 / 15000, 124.0 / 75,  -643.0 / 680,     -81.0 / 250,    //
                        2484.0 / 10625,  0,                                             //
                        3501.0 / 1720,   -300.0 / 43, 297275.0 / 52632, -319.0 / 2322,  //
                        24068.0 / 84065, 0,           3850.0 / 26703};
const double kRk6B[] = {3.0 / 40,     0, 875.0 / 2244,  23.0 / 72,
                        264.0 / 1955, 0, 125.0 / 11592, 43.0 / 616};

// Fehlberg's thirteen-stage method of order 8 (the eighth-order weights of his 7(8) pair).
const double kRk8C[] = {0,       2.0 / 27, 1.0 / 9, 1.0 / 6, 5.0 / 12, 0.5, 5.0 / 6,
                        1.0 / 6, 2.0 / 3,  1.0 / 3, 1,       0,        1};
const double kRk8A[] = {2.0 / 27,  //
                        1.0 / 36,
                        1.0 / 12,  //
                        1.0 / 24,
                        0,
                        1.0 / 8,  //
                        5.0 / 12,
                        0,
                        -25.0 / 16,
                        25.0 / 16,  //
                        1.0 / 20,
                        0,
                        0,
                        1.0 / 4,
                        1.0 / 5,  //
                        -25.0 / 108,
                        0,
                        0,
                        125.0 / 108,
                        -65.0 / 27,  //
                        125.0 / 54,  //
                        31.0 / 300,
                        0,
                        0,
                        0,
                        61.0 / 225,  //
                        -2.0 / 9,
                        13.0 / 900,  //
                        2,
                        0,
                        0,
                        -53.0 / 6,
                        704.0 / 45,  //
                        -107.0 / 9,
                        67.0 / 90,
                        3,  //
                        -91.0 / 108,
                        0,
                        0,
                        23.0 / 108,
                        -976.0 / 135,  //
                        311.0 / 54,
                        -19.0 / 60,
                        17.0 / 6,
                        -1.0 / 12,  //
                        2383.0 / 4100,
                        0,
                        0,
                        -341.0 / 164,
                        4496.0 / 1025,  //
                        -301.0 / 82,
                        2133.0 / 4100,
                        45.0 / 82,
                        45.0 / 164,
                        18.0 / 41,  //
                        3.0 / 205,
                        0,
                        0,
                        0,
                        0,  //
                        -6.0 / 41,
                        -3.0 / 205,
                        -3.0 / 41,
                        3.0 / 41,
                        6.0 / 41,
                        0,  //
                        -1777.0 / 4100,
                        0,
                        0,
                        -341.0 / 164,
                        4496.0 / 1025,  //
                        -289.0 / 82,
                        2193.0 / 4100,
                        51.0 / 82,
                        33.0 / 164,
                        12.0 / 41,
                        0,
                        1};
const double kRk8B[] = {0,        0,         0,         0, 0,          34.0 / 105, 9.0 / 35,
                        9.0 / 35, 9.0 / 280, 9.0 / 280, 0, 41.0 / 840, 41.0 / 840};

const Tableau kRk2{2, kRk2C, kRk2A, kRk2B};
const Tableau kRk4{4, kRk4C, kRk4A, kRk4B};
const Tableau kRk6{8, kRk6C, kRk6A, kRk6B};
const Tableau kRk8{13, kRk8C, kRk8A, kRk8B};

// N stages need N(N - 1) / 2 weights, 28 and 78 here. A dropped or doubled entry would shift every
// later row without any other sign, so the count is checked when compiling.
static_assert(std::size(kRk6A) == 8 * 7 / 2 && std::size(kRk8A) == 13 * 12 / 2);

// The weights of T that are not zero, in the order a step adds them.
StageSums SumsOf(const Tableau& t) {
    // Zeroing matters: the results count is used as the running index below and has to start at 0.
    StageSums s{};
    s.stages = t.stages;
    int n = 0;
    const double* a = t.a;
    for (int i = 0; i < t.stages; ++i) {
        s.c[i] = t.c[i];
        s.rowStart[i] = n;
        // The pointer moves on for zero weights too, so it stays in step with the packed triangle.
        // For RK4 the kept weights are 0.5, 0.5 and 1 from stages 0, 1 and 2, and rowStart becomes
        // 0, 0, 1, 2, 3.
        for (int j = 0; j < i; ++j, ++a) {
            if (*a != 0) {
                s.from[n] = j;
                s.weight[n] = *a;
                ++n;
            }
        }
    }
    // One entry past the last stage, so that each row, the last included, ends where the next
    // begins.
    s.rowStart[t.stages] = n;
    for (int i = 0; i < t.stages; ++i) {
        if (t.b[i] != 0) {
            s.resultFrom[s.results] = i;
            s.resultWeight[s.results] = t.b[i];
            ++s.results;
        }
    }
    return s;
}

}  // namespace

// Contact takes the top method at the full substep count whatever the step. Otherwise, a step of
// 0.25 s without spin stays at RK2 and needs ceil(0.25 / 0.1) = 3 substeps. At 1 s and 0.1 rad/s,
// time asks for RK4, but the turn of 5.73 degrees passes its limit of 4, so RK6 is taken with
// ceil(5.73 / 5) = 2.
Level ChooseLevel(double dt, double w, bool contact) {
    if (contact) {
        return {kLevels[kTopLevel].method, kMaxSubsteps};
    }
    int level = 0;
    // A step exactly at a limit already belongs to the next level: 0.5 s goes to RK4.
    while (level < kTopLevel && !(dt < kLevels[level].timeLimit)) {
        ++level;
    }
    const double turn = w * dt * DEG;  // degrees in the step
    // Goes on from the level the time chose, so the turn can raise it but never lower it.
    while (level < kTopLevel && turn >= kLevels[level].angleLimit) {
        ++level;
    }
    const LevelLimits& l = kLevels[level];
    const double need = std::ceil(std::max(dt / l.timeTarget, turn / l.angleTarget));
    // The cap is tested while the value is still a double, because a huge count would not fit an
    // int. A step of zero length still gets one substep.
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

const Tableau& TableauOf(Method m) {
    switch (m) {
        case Method::RK2:
            return kRk2;
        case Method::RK4:
            return kRk4;
        case Method::RK6:
            return kRk6;
        case Method::RK8:
            return kRk8;
    }
    return kRk2;
}

// Built on the first call and kept for the program's life, so the reference stays valid. The array
// is indexed by the enumerator's value, so its order must match that of Method.
const StageSums& StageSumsOf(Method m) {
    static const StageSums sums[] = {SumsOf(kRk2), SumsOf(kRk4), SumsOf(kRk6), SumsOf(kRk8)};
    return sums[static_cast<int>(m)];
}

// Scales the whole vector instead of cutting each component, so the axis of rotation is kept while
// the rate drops to the limit.
VECTOR3 ClampedSpin(const VECTOR3& w) {
    const double squared = dotp(w, w);
    if (!(squared > kMaxAngularVelocity * kMaxAngularVelocity)) {
        return w;  // within the limit, or NaN
    }
    VECTOR3 direction = w;
    const double largest = std::max({std::fabs(w.x), std::fabs(w.y), std::fabs(w.z)});
    // Infinite components outweigh any finite one, so they become 1 with their sign and the rest
    // 0: (inf, 5, -inf) turns into (1, 0, -1). Dividing by the largest would give NaN here.
    if (std::isinf(largest)) {
        for (double& e : direction.data) {
            e = std::isinf(e) ? std::copysign(1.0, e) : 0.0;
        }
    } else if (std::isinf(squared)) {
        direction *= 1.0 / largest;  // its square no longer overflows
    } else {
        // The ordinary case, where the square is finite and a single scaling is enough.
        return w * (kMaxAngularVelocity / std::sqrt(squared));
    }
    return direction * (kMaxAngularVelocity / length(direction));
}

// The third column keeps its direction, the second gives up its part along it, and the first is
// rebuilt from both, so accumulated error moves into the last two. The third column must not be
// zero, nor the second parallel to it.
MATRIX3 Orthonormal(const MATRIX3& R) {
    VECTOR3 z = _V(R.m13, R.m23, R.m33);
    VECTOR3 y = _V(R.m12, R.m22, R.m32);
    z *= 1.0 / length(z);
    y -= z * dotp(z, y);
    y *= 1.0 / length(y);
    // The cross product of two perpendicular unit vectors already has length 1, and this order
    // keeps the frame right-handed.
    VECTOR3 x = crossp(y, z);
    return _M(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// An axis whose moment is zero or negative keeps an inverse of 0, so multiplying a finite torque
// by it yields no angular acceleration instead of an infinite one.
Inertia InertiaOf(const VECTOR3& pmi) {
    Inertia I{pmi, _V(0, 0, 0)};
    for (int j = 0; j < 3; ++j) {
        if (pmi.data[j] > 0) {
            I.inverse.data[j] = 1.0 / pmi.data[j];
        }
    }
    return I;
}

}  // namespace host::detail
