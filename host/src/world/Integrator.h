// Host-internal: the Runge-Kutta levels the simulator steps a rigid body with, chosen by the
// step's length and its rotation in the step, and one step of them.
#pragma once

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

// Angular velocities are held below this [rad/s].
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

// The orientation's rate of change when turning at OMEGA about its own axes (left-handed).
MATRIX3 TurnRate(const MATRIX3& rot, const VECTOR3& omega);

// R made orthonormal again: the forward axis kept, up made square to it, right their product.
MATRIX3 Orthonormal(const MATRIX3& R);

// Euler's equations in the left-handed frame: (tau - (I omega) x omega) / I per axis, with TAU
// the torque over the mass and I the moments of inertia per unit mass; an axis without a moment
// of inertia does not turn.
VECTOR3 EulerAcceleration(const VECTOR3& tau, const VECTOR3& pmi, const VECTOR3& omega);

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

// X += Y * W over N doubles.
template <int N>
inline void AddScaled(double* x, const double* y, double w) {
    for (int e = 0; e < N; ++e) {
        x[e] += y[e] * w;
    }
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
    // Each stage's rates: place and velocity, then the angular velocity's and the orientation's.
    struct Slope {
        VECTOR3 pos, vel, omega;
        MATRIX3 rot;
    };
    Slope k[kMaxStages];
    for (int i = 0; i < t.stages; ++i) {
        RigidState at = s;
        for (int n = t.rowStart[i]; n < t.rowStart[i + 1]; ++n) {
            const Slope& from = k[t.from[n]];
            const double w = t.weight[n] * h;
            at.pos += from.pos * w;
            at.vel += from.vel * w;
            if (turns) {
                at.omega += from.omega * w;
                rk::AddScaled<9>(at.rot.data, from.rot.data, w);
            }
        }
        const RigidRates r = rates(at, t.c[i] * h);
        k[i].pos = at.vel;
        k[i].vel = r.acc;
        if (turns) {
            k[i].omega = r.alpha;
            k[i].rot = TurnRate(at.rot, at.omega);
        }
    }
    for (int n = 0; n < t.results; ++n) {
        const Slope& from = k[t.resultFrom[n]];
        const double w = t.resultWeight[n] * h;
        s.pos += from.pos * w;
        s.vel += from.vel * w;
        if (turns) {
            s.omega += from.omega * w;
            rk::AddScaled<9>(s.rot.data, from.rot.data, w);
        }
    }
    if (!turns) {
        return;
    }
    s.rot = Orthonormal(s.rot);
    s.omega = ClampedSpin(s.omega);
}

}  // namespace host::detail
