// The host's flight model held to the simulator's check cases, each worked by hand: the signs of
// torque and turning, Euler's coupling, the integration levels, a climb and an orbit that do not
// depend on the step, tanks running dry, ground contact (sliding, settling on the gear, the gear
// compressed under the weight), a vessel below the surface, and where docks and attachment points
// place the other vessel.
#include <cmath>

#include "host/src/vessels/VesselState.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Contact.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Integrator.h"
#include "host/src/world/Landed.h"
#include "host/src/world/World.h"
#include "tests/host/FlightWorld.h"

namespace {

using host::detail::ChooseLevel;
using host::detail::EulerAcceleration;
using host::detail::MatedRotation;
using host::detail::MethodName;

class FlightModel : public FlightWorld {
protected:
    // A plain vessel far up, at rest, upright to the global axes, of MASS kg with moments of
    // inertia PMI.
    static OBJHANDLE FreeBody(const char* name, double mass, const VECTOR3& pmi) {
        OBJHANDLE h = HighUp(name, "Plain");
        V(h)->SetEmptyMass(mass);
        V(h)->SetPMI(pmi);
        return h;
    }

    // A plain vessel of 1000 kg landed by STATE on its default points, pressed by that weight.
    static OBJHANDLE Standing(const char* name, const VESSELSTATUS2& state) {
        OBJHANDLE h = Create(name, "Plain", state);
        V(h)->SetEmptyMass(1000);
        V(h)->DefSetStateEx(&state);
        EXPECT_EQ(V(h)->GetFlightStatus() & 1, 1u);
        return h;
    }

    static VECTOR3 Nose(OBJHANDLE h) {
        MATRIX3 R;
        V(h)->GetRotationMatrix(R);
        return _V(R.m13, R.m23, R.m33);
    }

    // The angle between the vessel's up axis and the local vertical [degrees].
    static double Tilt(OBJHANDLE h) {
        MATRIX3 R;
        V(h)->GetRotationMatrix(R);
        VECTOR3 pos;
        V(h)->GetGlobalPos(pos);
        return std::acos(std::min(1.0, dotp(_V(R.m12, R.m22, R.m32), unit(pos)))) * DEG;
    }
};

// A force at a point turns the vessel by F x r in its left-handed frame: pitch up is +x, yaw
// left +y, bank left -z. 100 N at 2 m on 1000 kg with I 2: 0.1 rad/s^2.
TEST_F(FlightModel, AForceAtAPointTurnsTheVesselTheSimulatorsWay) {
    struct Case {
        const char* what;
        VECTOR3 force, at, alpha;
    } cases[] = {
        {"nose pushed up: pitch up", _V(0, 100, 0), _V(0, 0, 2), _V(0.1, 0, 0)},
        {"nose pushed left: yaw left", _V(-100, 0, 0), _V(0, 0, 2), _V(0, 0.1, 0)},
        {"right wing pushed up: bank left", _V(0, 100, 0), _V(2, 0, 0), _V(0, 0, -0.2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Reset();
        OBJHANDLE h = FreeBody("Turner", 1000, _V(2, 2, 1));
        V(h)->AddForce(c.force, c.at);
        host::Step(0.02);
        VECTOR3 alpha, w;
        V(h)->GetAngularAcc(alpha);
        V(h)->GetAngularVel(w);
        EXPECT_NEAR(length(alpha - c.alpha), 0.0, 1e-9);
        EXPECT_NEAR(length(w - c.alpha * 0.02), 0.0, 1e-11);
    }
}

// Check 1(a): 100 N pushing the nose up, 1 s in 0.02 s frames. The midpoint method's first stage
// takes the loads of the frame before. Where the push acted in the frame before (set back to rest
// after it), or the vessel has no frame before and its own frame's loads stand in, the nose rises
// 0.05 rad (0.049979 up, 0.99875 forward); switched on after a frame without it, the first
// frame's turn at its midpoint is lost: 0.05 - 0.1 * 0.02 * 0.01 = 0.04998 rad, 0.049959 up.
TEST_F(FlightModel, PitchUpThrustRaisesTheNoseAsTheSimulatorsIntegrationDoes) {
    struct Case {
        const char* what;
        bool quietFrame, pushedFrame;
        double up, forward;
    } cases[] = {
        {"pushed from its first frame", false, false, 0.0499792, 0.9987503},
        {"pushed in the frame before", false, true, 0.0499792, 0.9987503},
        {"switched on after a frame without it", true, false, 0.0499592, 0.9987513},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Reset();
        OBJHANDLE h = FreeBody("Pitcher", 1000, _V(2, 2, 1));
        if (c.quietFrame) {
            V(h)->SetAngularVel(_V(0, 0, 0));
            host::Step(0.02);
        }
        if (c.pushedFrame) {
            V(h)->AddForce(_V(0, 100, 0), _V(0, 0, 2));
            host::Step(0.02);
            V(h)->SetAngularVel(_V(0, 0, 0));
            V(h)->SetRotationMatrix(_M(1, 0, 0, 0, 1, 0, 0, 0, 1));
        }
        for (int i = 0; i < 50; ++i) {
            V(h)->AddForce(_V(0, 100, 0), _V(0, 0, 2));
            host::Step(0.02);
        }
        VECTOR3 w;
        V(h)->GetAngularVel(w);
        EXPECT_NEAR(w.x, 0.1, 1e-12);
        const VECTOR3 nose = Nose(h);
        EXPECT_NEAR(nose.y, c.up, 2e-7);
        EXPECT_NEAR(nose.z, c.forward, 2e-7);
    }
}

// Check 1(b): I (2,3,1), w (0,0.1,0.2), no torque: (Iw) x w / I gives -0.02 about x.
TEST_F(FlightModel, EulersCouplingHasTheLeftHandedSign) {
    const VECTOR3 a = EulerAcceleration(_V(0, 0, 0), _V(2, 3, 1), _V(0, 0.1, 0.2));
    EXPECT_NEAR(a.x, -0.02, 1e-15);
    EXPECT_EQ(a.y, 0.0);
    EXPECT_EQ(a.z, 0.0);
}

// Check 1(c): +90 degrees about y takes the nose to -x; then +0.1 rad about x lifts it.
TEST_F(FlightModel, TurnsAboutTheVesselsOwnAxesFollowTheLeftHandedRule) {
    OBJHANDLE h = FreeBody("Spinner", 1000, _V(2, 2, 1));
    V(h)->SetAngularVel(_V(0, PI / 2, 0));
    host::Step(1.0);
    VECTOR3 nose = Nose(h);
    EXPECT_NEAR(length(nose - _V(-1, 0, 0)), 0.0, 1e-5);
    V(h)->SetAngularVel(_V(0.1, 0, 0));
    host::Step(1.0);
    nose = Nose(h);
    EXPECT_NEAR(length(nose - _V(-0.995004, 0.0998334, 0)), 0.0, 1e-5);
}

// A rate set beyond the limit, even one whose square overflows, turns the vessel at 100 pi rad/s
// about its direction; a rate that is not a number is refused, as every value that is not a
// number, and the vessel turns on as before.
TEST_F(FlightModel, ARateBeyondTheLimitTurnsAtItAndOneNotANumberIsRefused) {
    const double inf = HUGE_VAL;
    struct Case {
        const char* what;
        VECTOR3 set, turning;
    } cases[] = {
        {"twice the limit", _V(0, 200 * PI, 0), _V(0, 100 * PI, 0)},
        {"its square overflows", _V(-1e200, 0, 0), _V(-100 * PI, 0, 0)},
        {"infinite", _V(inf, 0, 0), _V(0, 0, 0.5)},
        {"not a number", _V(0, std::nan(""), 0), _V(0, 0, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Reset();
        OBJHANDLE h = FreeBody("Spinner", 1000, _V(2, 2, 1));
        V(h)->SetAngularVel(_V(0, 0, 0.5));
        V(h)->SetAngularVel(c.set);
        host::Step(0.02);
        VECTOR3 w;
        V(h)->GetAngularVel(w);
        EXPECT_NEAR(length(w - c.turning), 0.0, 1e-9);
        VECTOR3 vel;
        V(h)->GetGlobalVel(vel);
        EXPECT_NEAR(length(vel), GravityAt(DistanceFromCentre(h)) * 0.02, 1e-6);  // falls on
        MATRIX3 R;
        V(h)->GetRotationMatrix(R);
        EXPECT_TRUE(
            std::isfinite(R.m11 + R.m12 + R.m13 + R.m21 + R.m22 + R.m23 + R.m31 + R.m32 + R.m33));
    }
}

TEST_F(FlightModel, TheLevelAndSubstepsFollowTheStepAndItsTurn) {
    struct Case {
        double dt, w;
        const char* method;
        int substeps;
    } cases[] = {
        {0.02, 0, "RK2", 1},  {0.02, 0.5, "RK2", 3}, {0.02, 1.0, "RK4", 1}, {0.4, 0, "RK2", 4},
        {0.6, 0, "RK4", 1},   {1, 0.1, "RK6", 2},    {5, 0, "RK4", 3},      {10, 0, "RK6", 1},
        {10, 0.05, "RK8", 2}, {100, 0, "RK8", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dt) + " s at " + std::to_string(c.w) + " rad/s");
        const host::detail::Level level = ChooseLevel(c.dt, c.w, false);
        EXPECT_STREQ(MethodName(level.method), c.method);
        EXPECT_EQ(level.substeps, c.substeps);
    }
    const host::detail::Level contact = ChooseLevel(0.02, 0, true);
    EXPECT_STREQ(MethodName(contact.method), "RK8");
    EXPECT_EQ(contact.substeps, 10);
}

// In contact the top level takes the simulator's 10 substeps, and more only where 10 would
// leave its region of stability: 1000 kg standing level on the default gear (its dampers'
// motions decay at 1230 /s at most, which stage steps up to 4 / 1230 s follow) takes 10 at 50
// frames a second and 31 at 0.1 s frames, where 10 would throw it off its gear; at either it
// rests on its gear.
TEST_F(FlightModel, AVesselInContactTakesMoreSubstepsOnlyWhereTenWouldNotHold) {
    struct Case {
        double dt;
        int substeps;
    } cases[] = {{0.02, 10}, {0.1, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        host::Reset();
        OBJHANDLE h = Standing("Rester", Landed(0.3, 0.2, 0.6));
        auto* v = static_cast<host::detail::VesselRecord*>(h);
        host::detail::ClearGroundState(*v);
        v->contact = true;
        const host::detail::RigidState s{v->pos, v->vel, v->rot, _V(0, 0, 0)};
        EXPECT_EQ(host::detail::ContactSubsteps(*v, s, _V(0, 0, 0), v->pmi, 1000, c.dt, 10),
                  c.substeps);
        const double height = V(h)->GetAltitude();
        for (double t = 0; t < 5; t += c.dt) {
            host::Step(c.dt);
        }
        EXPECT_TRUE(V(h)->GroundContact());
        EXPECT_NEAR(V(h)->GetAltitude(), height, 0.01);
        EXPECT_LT(Tilt(h), 1.0);
    }
}

// Check 3(c): 15 kN up on 1250 kg at the Cape, 100 m over the ground, starting with the surface's
// velocity and without air: 12 - 9.82022 + 0.02612 (the centrifugal pull) = 2.2059 m/s^2 up,
// 110.30 m in 10 s, the same at either step.
TEST_F(FlightModel, AConstantThrustClimbDoesNotDependOnTheStep) {
    double climbed[2];
    const double steps[2] = {0.1, 0.01};
    for (int k = 0; k < 2; ++k) {
        host::Reset();
        OpenTurningSystem();
        OBJHANDLE h = Create("Climber", "Plain", Landed(-80.6 * RAD, 28.58438 * RAD, 0));
        V(h)->SetEmptyMass(1250);
        V(h)->SetCrossSections(_V(0, 0, 0));
        V(h)->SetRotDrag(_V(0, 0, 0));
        VESSELSTATUS2 s{};
        s.version = 2;
        V(h)->GetStatusEx(&s);
        s.status = 0;
        s.rpos = unit(s.rpos) * (kEarthRadius + 100);
        V(h)->GetGlobalOrientation(s.arot);  // a flying state's angles are global
        V(h)->DefSetStateEx(&s);             // with the landed vessel's velocity, the surface's
        const int n = static_cast<int>(std::lround(10.0 / steps[k]));
        for (int i = 0; i < n; ++i) {
            V(h)->AddForce(_V(0, 15000, 0), _V(0, 0, 0));
            host::Step(steps[k]);
        }
        climbed[k] = V(h)->GetAltitude() - 100;
    }
    EXPECT_NEAR(climbed[0], climbed[1], 0.05);
    EXPECT_NEAR(climbed[1], 110.30, 0.1);
}

// A circular orbit 400 km up, one revolution: the radius holds to 100 m at 1 s steps and to 1 km
// at 10 s.
TEST_F(FlightModel, ACircularOrbitHoldsItsRadius) {
    const double r0 = kEarthRadius + 400e3;
    const double speed = std::sqrt(kEarthGm / r0);
    const double period = 2 * PI * r0 / speed;
    struct Case {
        double dt, tolerance;
    } cases[] = {{1.0, 100.0}, {10.0, 1000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        host::Reset();
        OBJHANDLE h = Create("Orbiter", "Plain", Flying(_V(r0, 0, 0), _V(0, 0, speed)));
        double worst = 0;
        for (double t = 0; t < period; t += c.dt) {
            host::Step(c.dt);
            worst = std::max(worst, std::fabs(DistanceFromCentre(h) - r0));
        }
        EXPECT_LT(worst, c.tolerance);
    }
}

// Check 3(b), with the host's own rule for the second frame: 1 kg, 100 kN at ISP 3000 for 0.02 s
// steps. The first frame burns 0.667 kg; the second has fuel for half its thrust; the third
// finds the tank dry and sets the thruster to level 0. 3000 N s in all, what 1 kg holds.
TEST_F(FlightModel, ADryTankGivesOnlyTheFuelItHadAndStopsItsThruster) {
    OBJHANDLE h = FreeBody("Burner", 999, _V(2, 2, 1));
    VESSEL* v = V(h);
    PROPELLANT_HANDLE tank = v->CreatePropellantResource(1.0);
    THRUSTER_HANDLE th = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 1e5, tank, 3000);
    v->SetThrusterLevel(th, 1.0);
    struct Frame {
        double fuelLeft, level, thrust;
    } frames[] = {{1.0 / 3, 1, 1e5}, {0, 1, 5e4}, {0, 0, 0}};
    for (const Frame& f : frames) {
        host::Step(0.02);
        VECTOR3 T;
        v->GetThrustVector(T);
        EXPECT_NEAR(v->GetPropellantMass(tank), f.fuelLeft, 1e-12);
        EXPECT_NEAR(T.z, f.thrust, 1e-6);
        EXPECT_EQ(v->GetThrusterLevel(th), f.level);
    }
    VECTOR3 vel;
    v->GetGlobalVel(vel);
    // The mass of each frame is the one before its burn: 1000 kg, then 999.333 kg. (Gravity
    // pulls along -x, and by 2e-9 m/s along z as the vessel moves.)
    const double dv = 2000 / 1000.0 + 1000 / (999 + 1.0 / 3);
    EXPECT_NEAR(vel.z, dv, 1e-8);
}

// An override lasts one frame and adds to the lasting level.
TEST_F(FlightModel, AnOverrideLevelAddsToTheLevelForOneFrame) {
    OBJHANDLE h = FreeBody("Nudger", 1000, _V(2, 2, 1));
    VESSEL* v = V(h);
    THRUSTER_HANDLE th =
        v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 1000, v->CreatePropellantResource(100), 1e5);
    v->SetThrusterLevel(th, 0.25);
    v->SetThrusterLevel_SingleStep(th, 0.5);
    EXPECT_DOUBLE_EQ(v->GetThrusterLevel(th), 0.75);
    host::Step(0.1);
    VECTOR3 T;
    v->GetThrustVector(T);
    EXPECT_NEAR(T.z, 750, 1e-9);
    host::Step(0.1);
    v->GetThrustVector(T);
    EXPECT_NEAR(T.z, 250, 1e-9);
}

// Any force frees a landed vessel, and it slides on its gear: 5 kN forward on 1000 kg standing
// on the default points (mu_lng 0.1, under 1 kN of friction) for 2 s goes 8 m, and less than
// the 10 m of the force alone.
TEST_F(FlightModel, ALandedVesselSlidesUnderHorizontalThrust) {
    OBJHANDLE h = Standing("Slider", Landed(0.3, 0.2, 0.6));
    VESSEL* v = V(h);
    VECTOR3 start;
    // Places and the nose in Earth's own axes, which turn.
    OBJHANDLE earth = oapiGetGbodyByName(const_cast<char*>("Earth"));
    auto onEarth = [&](const VECTOR3& global) {
        VECTOR3 centre;
        oapiGetGlobalPos(earth, &centre);
        MATRIX3 E;
        oapiGetRotationMatrix(earth, &E);
        return tmul(E, global - centre);
    };
    start = onEarth(start);
    const double height = v->GetAltitude();
    const int frames = 100;
    for (int i = 0; i <= frames; ++i) {
        v->AddForce(_V(0, 0, 5000), _V(0, 0, 0));
        host::Step(0.02);
        if (i == 0) {
            EXPECT_EQ(v->GetFlightStatus() & 1, 0u) << "freed";
            v->GetGlobalPos(start);  // the frame that freed it moved it as landed
            start = onEarth(start);
        }
    }
    EXPECT_TRUE(v->GroundContact());
    VECTOR3 now, nose;
    v->GetGlobalPos(now);
    v->Local2Global(_V(0, 0, 1), nose);
    const double slid = dotp(onEarth(now) - start, onEarth(nose) - onEarth(now));
    EXPECT_GT(slid, 0.5 * (5000 - 982.0) / 1000 * 4);
    EXPECT_LT(slid, 0.5 * 5 * 4);
    EXPECT_NEAR(v->GetAltitude(), height, 0.01) << "on its gear";
    EXPECT_LT(Tilt(h), 1.0);
}

// Setting touchdown points frees a landed vessel, as any force does: on the same points it
// stands in contact where it was, not turning, and is landed again after resting 5 s, its
// centre on the pressed gear (1.99673 m for 1000 kg on the default points).
TEST_F(FlightModel, NewTouchdownPointsFreeALandedVessel) {
    OBJHANDLE h = Standing("Stander", Landed(0.3, 0.2, 0.6));
    VESSEL* v = V(h);
    TOUCHDOWNVTX points[3];
    for (DWORD i = 0; i < 3; ++i) {
        ASSERT_TRUE(v->GetTouchdownPoint(points[i], i));
    }
    v->SetTouchdownPoints(points, 3);
    EXPECT_EQ(v->GetFlightStatus() & 1, 0u);
    EXPECT_TRUE(v->GroundContact());
    for (int i = 0; i < 300; ++i) {
        host::Step(0.02);
    }
    EXPECT_EQ(v->GetFlightStatus() & 1, 1u);
    EXPECT_NEAR(v->GetAltitude(), 1.99673, 1e-5);
    EXPECT_LT(Tilt(h), 0.01);
}

// The wheel brakes raise the friction along the gear of points 1 and 2 from mu_lng toward mu.
// 1000 kg sliding at over 10 m/s on the default points (the nose 10 m ahead, the mains 5 m
// behind, all 2 m below the centre), without cross sections for the air to drag on:
// unbraked every point has mu_lng 0.1, so the friction is 0.1 W whatever the load on each,
// 0.982 m/s^2. Fully braked the mains have mu 0.5 and carry M = (10 W - 2 F) / 15, the friction
// 2 m below the centre pressing the nose down, so that F = 0.1 W + 0.4 M gives
// F = 0.36667 W / 1.05333 = 0.34810 W: 3.4184 m/s^2.
TEST_F(FlightModel, WheelBrakesStopASlidingVesselSooner) {
    const double g = 9.82022;
    struct Case {
        double brake, deceleration;
    } cases[] = {{0.0, 0.1 * g}, {1.0, 0.348101 * g}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brake);
        host::Reset();
        OBJHANDLE h = Standing("Slider", Landed(0.3, 0.2, 0));
        V(h)->SetCrossSections(_V(0, 0, 0));
        V(h)->SetWheelbrakeLevel(c.brake);
        V(h)->SetWheelbrakeLevel(std::nan(""));  // ignored: the brakes keep their level
        EXPECT_EQ(V(h)->GetWheelbrakeLevel(0), c.brake);
        auto* v = static_cast<host::detail::VesselRecord*>(h);
        host::detail::ClearGroundState(*v);
        v->contact = true;
        const VECTOR3 forward = host::detail::Column(v->rot, 2);
        v->vel += forward * 25.0;
        auto speed = [&] {
            const VECTOR3 rel = v->pos - v->body->pos;
            return dotp(v->vel - host::detail::SurfaceVelocity(*v->body, rel), forward);
        };
        for (int i = 0; i < 25; ++i) {  // the pitch settles
            host::Step(0.02);
        }
        const double before = speed();
        for (int i = 0; i < 100; ++i) {
            host::Step(0.02);
        }
        EXPECT_NEAR((before - speed()) / 2.0, c.deceleration, 0.01 * c.deceleration);
        EXPECT_GT(speed(), 10.0);
    }
}

// Dropped 11 degrees nose up from 3 m, a vessel on the default points settles on them, level
// within 3 degrees, and is landed after resting 5 s with its centre 1.99673 m up: the springs
// pressed 3.27 mm under its weight, which a tolerance of centimetres would not see.
TEST_F(FlightModel, AVesselDroppedTiltedComesToRestOnItsTouchdownPoints) {
    OBJHANDLE h = Create("Tilted", "Plain", Landed(0.4, 0.3, 1.2));
    V(h)->SetEmptyMass(1000);
    VESSELSTATUS2 s{};
    s.version = 2;
    V(h)->GetStatusEx(&s);
    s.status = 0;
    V(h)->GetGlobalOrientation(s.arot);  // a flying state's angles are global
    s.rvel *= 1 + 3.0 / length(s.rpos);  // at rest over the ground
    s.rpos = s.rpos + unit(s.rpos) * 3.0;
    V(h)->DefSetStateEx(&s);
    MATRIX3 R;
    V(h)->GetRotationMatrix(R);
    const double a = 0.2;
    V(h)->SetRotationMatrix(
        mul(R, _M(1, 0, 0, 0, std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a))));
    ASSERT_GT(Tilt(h), 10.0);
    int steps = 0;
    while ((V(h)->GetFlightStatus() & 1) == 0 && steps < 1000) {
        host::Step(0.02);
        ++steps;
    }
    ASSERT_EQ(V(h)->GetFlightStatus() & 1, 1u);
    EXPECT_LT(Tilt(h), 3.0);
    EXPECT_GT(steps * 0.02, 5.0);
    EXPECT_NEAR(V(h)->GetAltitude(), 1.99673, 1e-5);
}

// Check 6(c): a point 0.05 m deep (k 1e5, d 1e4) sinking at 0.5 m/s presses with 10 000 N; its
// friction is mu 5 000 N (the spring's force at that depth) against the motion, times
// sqrt(0.1 v) below 10 m/s: 500 / 250 / 50 N along the gear (mu_lng 0.1) at 10 / 2.5 / 0.1 m/s,
// 1 250 N across it (mu 0.5) at 2.5 m/s. The force at the point, (0, -2.05, 0) under the centre
// of the level vessel, turns it by F x r.
TEST_F(FlightModel, ATouchdownPointPressesAndRubsAsTheSimulatorsDo) {
    struct Case {
        VECTOR3 motion;  // over the ground, besides the sinking
        VECTOR3 force;   // own frame, +z forward along the gear
    } cases[] = {
        {_V(0, 0, 10), _V(0, 10000, -500)},
        {_V(0, 0, 2.5), _V(0, 10000, -250)},
        {_V(0, 0, 0.1), _V(0, 10000, -50)},
        {_V(2.5, 0, 0), _V(-1250, 10000, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion.x + c.motion.z);
        host::Reset();
        OBJHANDLE h = FreeBody("Rubber", 1e6, _V(1e3, 1e3, 1e3));
        const TOUCHDOWNVTX points[3] = {{_V(0, -2.05, 0), 1e5, 1e4, 0.5, 0.1},
                                        {_V(-3, -1, -5), 1e5, 1e4, 0.5, 0.1},
                                        {_V(3, -1, -5), 1e5, 1e4, 0.5, 0.1}};
        V(h)->SetTouchdownPoints(points, 3);
        auto* v = static_cast<host::detail::VesselRecord*>(h);
        const host::detail::RigidState s{_V(0, kEarthRadius + 2, 0), c.motion + _V(0, -0.5, 0),
                                         _M(1, 0, 0, 0, 1, 0, 0, 0, 1), _V(0, 0, 0)};
        host::detail::ContactLoad load;
        const host::detail::ContactFrame frame =
            host::detail::PrepareContact(*v, _V(0, 0, 0), 1e6, 0.002);
        ASSERT_TRUE(host::detail::ContactLoads(frame, s, load));
        // The depth is known to the rounding of the distance from Earth's centre, a nanometre.
        EXPECT_NEAR(length(load.force - c.force), 0.0, 1e-3);
        EXPECT_NEAR(length(load.torque - crossp(c.force, points[0].pos)), 0.0, 1e-3);
    }
}

// Checks 6(a) and 6(b): a landed state without a pose stands on the gear compressed under the
// weight. (b): the nose carries 3/7 of 1250 kg's weight on 2e4 N/m, the mains 2/7 each: 0.26304 m
// and 0.17536 m down, the centre 1.28666 m up, the nose 1.435 degrees down.
TEST_F(FlightModel, ALandedStateWithoutAPoseStandsOnItsCompressedGear) {
    struct Case {
        const char* what;
        double mass;
        TOUCHDOWNVTX points[3];
        double height, noseDown;
    } cases[] = {
        {"the default points, 1000 kg",
         1000,
         {{_V(0, -2, 10), 1e6, 1e5, 0.5, 0.1},
          {_V(-3, -2, -5), 1e6, 1e5, 0.5, 0.1},
          {_V(3, -2, -5), 1e6, 1e5, 0.5, 0.1}},
         1.99673,
         0.0},
        {"soft gear, 1250 kg",
         1250,
         {{_V(0, -1.5, 2), 2e4, 1e3, 0.5, 0.1},
          {_V(-1, -1.5, -1.5), 2e4, 1e3, 0.5, 0.1},
          {_V(1, -1.5, -1.5), 2e4, 1e3, 0.5, 0.1}},
         1.28666,
         1.435},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Reset();
        OBJHANDLE h = Create("Stander", "Plain", Landed(0.4, 0.3, 0.7));
        V(h)->SetEmptyMass(c.mass);
        V(h)->SetTouchdownPoints(c.points, 3);
        VESSELSTATUS2 s = Landed(0.4, 0.3, 0.7);
        V(h)->DefSetStateEx(&s);
        EXPECT_NEAR(V(h)->GetAltitude(), c.height, 1e-5);
        const VECTOR3 nose = Nose(h);
        VECTOR3 pos;
        V(h)->GetGlobalPos(pos);
        EXPECT_NEAR(-std::asin(dotp(nose, unit(pos))) * DEG, c.noseDown, 1e-3);
        EXPECT_NEAR(Info(h).heading, 0.7, 1e-9);
    }
}

// A flying state inside the body is lifted onto its surface, with a log line, not refused: made
// by a module or read from a scenario.
TEST_F(FlightModel, AVesselBelowTheSurfaceIsLiftedOntoIt) {
    OBJHANDLE h = Create("Deep", "Plain", Flying(_V(kEarthRadius - 78, 0, 0), _V(0, 0, 0)));
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(V(h)->GetAltitude(), 0.0, 1e-6);
    EXPECT_EQ(LogWith("78 m inside Earth; lifted onto its surface").size(), 1u);

    tree.Write("Scenarios/Deep.scn",
               "BEGIN_SHIPS\nDeeper:Plain\n  STATUS Orbiting Mars\n  RPOS 3389422 0 0\n"
               "  RVEL 0 0 0\nEND\nEND_SHIPS\n");
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Deep"));
    ASSERT_EQ(oapiGetVesselCount(), 1u) << "loaded, not skipped";
    EXPECT_NEAR(V(oapiGetVesselByIndex(0))->GetAltitude(), 0.0, 1e-6);
    EXPECT_EQ(LogWith("78 m inside Mars; lifted onto its surface").size(), 1u);
}

// Section 8's cases: where a dock or attachment point puts the other vessel, in this one's frame.
TEST_F(FlightModel, DocksAndAttachmentPointsPlaceTheOtherVesselAsTheSimulatorDoes) {
    struct Case {
        const char* what;
        VECTOR3 pos, dir, rot, otherPos, otherDir, otherRot;
        MATRIX3 R;
        VECTOR3 P;
    } cases[] = {
        {"two docks at (0,0,2)", _V(0, 0, 2), _V(0, 0, 1), _V(0, 1, 0), _V(0, 0, 2), _V(0, 0, 1),
         _V(0, 1, 0), _M(-1, 0, 0, 0, 1, 0, 0, 0, -1), _V(0, 0, 4)},
        {"a child below", _V(0, -2, 0), _V(0, -1, 0), _V(0, 0, 1), _V(0, 1, 0), _V(0, 1, 0),
         _V(0, 0, 1), _M(1, 0, 0, 0, 1, 0, 0, 0, 1), _V(0, -3, 0)},
        {"a child turned", _V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0), _V(0, 0, -1), _V(0, 0, -1),
         _V(1, 0, 0), _M(0, -1, 0, 1, 0, 0, 0, 0, 1), _V(0, 0, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MATRIX3 R = MatedRotation(c.dir, c.rot, c.otherDir, c.otherRot);
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(R.data[k], c.R.data[k], 1e-12) << k;
        }
        const VECTOR3 P = c.pos - mul(R, c.otherPos);
        EXPECT_NEAR(length(P - c.P), 0.0, 1e-12);
    }
}

// A child let go from a turning parent leaves with the parent's turn: its centre 3 m above the
// parent's moves with r x w, (0,3,0) x (0.1,0,0) = (0,0,-0.3) m/s as the nose pitches up, and it
// keeps turning as the parent did.
TEST_F(FlightModel, AChildLetGoFromATurningParentMovesWithItsTurn) {
    OBJHANDLE parent = HighUp("Parent", "Probe");
    OBJHANDLE crate = HighUp("Crate1", "Crate", _V(0, 0, 50));
    ATTACHMENTHANDLE top = V(parent)->GetAttachmentHandle(false, 0);
    ASSERT_TRUE(V(parent)->AttachChild(crate, top, V(crate)->GetAttachmentHandle(true, 0)));
    VECTOR3 rel;
    V(crate)->GetRelativePos(parent, rel);
    ASSERT_NEAR(length(rel - _V(0, 3, 0)), 0.0, 1e-9);
    V(parent)->SetAngularVel(_V(0.1, 0, 0));
    ASSERT_TRUE(V(parent)->DetachChild(top, 0.0));
    VECTOR3 parentVel, childVel, spin;
    V(parent)->GetGlobalVel(parentVel);
    V(crate)->GetGlobalVel(childVel);
    V(crate)->GetAngularVel(spin);
    EXPECT_NEAR(length(childVel - parentVel - _V(0, 0, -0.3)), 0.0, 1e-12);
    EXPECT_NEAR(length(spin - _V(0.1, 0, 0)), 0.0, 1e-12);
}

// Check 6(d), away from its fragile edge: the landed test compares the pose every frame once a
// 0.1 s window has passed. Sliding at 0.02 m/s (0.002 m in the first window: 4e-5 m^2/s) the
// vessel is landed after 5 s; at 0.05 m/s (2.5e-4 m^2/s) each window starts the test again.
TEST_F(FlightModel, TheLandedTestLandsAVesselAtRestNotOneSliding) {
    struct Case {
        double speed;
        bool lands;
    } cases[] = {{0.02, true}, {0.05, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        host::Reset();
        OBJHANDLE h = Create("Slider", "Plain", Landed(0.3, 0.2, 0));
        auto* v = static_cast<host::detail::VesselRecord*>(h);
        host::detail::ClearGroundState(*v);
        v->contact = true;
        const VECTOR3 east = host::detail::HorizonEast(0.3);
        const MATRIX3 still = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);  // the built-in Earth does not turn
        double landedAt = -1;
        for (int frame = 1; frame <= 1500 && landedAt < 0; ++frame) {
            v->pos += east * (c.speed * 0.02);
            host::detail::CheckRest(*v, true, false, frame * 0.02, still);
            if (v->landed) {
                landedAt = frame * 0.02;
            }
        }
        if (c.lands) {
            EXPECT_GT(landedAt, 5.0);
            EXPECT_LT(landedAt, 5.2);
        } else {
            EXPECT_LT(landedAt, 0.0) << "landed at " << landedAt << " s";
        }
    }
}

}  // namespace
