// The air's loads on a vessel, worked by hand at sea level (density 1.225 kg/m^3 in Earth's
// layered model) and 100 m/s, where q = 1/2 1.225 100^2 = 6125 Pa.
#include <cmath>
#include <string>
#include <vector>

#include "host/src/world/AirLoads.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/World.h"
#include "tests/host/HostWorld.h"

using namespace host::detail;

namespace {

// A thin wing: CL = 2 pi aoa, no moment, CD 0.02.
void ThinWing(double aoa, double, double, double* cl, double* cm, double* cd) {
    *cl = 2 * PI * aoa;
    *cm = 0;
    *cd = 0.02;
}

// The same through the callback with a context, which must come back.
void ThinWingEx(VESSEL*, double aoa, double M, double Re, void* context, double* cl, double* cm,
                double* cd) {
    ThinWing(aoa, M, Re, cl, cm, cd);
    *cd = *static_cast<double*>(context);
}

// A wing that gives nothing: only what else the vessel has acts.
void NoWing(double, double, double, double* cl, double* cm, double* cd) {
    *cl = *cm = *cd = 0;
}

void ExpectNear(const VECTOR3& a, const VECTOR3& b, double tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class AirLoadsTest : public HostWorld {
protected:
    // A vessel at the mean radius (sea level), its axes the global ones, moving at VEL in its own
    // frame through Earth's air, which turns with Earth.
    VesselRecord& AtSeaLevel(const char* name, const VECTOR3& vel) {
        const VECTOR3 at = _V(kEarthRadius, 0, 0);
        VESSELSTATUS2 s = Flying(at, SurfaceVelocity(*CentralBody(), at) + vel);
        OBJHANDLE h = Create(name, "Plain", s);
        EXPECT_NE(h, nullptr);
        return *static_cast<VesselRecord*>(h);
    }
};

// A wing at 5 degrees: L = 2 pi 0.0872665 6125 10 = 33 584.07 N along (0, cos 5, sin 5), D =
// 0.02 6125 10 = 1225 N against the flow (0, -sin 5, cos 5); their sum (0, 33 456.27 + 106.77,
// 2927.05 - 1220.34) = (0, 33 563.04, 1706.71) acts at (0, 0, -1): torque F x r = (-33 563.04,
// 0, 0).
TEST_F(AirLoadsTest, AWingLiftsAndDragsAtItsPoint) {
    const double a = 5 * RAD;
    const VECTOR3 vel = _V(0, -100 * std::sin(a), 100 * std::cos(a));
    for (bool withContext : {false, true}) {
        SCOPED_TRACE(withContext);
        VesselRecord& v = AtSeaLevel(withContext ? "Ex" : "Plain", vel);
        double cd = 0.02;
        if (withContext) {
            v.iface->CreateAirfoil3(LIFT_VERTICAL, _V(0, 0, -1), ThinWingEx, &cd, 2, 10, 5);
        } else {
            v.iface->CreateAirfoil(LIFT_VERTICAL, _V(0, 0, -1), ThinWing, 2, 10, 5);
        }
        EXPECT_NEAR(v.iface->GetDynPressure(), 6125, 1e-6);
        EXPECT_NEAR(v.iface->GetAOA(), a, 1e-12);
        const AirLoads loads = ComputeAirLoads(v, 0.02);
        ExpectNear(loads.force, _V(0, 33563.04, 1706.71), 0.01, "force");
        ExpectNear(loads.torque, _V(-33563.04, 0, 0), 0.01, "torque");
        EXPECT_NEAR(v.iface->GetLift(), 33584.07, 0.01);
        EXPECT_NEAR(v.iface->GetDrag(), 1225.0, 1e-6);
    }
}

// The elevator at full up: lift -1 1.5 6125 0.7 = -6431.25 N and drag 1.5 6125 = 9187.5 N at
// (0, 0, -2.5), whose torque (16 078, 0, 0) lifts the nose; a drag element at level 0.5 and
// factor 2 adds q 0.5 2 = 6125 N at (0, 1, 0): torque (6125, 0, 0).
TEST_F(AirLoadsTest, ControlSurfacesAndDragElementsAct) {
    VesselRecord& v = AtSeaLevel("Plane", _V(0, 0, 100));
    v.iface->CreateAirfoil(LIFT_VERTICAL, _V(0, 0, 0), NoWing, 2, 10, 5);
    v.iface->CreateControlSurface(AIRCTRL_ELEVATOR, 1.5, 0.7, _V(0, 0, -2.5));
    v.iface->SetControlSurfaceLevel(AIRCTRL_ELEVATOR, 1.0);
    const AirLoads elevator = ComputeAirLoads(v, 0.02);
    ExpectNear(elevator.force, _V(0, -6431.25, -9187.5), 1e-6, "elevator force");
    ExpectNear(elevator.torque, _V(16078.125, 0, 0), 1e-6, "elevator torque");

    v.iface->SetControlSurfaceLevel(AIRCTRL_ELEVATOR, 0.0);
    static const double level = 0.5;
    v.iface->CreateVariableDragElement(&level, 2.0, _V(0, 1, 0));
    const AirLoads drag = ComputeAirLoads(v, 0.02);
    ExpectNear(drag.force, _V(0, 0, -6125), 1e-6, "drag element force");
    ExpectNear(drag.torque, _V(6125, 0, 0), 1e-6, "drag element torque");
}

// A drag element pushes q level factor along -v, whatever the flow's direction, at its point, its
// level read each frame from the module's variable. Flow (0, -60, 80) m/s: q 6125 Pa along
// (0, -0.6, 0.8); at level 0.5 and factor 2, F = -6125 (0, -0.6, 0.8) = (0, 3675, -4900) N at
// (0, 0, -3): torque F x r = (3675 (-3) - (-4900) 0, 0, 0) = (-11 025, 0, 0) N m. Level 1.5 gives
// three times that, level 0 nothing.
TEST_F(AirLoadsTest, DragElementsDragAlongTheFlowAtTheirLevelNow) {
    VesselRecord& v = AtSeaLevel("Brake", _V(0, -60, 80));
    v.iface->CreateAirfoil(LIFT_VERTICAL, _V(0, 0, 0), NoWing, 2, 10, 5);
    static double level = 0.5;
    v.iface->CreateVariableDragElement(&level, 2.0, _V(0, 0, -3));
    struct Case {
        double level;
        VECTOR3 force, torque;
    };
    for (const Case& c :
         {Case{0.5, _V(0, 3675, -4900), _V(-11025, 0, 0)},
          Case{1.5, _V(0, 11025, -14700), _V(-33075, 0, 0)}, Case{0.0, _V(0, 0, 0), _V(0, 0, 0)}}) {
        SCOPED_TRACE(c.level);
        level = c.level;
        const AirLoads loads = ComputeAirLoads(v, 0.02);
        ExpectNear(loads.force, c.force, 1e-6, "force");
        ExpectNear(loads.torque, c.torque, 1e-6, "torque");
        EXPECT_NEAR(v.iface->GetDrag(), length(c.force), 1e-6);
        EXPECT_EQ(v.iface->GetLift(), 0.0);
    }
}

// Coefficient functions that answer what is not a number.
void NanLift(double, double, double, double* cl, double* cm, double* cd) {
    *cl = std::nan("");
    *cm = 0;
    *cd = 0.02;
}
void InfiniteDragEx(VESSEL*, double, double, double, void*, double* cl, double* cm, double* cd) {
    *cl = 0.1;
    *cm = 0;
    *cd = HUGE_VAL;
}
double NanLiftCoefficient(double) {
    return std::nan("");
}

// A value the air is handed that is not finite leaves its load out of the frame and only that:
// the vessel keeps flying under the rest, and the log says so once, however many frames it lasts.
// Every row keeps a good load of 6125 N against the flow of 100 m/s along z: a drag element
// (level 0.5, factor 2) with airfoils, or without them the cross sections' drag (1/2 20 0.1 q).
TEST_F(AirLoadsTest, LoadsThatAreNotFiniteAreLeftOutAndSaidOnce) {
    static const double half = 0.5;
    static const double nan = std::nan("");
    struct Case {
        const char* label;
        void (*spoil)(VESSEL&);
        const char* said;  // what the one log line names
    };
    const Case cases[] = {
        {"an airfoil's CL is NaN",
         [](VESSEL& v) { v.CreateAirfoil(LIFT_VERTICAL, _V(0, 0, -1), NanLift, 2, 10, 5); },
         "the air's load of airfoil 2 (CL nan, CM 0, CD 0.02"},
        {"an airfoil's CD is infinite",
         [](VESSEL& v) {
             v.CreateAirfoil3(LIFT_HORIZONTAL, _V(0, 0, 1), InfiniteDragEx, nullptr, 2, 0, 5);
         },
         "the air's load of airfoil 2 (CL 0.1, CM 0, CD inf"},
        {"a drag element's level is NaN",
         [](VESSEL& v) { v.CreateVariableDragElement(&nan, 1.0, _V(0, 0, 0)); },
         "the air's load of drag element 2 (level nan, factor 1"},
        {"a control surface's area is NaN",
         [](VESSEL& v) {
             v.CreateControlSurface(AIRCTRL_ELEVATOR, nan, 0.7, _V(0, 0, -2.5));
             v.SetControlSurfaceLevel(AIRCTRL_ELEVATOR, 1.0);
         },
         "the air's load of control surface 1 (area nan"},
        {"the rotation drag is NaN", [](VESSEL& v) { v.SetRotDrag(_V(nan, 0.01, 0.01)); },
         "the air's load of the rotation damping (rotation drag nan, 0.01, 0.01"},
        {"without airfoils, the lift coefficient is NaN",
         [](VESSEL& v) {
             v.ClearAirfoilDefinitions();
             v.ClearVariableDragElements();
             v.SetLiftCoeffFunc(NanLiftCoefficient);
         },
         "the air's load of the lift coefficient function (CL nan)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        host::Reset();
        VesselRecord& v = AtSeaLevel("Plane", _V(0, 0, 100));
        v.iface->CreateAirfoil(LIFT_VERTICAL, _V(0, 0, 0), NoWing, 2, 10, 5);
        v.iface->CreateVariableDragElement(&half, 2.0, _V(0, 0, 0));
        c.spoil(*v.iface);
        const size_t logged = host::Log().size();
        const AirLoads loads = ComputeAirLoads(v, 0.02);
        ExpectNear(loads.force, _V(0, 0, -6125), 1e-6, "only the good load");
        ExpectNear(loads.torque, _V(0, 0, 0), 1e-9, "no torque");
        EXPECT_NEAR(v.iface->GetDrag(), 6125, 1e-6);
        for (int i = 0; i < 5; ++i) {
            host::Step(0.02);
        }
        // Slowed by the drag and by the ground it skims, but neither poisoned nor stopped dead
        // (a vessel stopped in Earth's inertial frame meets the air at 464 m/s here).
        VECTOR3 pos, vel;
        v.iface->GetGlobalPos(pos);
        v.iface->GetGlobalVel(vel);
        EXPECT_TRUE(std::isfinite(length(pos)) && std::isfinite(length(vel)));
        EXPECT_GT(v.iface->GetAirspeed(), 50.0);
        EXPECT_LT(v.iface->GetAirspeed(), 100.0);
        const std::vector<std::string> lines(host::Log().begin() + logged, host::Log().end());
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "no line" : lines.back());
        EXPECT_EQ(lines[0].rfind(std::string("Host: vessel Plane: ") + c.said, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("(said once)"), std::string::npos) << lines[0];
    }
}

// A control level that is not finite is left out too: the surface keeps the level it had, and
// the log says so once for the vessel.
TEST_F(AirLoadsTest, AControlLevelThatIsNotFiniteKeepsTheLevelItHad) {
    VesselRecord& v = AtSeaLevel("Plane", _V(0, 0, 100));
    VESSEL& plane = *v.iface;
    plane.CreateControlSurface(AIRCTRL_ELEVATOR, 1.5, 0.7, _V(0, 0, -2.5));
    plane.SetControlSurfaceLevel(AIRCTRL_ELEVATOR, 0.5);
    const size_t logged = host::Log().size();
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        plane.SetControlSurfaceLevel(AIRCTRL_ELEVATOR, bad);
        EXPECT_EQ(plane.GetControlSurfaceLevel(AIRCTRL_ELEVATOR), 0.5);
    }
    ASSERT_EQ(host::Log().size(), logged + 1);
    EXPECT_EQ(
        host::Log().back().rfind(
            "Host: vessel Plane: SetControlSurfaceLevel: a level that is not finite (nan)", 0),
        0u)
        << host::Log().back();
}

// Angular damping with airfoils: q' = 1/2 1.225 130^2 = 10 351.25 Pa; at 0.1 rad/s about x the
// torque is -10 351.25 20 0.01 0.1 = -207.0 N m, but never more than stops the turn in the frame:
// at dt 10 s, I m / dt = 2 100 / 10 = 20, torque -2.0.
TEST_F(AirLoadsTest, TurningIsDampedUpToWhatStopsItInAFrame) {
    struct Case {
        double dt, torque;
    };
    for (const Case& c : {Case{0.02, -207.025}, Case{10, -2.0}}) {
        SCOPED_TRACE(c.dt);
        host::Reset();
        VesselRecord& v = AtSeaLevel("Turner", _V(0, 0, 100));
        v.iface->CreateAirfoil(LIFT_VERTICAL, _V(0, 0, 0), NoWing, 2, 10, 5);
        v.iface->SetPMI(_V(2, 2, 1));
        v.iface->SetAngularVel(_V(0.1, 0, 0));
        const AirLoads loads = ComputeAirLoads(v, c.dt);
        ExpectNear(loads.torque, _V(c.torque, 0, 0), 1e-9, "damping");
        ExpectNear(loads.force, _V(0, 0, 0), 1e-9, "no force");
    }
}

// Without airfoils, the cross sections' drag: 1/2 20 0.1 6125 = 6125 N forward or backward
// (the forward coefficient serves both), 1/2 20 0.3 6125 = 18 375 N sideways; the rotation
// damping is size m rho w rdrag = 2 100 1.225 0.1 0.01 = 0.245 N m.
TEST_F(AirLoadsTest, WithoutAirfoilsTheCrossSectionsDrag) {
    struct Case {
        VECTOR3 vel, force;
    };
    for (const Case& c :
         {Case{_V(0, 0, 100), _V(0, 0, -6125)}, Case{_V(0, 0, -100), _V(0, 0, 6125)},
          Case{_V(100, 0, 0), _V(-18375, 0, 0)}}) {
        host::Reset();
        VesselRecord& v = AtSeaLevel("Box", c.vel);
        v.iface->SetAngularVel(_V(0.1, 0, 0));
        const AirLoads loads = ComputeAirLoads(v, 0.02);
        ExpectNear(loads.force, c.force, 1e-6, "drag");
        ExpectNear(loads.torque, _V(-0.245, 0, 0), 1e-9, "damping");
        EXPECT_NEAR(v.iface->GetDrag(), length(c.force), 1e-6);
    }
}

// No loads on a landed vessel, nor above the atmosphere; a vessel falling through the air is
// slowed by it.
TEST_F(AirLoadsTest, NoneWhereThereIsNoAir) {
    OBJHANDLE landed = Create("Landed", "Plain", Landed(0.1, 0.2, 0));
    const AirLoads none = ComputeAirLoads(*static_cast<VesselRecord*>(landed), 0.02);
    EXPECT_EQ(length(none.force), 0.0);
    VesselRecord& high = *static_cast<VesselRecord*>(
        Create("High", "Plain", Flying(_V(kEarthRadius + 250e3, 0, 0), _V(0, 7800, 0))));
    EXPECT_EQ(length(ComputeAirLoads(high, 0.02).force), 0.0);
    EXPECT_EQ(high.iface->GetAtmPressure(), 0.0);

    // Falling from 1 km at 100 m/s for a second: drag 1/2 rho 20 0.3 100^2 of some 3.3e4 N on
    // 100 kg outweighs gravity.
    const VECTOR3 start = _V(kEarthRadius + 1000, 0, 0);
    OBJHANDLE faller = Create(
        "Faller", "Plain", Flying(start, SurfaceVelocity(*CentralBody(), start) + _V(-100, 0, 0)));
    for (int i = 0; i < 10; ++i) {
        host::Step(0.1);
    }
    EXPECT_LT(V(faller)->GetAirspeed(), 50.0);
}

}  // namespace
