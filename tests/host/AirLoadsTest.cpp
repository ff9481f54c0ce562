// The air's loads on a vessel, worked by hand at sea level (density 1.225 kg/m^3 in Earth's
// layered model) and 100 m/s, where q = 1/2 1.225 100^2 = 6125 Pa.
#include <cmath>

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
