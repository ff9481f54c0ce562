// Aerodynamic loads: the airfoil model when a vessel has airfoils, the cross-section model
// otherwise.
#include "host/src/world/AirLoads.h"

#include <algorithm>
#include <cmath>

#include "host/src/attachments/Attachments.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Air.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

namespace {

constexpr double kAirViscosity = 1.7894e-5;  // [Pa s], for the Reynolds number
// The airfoil model's angular damping takes the dynamic pressure at this much more speed, so
// that a vessel turning slowly in still air is damped too.
constexpr double kDampingSpeed = 30.0;  // [m/s]

// A unit vector along v, or zero for a zero vector.
VECTOR3 UnitOrZero(const VECTOR3& v) {
    const double l = length(v);
    return l > 0 ? v / l : _V(0, 0, 0);
}

// The flow at the vessel in its own frame.
struct Flow {
    AirState air;
    VECTOR3 along;  // the unit airspeed vector: drag acts against it
    VECTOR3 lift;   // normalize(0, vz, -vy)
    VECTOR3 side;   // normalize(vz, 0, -vx)
};

// The loads summed, with the lift (not the side forces) and the drag among them.
struct Loads {
    AirLoads sum;
    VECTOR3 lift{}, drag{};

    // FORCE acting at AT, of which LIFT is lift and DRAG drag.
    void Add(const VECTOR3& force, const VECTOR3& at, const VECTOR3& liftPart,
             const VECTOR3& dragPart) {
        sum.force += force;
        sum.torque += crossp(force, at);
        lift += liftPart;
        drag += dragPart;
    }
};

// The axis a control surface acts about: the rudders' turn the vessel about y, the others'
// about x.
int SurfaceAxis(const ControlSurfaceRecord& c) {
    if (c.axis != AIRCTRL_AXIS_AUTO) {
        return c.axis;
    }
    return c.type == AIRCTRL_RUDDER || c.type == AIRCTRL_RUDDERTRIM ? AIRCTRL_AXIS_YPOS
                                                                    : AIRCTRL_AXIS_XPOS;
}

void Airfoils(VesselRecord& v, const AeroSet& aero, const Flow& flow, double mass, double dt,
              Loads& loads) {
    const AirState& air = flow.air;
    const VECTOR3& cs = v.crossSections;
    const double q = air.dynPressure;
    for (const AirfoilRecord* a : aero.airfoils) {
        const bool vertical = a->align == LIFT_VERTICAL;
        const double angle = vertical ? air.aoa : air.slip;
        const double re = air.density * air.speed * a->c / kAirViscosity;
        double cl = 0, cm = 0, cd = 0;
        Guarded("airfoil coefficients", &v, [&] {
            if (a->cfEx != nullptr) {
                a->cfEx(v.iface, angle, air.mach, re, a->context, &cl, &cm, &cd);
            } else if (a->cf != nullptr) {
                a->cf(angle, air.mach, re, &cl, &cm, &cd);
            }
        });
        // Without an area of its own, the cross sections the flow meets.
        const double area = a->S > 0 ? a->S
                            : vertical
                                ? std::abs(flow.along.z) * cs.z + std::abs(flow.along.y) * cs.y
                                : std::abs(flow.along.z) * cs.z + std::abs(flow.along.x) * cs.z;
        const double qS = q * area;
        // A horizontal airfoil's "lift" is a side force.
        const VECTOR3 lift = (vertical ? flow.lift : flow.side) * (cl * qS);
        const VECTOR3 drag = flow.along * (-cd * qS);
        loads.Add(lift + drag, a->ref, vertical ? lift : _V(0, 0, 0), drag);
        (vertical ? loads.sum.torque.x : loads.sum.torque.y) += cm * q * a->S * a->c;
    }
    for (const ControlSurfaceRecord* c : aero.controlSurfaces) {
        const double level = aero.controlLevels[c->type];
        const int axis = SurfaceAxis(*c);
        const bool aboutX = axis == AIRCTRL_AXIS_XPOS || axis == AIRCTRL_AXIS_XNEG;
        const bool negative = axis == AIRCTRL_AXIS_XNEG || axis == AIRCTRL_AXIS_YNEG;
        double force = -level * c->area * q * c->dCl;
        if (negative) {
            force = -force;
        }
        const VECTOR3 lift = (aboutX ? flow.lift : flow.side) * force;
        const VECTOR3 drag = flow.along * (-std::abs(level) * c->area * q);
        loads.Add(lift + drag, c->ref, aboutX ? lift : _V(0, 0, 0), drag);
    }
    for (const DragElementRecord& d : aero.dragElements) {
        const VECTOR3 drag = flow.along * (-q * *d.level * d.factor);
        loads.Add(drag, d.ref, _V(0, 0, 0), drag);
    }
    // Angular damping, never more than stops the turn in one frame.
    const double damping =
        0.5 * air.density * (air.speed + kDampingSpeed) * (air.speed + kDampingSpeed) * cs.y;
    const VECTOR3 w = SpinOf(v);
    for (int i = 0; i < 3; ++i) {
        const double cap = dt > 0 ? v.pmi.data[i] * mass / dt : 0.0;
        loads.sum.torque.data[i] -= std::min(damping * aero.rotDrag.data[i], cap) * w.data[i];
    }
}

void CrossSections(const VesselRecord& v, const AeroSet& aero, const Flow& flow, double mass,
                   Loads& loads) {
    const AirState& air = flow.air;
    const VECTOR3& cs = v.crossSections;
    const VECTOR3& u = flow.along;
    // Moving backward takes the forward coefficient too, as in the simulator.
    const double cd = 0.5 * (cs.x * aero.cw[2] * std::abs(u.x) + cs.y * aero.cw[3] * std::abs(u.y) +
                             cs.z * aero.cw[0] * std::abs(u.z));
    VECTOR3 lift = _V(0, 0, 0);
    double drag = air.dynPressure * cd;
    if (aero.liftFunc != nullptr) {
        double cl = 0;
        Guarded("lift coefficient", &v, [&] { cl = aero.liftFunc(air.aoa); });
        const double l = cl * air.dynPressure * cs.y;
        lift = flow.lift * l;
        const double spread = aero.wingAspect * aero.wingEffectiveness;
        drag += spread > 0 ? l * cl / spread : 0.0;
    }
    loads.Add(lift + u * (-drag), _V(0, 0, 0), lift, u * (-drag));
    const VECTOR3 w = SpinOf(v);
    for (int i = 0; i < 3; ++i) {
        loads.sum.torque.data[i] -= v.size * mass * air.density * w.data[i] * aero.rotDrag.data[i];
    }
}

}  // namespace

AirLoads ComputeAirLoads(VesselRecord& v, double dt) {
    v.lift = v.drag = _V(0, 0, 0);
    if (IsLanded(v) || ParentOf(v) != nullptr || !InAtmosphere(v)) {
        return {};  // most vessels of a step fly outside the air: they pass at once
    }
    Flow flow{AirStateOf(v), {}, {}, {}};
    const AirState& air = flow.air;
    if (!(air.density > 0)) {
        return {};
    }
    const VECTOR3& s = air.airspeed;
    flow.along = UnitOrZero(s);
    flow.lift = UnitOrZero(_V(0, s.z, -s.y));
    flow.side = UnitOrZero(_V(s.z, 0, -s.x));
    static const AeroSet kDefaults;
    const AeroSet& aero = v.parts ? v.parts->aero : kDefaults;
    const double mass = MassOf(v);
    Loads loads;
    if (!aero.airfoils.empty()) {
        if (s.z == 0) {
            return {};  // the simulator's airfoils meet no flow then, and nothing damps
        }
        Airfoils(v, aero, flow, mass, dt, loads);
    } else {
        CrossSections(v, aero, flow, mass, loads);
    }
    v.lift = loads.lift;
    v.drag = loads.drag;
    return loads.sum;
}

}  // namespace host::detail
