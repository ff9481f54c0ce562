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
    const Tableau& t = TableauOf(method);
    constexpr int kMaxStages = 7;
    VECTOR3 kPos[kMaxStages], kVel[kMaxStages], kOmega[kMaxStages];
    MATRIX3 kRot[kMaxStages];
    const double* a = t.a;
    for (int i = 0; i < t.stages; ++i) {
        RigidState at = s;
        for (int j = 0; j < i; ++j, ++a) {
            if (*a == 0) {
                continue;
            }
            const double w = *a * h;
            at.pos += kPos[j] * w;
            at.vel += kVel[j] * w;
            if (turns) {
                at.omega += kOmega[j] * w;
                for (int e = 0; e < 9; ++e) {
                    at.rot.data[e] += kRot[j].data[e] * w;
                }
            }
        }
        const RigidRates r = rates(at, t.c[i] * h);
        kPos[i] = at.vel;
        kVel[i] = r.acc;
        if (turns) {
            kOmega[i] = r.alpha;
            kRot[i] = TurnRate(at.rot, at.omega);
        }
    }
    for (int i = 0; i < t.stages; ++i) {
        if (t.b[i] == 0) {
            continue;
        }
        const double w = t.b[i] * h;
        s.pos += kPos[i] * w;
        s.vel += kVel[i] * w;
        if (turns) {
            s.omega += kOmega[i] * w;
            for (int e = 0; e < 9; ++e) {
                s.rot.data[e] += kRot[i].data[e] * w;
            }
        }
    }
    if (!turns) {
        return;
    }
    s.rot = Orthonormal(s.rot);
    const double w = length(s.omega);
    if (w > kMaxAngularVelocity) {
        s.omega *= kMaxAngularVelocity / w;
    }
}

}  // namespace host::detail
