// The Runge-Kutta methods of the flight model's levels: their tableaux meet the order conditions
// their order needs, each converges at its order on a smooth problem that moves and turns, and
// the angular velocity's limit holds however large, infinite or undefined a rate is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/src/world/Integrator.h"

namespace {

using host::detail::ClampedSpin;
using host::detail::kMaxAngularVelocity;
using host::detail::Method;
using host::detail::MethodName;
using host::detail::RigidRates;
using host::detail::RigidState;
using host::detail::Tableau;
using host::detail::TableauOf;

struct MethodCase {
    Method method;
    int stages, order;
};
const MethodCase kMethods[] = {
    {Method::RK2, 2, 2}, {Method::RK4, 4, 4}, {Method::RK6, 8, 6}, {Method::RK8, 13, 8}};

double A(const Tableau& t, int i, int j) {
    return t.a[i * (i - 1) / 2 + j];
}

// The conditions of the bushy trees (sum b c^(k-1) = 1/k up to the order), of the tall one of
// each order from 3 (sum b a a ... c = 1/k!), and the stage times as the rows' sums.
TEST(Integrator, EachTableauMeetsTheConditionsOfItsOrder) {
    for (const MethodCase& m : kMethods) {
        SCOPED_TRACE(MethodName(m.method));
        const Tableau& t = TableauOf(m.method);
        ASSERT_EQ(t.stages, m.stages);
        for (int i = 0; i < t.stages; ++i) {
            double row = 0;
            for (int j = 0; j < i; ++j) {
                row += A(t, i, j);
            }
            EXPECT_NEAR(row, t.c[i], 1e-14) << "row " << i;
        }
        double factorial = 1;
        for (int k = 1; k <= m.order; ++k) {
            factorial *= k;
            double bushy = 0;
            for (int i = 0; i < t.stages; ++i) {
                bushy += t.b[i] * std::pow(t.c[i], k - 1);
            }
            EXPECT_NEAR(bushy, 1.0 / k, 1e-14) << "sum b c^" << k - 1;
            // The tall tree: the stages' values of c pushed through a, k - 2 times.
            double tall[13];
            for (int i = 0; i < t.stages; ++i) {
                tall[i] = t.c[i];
            }
            for (int level = 0; level < k - 2; ++level) {
                double next[13];
                for (int i = 0; i < t.stages; ++i) {
                    next[i] = 0;
                    for (int j = 0; j < i; ++j) {
                        next[i] += A(t, i, j) * tall[j];
                    }
                }
                std::copy(next, next + t.stages, tall);
            }
            if (k >= 3) {
                double sum = 0;
                for (int i = 0; i < t.stages; ++i) {
                    sum += t.b[i] * tall[i];
                }
                EXPECT_NEAR(sum, 1.0 / factorial, 1e-14) << "tall tree of order " << k;
            }
        }
        // One order more is not met: the bushy tree of the next order.
        double next = 0;
        for (int i = 0; i < t.stages; ++i) {
            next += t.b[i] * std::pow(t.c[i], m.order);
        }
        EXPECT_GT(std::fabs(next - 1.0 / (m.order + 1)), 1e-6);
    }
}

// An eccentric Kepler orbit (GM 1, a 1, e 0.5) beside a free asymmetric top (I 1, 2, 3), over a
// quarter of the orbit in N steps: the error against a solution of 8 times the steps.
double StepError(Method method, int n) {
    auto rates = [](const RigidState& s, double) {
        const double r = length(s.pos);
        RigidRates out;
        out.acc = s.pos * (-1.0 / (r * r * r));
        out.alpha = host::detail::EulerAcceleration(_V(0, 0, 0), _V(1, 2, 3), s.omega);
        return out;
    };
    auto solve = [&](int steps) {
        const double e = 0.5;
        RigidState s{_V(1 - e, 0, 0), _V(0, std::sqrt((1 + e) / (1 - e)), 0),
                     _M(1, 0, 0, 0, 1, 0, 0, 0, 1), _V(0.3, 0.5, 0.4)};
        const double span = 0.5 * PI;
        for (int i = 0; i < steps; ++i) {
            host::detail::RungeKuttaStep(s, span / steps, method, rates);
        }
        return s;
    };
    const RigidState coarse = solve(n), fine = solve(8 * n);
    double worst = std::max(length(coarse.pos - fine.pos), length(coarse.vel - fine.vel));
    worst = std::max(worst, length(coarse.omega - fine.omega));
    for (int e = 0; e < 9; ++e) {
        worst = std::max(worst, std::fabs(coarse.rot.data[e] - fine.rot.data[e]));
    }
    return worst;
}

// Halving the step divides the error by 2 to the method's order.
TEST(Integrator, EachMethodConvergesAtItsOrder) {
    struct Case {
        Method method;
        int order, steps;  // STEPS where the error is well above rounding
    } cases[] = {
        {Method::RK2, 2, 64}, {Method::RK4, 4, 32}, {Method::RK6, 6, 32}, {Method::RK8, 8, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MethodName(c.method));
        const double coarse = StepError(c.method, c.steps);
        const double fine = StepError(c.method, 2 * c.steps);
        const double measured = std::log2(coarse / fine);
        EXPECT_GT(fine, 1e-12);
        EXPECT_NEAR(measured, c.order, 0.3) << coarse << " then " << fine;
    }
}

// The limit keeps the rate's direction; a rate too large to square, or infinite, still turns at
// the limit about its own direction, and one with a NaN stays as it is (the step that meets it
// then leaves the vessel where it was).
TEST(Integrator, TheAngularVelocityLimitKeepsTheDirectionOfAnyRate) {
    const double inf = HUGE_VAL;
    const double w = kMaxAngularVelocity;
    const double r2 = std::sqrt(0.5), r3 = std::sqrt(1.0 / 3);
    struct Case {
        const char* what;
        VECTOR3 rate, clamped;
    } cases[] = {
        {"within the limit", _V(1, -2, 3), _V(1, -2, 3)},
        {"at the limit", _V(0, w, 0), _V(0, w, 0)},
        {"above it", _V(0, 0, -2 * w), _V(0, 0, -w)},
        {"its square overflows", _V(3e154, 4e154, 0), _V(0.6 * w, 0.8 * w, 0)},
        {"near the largest double", _V(1e308, -1e308, 1e308), _V(w * r3, -w * r3, w * r3)},
        {"one huge component", _V(-1e200, 1, 0), _V(-w, 0, 0)},
        {"infinite", _V(inf, 0, 0), _V(w, 0, 0)},
        {"two infinite, one finite", _V(-inf, inf, 5), _V(-w * r2, w * r2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VECTOR3 got = ClampedSpin(c.rate);
        for (int e = 0; e < 3; ++e) {
            EXPECT_NEAR(got.data[e], c.clamped.data[e], 1e-12 * w) << "component " << e;
        }
    }
    const VECTOR3 nan = ClampedSpin(_V(std::nan(""), 1e300, 0));
    EXPECT_TRUE(std::isnan(nan.x));
    EXPECT_EQ(nan.y, 1e300);
}

}  // namespace
