// Host-internal: the Runge-Kutta levels the simulator steps a rigid body with, chosen by the
// step's length and its rotation in the step, and one step of them.
#pragma once

#include <cstring>

#include "Orbitersdk.h"

namespace host::detail {

// A rigid body's state: place and velocity (global), orientation (its axes as columns) and
// angular velocity (its own axes, left-handed: +x pitches the nose up).
struct RigidState {
    VECTOR3 pos, vel;
    MATRIX3 rot;
    VECTOR3 omega;
};

// What a stage asks of the forces: the accelerations at a state.
struct RigidRates {
    VECTOR3 acc;    // global [m/s^2]
    VECTOR3 alpha;  // own axes [rad/s^2]
};

enum class Method { RK2, RK4, RK6, RK8 };

struct Level {
    Method method;
    int substeps;
};

// The level of a step of DT seconds turning at |omega| W rad/s: the first whose time limit the
// step stays under, then up while the turn reaches its angle limit; substeps to meet its targets,
// at most 10. In ground contact always the top level with 10 substeps.
Level ChooseLevel(double dt, double w, bool contact);

// The method's name, as the simulator's level table writes it ("RK2" ...).
const char* MethodName(Method m);

// Angular velocities are held to this [rad/s].
const double kMaxAngularVelocity = 100 * PI;

// OMEGA held to kMaxAngularVelocity along its own direction, its length taken without
// overflowing however large it is; an infinite component gives the direction of the infinite
// ones. A rate with a NaN has no direction and is returned as it is.
VECTOR3 ClampedSpin(const VECTOR3& omega);

// Advances S by H seconds with METHOD, the rates given by RATES(state, seconds into the step).
// The orientation is made orthonormal again at the end and |omega| clamped. A body that does not
// turn and has nothing turning it (TURNS false: no angular velocity, every alpha zero) keeps its
// orientation untouched.
template <typename Rates>
void RungeKuttaStep(RigidState& s, double h, Method method, Rates&& rates, bool turns = true);

// The orientation's rate of change when turning at OMEGA about its own axes (left-handed):
// dR/dt = R W with W v = v x w in the left-handed component formula, so that for +w.x the
// forward axis moves toward up. Written out, without the products with W's zero diagonal.
inline MATRIX3 TurnRate(const MATRIX3& R, const VECTOR3& w) {
    return _M(R.m12 * -w.z + R.m13 * w.y, R.m11 * w.z + R.m13 * -w.x, R.m11 * -w.y + R.m12 * w.x,
              R.m22 * -w.z + R.m23 * w.y, R.m21 * w.z + R.m23 * -w.x, R.m21 * -w.y + R.m22 * w.x,
              R.m32 * -w.z + R.m33 * w.y, R.m31 * w.z + R.m33 * -w.x, R.m31 * -w.y + R.m32 * w.x);
}

// R made orthonormal again: the forward axis kept, up made square to it, right their product.
MATRIX3 Orthonormal(const MATRIX3& R);

// Moments of inertia per unit mass [m^2] and their inverses, the inverse 0 about an axis without
// one: such an axis does not turn.
struct Inertia {
    VECTOR3 pmi, inverse;
};
Inertia InertiaOf(const VECTOR3& pmi);

// Euler's equations in the left-handed frame: (tau - (I omega) x omega) / I per axis, with TAU
// the torque over the mass and I the moments of inertia per unit mass.
inline VECTOR3 EulerAcceleration(const VECTOR3& tau, const Inertia& I, const VECTOR3& w) {
    const VECTOR3& p = I.pmi;
    return _V((tau.x - (p.y - p.z) * w.y * w.z) * I.inverse.x,
              (tau.y - (p.z - p.x) * w.z * w.x) * I.inverse.y,
              (tau.z - (p.x - p.y) * w.x * w.y) * I.inverse.z);
}
inline VECTOR3 EulerAcceleration(const VECTOR3& tau, const VECTOR3& pmi, const VECTOR3& omega) {
    return EulerAcceleration(tau, InertiaOf(pmi), omega);
}

// Butcher tableaux of the methods, explicit, stage by stage.
struct Tableau {
    int stages;
    const double* c;  // stage times, in steps
    const double* a;  // row i holds the i weights of the stages before it, rows one after another
    const double* b;  // the result's weights
};
const Tableau& TableauOf(Method m);

// A tableau's weights that are not zero, as a step sums them: for each stage the stages before it
// it adds, and the stages the result adds.
constexpr int kMaxStages = 13;
struct StageSums {
    int stages;
    double c[kMaxStages];
    int rowStart[kMaxStages + 1];  // stage i adds terms rowStart[i] to rowStart[i + 1] - 1
    int from[kMaxStages * (kMaxStages - 1) / 2];
    double weight[kMaxStages * (kMaxStages - 1) / 2];
    int results;
    int resultFrom[kMaxStages];
    double resultWeight[kMaxStages];
};
const StageSums& StageSumsOf(Method m);

namespace rk {

// A state's doubles in a row as RigidState lays them out: place and velocity, then the
// orientation and the angular velocity; a step sums the first kPlace of them for a body that does
// not turn, all of them otherwise.
constexpr int kAll = 18, kPlace = 6;
static_assert(sizeof(RigidState) == kAll * sizeof(double), "RigidState is 18 doubles in a row");

// Two doubles that the processor adds and multiplies in one instruction where it can.
#if defined(__GNUC__)
typedef double Pair __attribute__((vector_size(16)));
#else
struct Pair {
    double low, high;
};
inline Pair operator*(const Pair& p, double w) {
    return {p.low * w, p.high * w};
}
inline Pair& operator+=(Pair& a, const Pair& b) {
    a.low += b.low;
    a.high += b.high;
    return a;
}
#endif

// The first 2 P doubles of X plus the slopes K[FROM[n]] times WEIGHT[n] H for n below COUNT,
// summed in registers through the row (in memory each sum would wait on the last one's store).
template <int P>
inline void AddRow(double* x, const double (*k)[kAll], const int* from, const double* weight,
                   int count, double h) {
    Pair sum[P];
    std::memcpy(sum, x, sizeof sum);
    for (int n = 0; n < count; ++n) {
        Pair slope[P];
        std::memcpy(slope, k[from[n]], sizeof slope);
        const double w = weight[n] * h;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 9
#endif
        for (int e = 0; e < P; ++e) {
            sum[e] += slope[e] * w;
        }
    }
    std::memcpy(x, sum, sizeof sum);
}

// The stages of one step of H seconds with the sums T, over the first N of the state's doubles.
template <int N, typename Rates>
void Stages(RigidState& s, double h, const StageSums& t, Rates& rates) {
    static_assert(N % 2 == 0, "the state's doubles are summed in pairs");
    double start[kAll], k[kMaxStages][kAll];
    std::memcpy(start, &s, sizeof s);
    for (int i = 0; i < t.stages; ++i) {
        double sum[kAll];
        std::memcpy(sum, start, sizeof sum);
        const int row = t.rowStart[i];
        AddRow<N / 2>(sum, k, t.from + row, t.weight + row, t.rowStart[i + 1] - row, h);
        RigidState at;
        std::memcpy(&at, sum, sizeof at);
        const RigidRates r = rates(at, t.c[i] * h);
        double* slope = k[i];
        std::memcpy(slope, at.vel.data, sizeof at.vel);
        std::memcpy(slope + 3, r.acc.data, sizeof r.acc);
        if (N > kPlace) {
            const MATRIX3 turn = TurnRate(at.rot, at.omega);
            std::memcpy(slope + 6, turn.data, sizeof turn);
            std::memcpy(slope + 15, r.alpha.data, sizeof r.alpha);
        }
    }
    AddRow<N / 2>(start, k, t.resultFrom, t.resultWeight, t.results, h);
    std::memcpy(&s, start, sizeof s);
}

}  // namespace rk

template <typename Rates>
void RungeKuttaStep(RigidState& s, double h, Method method, Rates&& rates, bool turns) {
    if (!turns && method == Method::RK2) {
        // The midpoint method written out, for the many vessels that only fall: the tableau's
        // own sums, without the orientation's.
        RigidState mid = s;
        const RigidRates r0 = rates(s, 0.0);
        mid.pos += s.vel * (0.5 * h);
        mid.vel += r0.acc * (0.5 * h);
        const RigidRates r1 = rates(mid, 0.5 * h);
        s.pos += mid.vel * h;
        s.vel += r1.acc * h;
        return;
    }
    const StageSums& t = StageSumsOf(method);
    if (turns) {
        rk::Stages<rk::kAll>(s, h, t, rates);
    } else {
        rk::Stages<rk::kPlace>(s, h, t, rates);
        return;
    }
    s.rot = Orthonormal(s.rot);
    s.omega = ClampedSpin(s.omega);
}

}  // namespace host::detail
