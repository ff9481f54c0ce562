// Aerodynamic loads: the airfoil model when a vessel has airfoils, the cross-section model
// otherwise.
#include "host/src/world/AirLoads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/src/attachments/Attachments.h"
#include "host/src/files/Log.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Air.h"
#include "host/src/world/Frames.h"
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

// A number for the log, as %g writes it ("nan" and "inf" included).
std::string Number(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}

std::string Numbers(const VECTOR3& v) {
    return Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z);
}

// What one source gives: its force and torque, and of the force its lift and its drag.
struct Share {
    VECTOR3 force{}, torque{}, lift{}, drag{};
};

// FORCE acting at AT, of which LIFT is lift and DRAG drag.
Share ForceAt(const VECTOR3& force, const VECTOR3& at, const VECTOR3& lift, const VECTOR3& drag) {
    return {force, crossp(force, at), lift, drag};
}

// The loads summed, with the lift (not the side forces) and the drag among them.
struct Loads {
    AirLoads sum;
    VECTOR3 lift{}, drag{};

    // Adds SHARE of SOURCE, or leaves it out of the frame when any of it is not finite: the log
    // says so once, with what DESCRIBE answers.
    template <typename Describe>
    void Take(VesselRecord& v, AirSource source, const Share& share, Describe&& describe) {
        if (!IsFinite(share.force) || !IsFinite(share.torque) || !IsFinite(share.lift) ||
            !IsFinite(share.drag)) {
            SayNotFiniteOnce(v, source, [&] {
                return "the air's load of " + describe() +
                       " is not finite; it is left out of every frame in which it is not";
            });
            return;
        }
        sum.force += share.force;
        sum.torque += share.torque;
        lift += share.lift;
        drag += share.drag;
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
    int index = 0;
    for (const AirfoilRecord* a : aero.airfoils) {
        ++index;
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
        Share share = ForceAt(lift + drag, a->ref, vertical ? lift : _V(0, 0, 0), drag);
        (vertical ? share.torque.x : share.torque.y) += cm * q * a->S * a->c;
        loads.Take(v, AirSource::Airfoil, share, [&] {
            return "airfoil " + std::to_string(index) + " (CL " + Number(cl) + ", CM " +
                   Number(cm) + ", CD " + Number(cd) + ", chord " + Number(a->c) + ", area " +
                   Number(a->S) + ", at " + Numbers(a->ref) + ")";
        });
    }
    index = 0;
    for (const ControlSurfaceRecord* c : aero.controlSurfaces) {
        ++index;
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
        loads.Take(v, AirSource::ControlSurface,
                   ForceAt(lift + drag, c->ref, aboutX ? lift : _V(0, 0, 0), drag), [&] {
                       return "control surface " + std::to_string(index) + " (area " +
                              Number(c->area) + ", dCl " + Number(c->dCl) + ", at " +
                              Numbers(c->ref) + ")";
                   });
    }
    index = 0;
    for (const DragElementRecord& d : aero.dragElements) {
        ++index;
        const double level = *d.level;
        const VECTOR3 drag = flow.along * (-q * level * d.factor);
        loads.Take(v, AirSource::DragElement, ForceAt(drag, d.ref, _V(0, 0, 0), drag), [&] {
            return "drag element " + std::to_string(index) + " (level " + Number(level) +
                   ", factor " + Number(d.factor) + ", at " + Numbers(d.ref) + ")";
        });
    }
    // Angular damping, never more than stops the turn in one frame.
    const double damping =
        0.5 * air.density * (air.speed + kDampingSpeed) * (air.speed + kDampingSpeed) * cs.y;
    const VECTOR3 w = SpinOf(v);
    Share share;
    for (int i = 0; i < 3; ++i) {
        const double cap = dt > 0 ? v.pmi.data[i] * mass / dt : 0.0;
        share.torque.data[i] = -std::min(damping * aero.rotDrag.data[i], cap) * w.data[i];
    }
    loads.Take(v, AirSource::Damping, share, [&] {
        return "the rotation damping (rotation drag " + Numbers(aero.rotDrag) +
               ", cross sections " + Numbers(cs) + ")";
    });
}

void CrossSections(VesselRecord& v, const AeroSet& aero, const Flow& flow, double mass,
                   Loads& loads) {
    const AirState& air = flow.air;
    const VECTOR3& cs = v.crossSections;
    const VECTOR3& u = flow.along;
    // Moving backward takes the forward coefficient too, as in the simulator.
    const double cd = 0.5 * (cs.x * aero.cw[2] * std::abs(u.x) + cs.y * aero.cw[3] * std::abs(u.y) +
                             cs.z * aero.cw[0] * std::abs(u.z));
    const VECTOR3 drag = u * (-air.dynPressure * cd);
    loads.Take(v, AirSource::CrossSections, ForceAt(drag, _V(0, 0, 0), _V(0, 0, 0), drag), [&] {
        return "the drag of the cross sections " + Numbers(cs) + " (CW " + Number(aero.cw[0]) +
               ", " + Number(aero.cw[2]) + ", " + Number(aero.cw[3]) + ")";
    });
    if (aero.liftFunc != nullptr) {
        double cl = 0;
        Guarded("lift coefficient", &v, [&] { cl = aero.liftFunc(air.aoa); });
        const double l = cl * air.dynPressure * cs.y;
        const VECTOR3 lift = flow.lift * l;
        const double spread = aero.wingAspect * aero.wingEffectiveness;
        const VECTOR3 induced = u * (spread > 0 ? -l * cl / spread : 0.0);
        loads.Take(v, AirSource::LiftFunction, ForceAt(lift + induced, _V(0, 0, 0), lift, induced),
                   [&] { return "the lift coefficient function (CL " + Number(cl) + ")"; });
    }
    const VECTOR3 w = SpinOf(v);
    Share share;
    for (int i = 0; i < 3; ++i) {
        share.torque.data[i] = -v.size * mass * air.density * w.data[i] * aero.rotDrag.data[i];
    }
    loads.Take(v, AirSource::Damping, share, [&] {
        return "the rotation damping (rotation drag " + Numbers(aero.rotDrag) + ", size " +
               Number(v.size) + ")";
    });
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
    if (!IsFinite(loads.sum.force) || !IsFinite(loads.sum.torque)) {
        // Each load finite, their sum beyond a double.
        SayNotFiniteOnce(v, AirSource::Sum, [] {
            return std::string(
                "the air's loads together are not finite; the air is left out "
                "of every frame in which they are not");
        });
        return {};
    }
    v.lift = loads.lift;
    v.drag = loads.drag;
    return loads.sum;
}

bool FirstNotFinite(VesselRecord& v, AirSource source) {
    unsigned& said = PartsOf(v).aero.notFiniteSaid;
    const unsigned bit = static_cast<unsigned>(source);
    if (said & bit) {
        return false;
    }
    said |= bit;
    return true;
}

void WriteNotFinite(const VesselRecord& v, const std::string& what) {
    WriteLog("Host: vessel " + v.name + ": " + what + " (said once)");
}

}  // namespace host::detail
