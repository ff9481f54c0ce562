// Orbits and frames: a vessel's osculating elements about the body it is near, and the queries
// about objects and their frames. The headless bodies stand still and do not turn, so a body's
// frame is the global one and its velocity zero.
#include <cmath>
#include <map>

#include "host/src/files/Log.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"

using namespace host::detail;

namespace {

// The simulator's frames are left-handed with y up; the orbit formulas want a right-handed
// frame with z up, which swapping y and z gives.
VECTOR3 RightHanded(const VECTOR3& v) {
    return _V(v.x, v.z, v.y);
}

// The elements of the state R, V (relative to the body, right-handed) about a body of
// gravitational parameter MU, and what follows from them.
void Elements(const VECTOR3& r, const VECTOR3& v, double mu, ELEMENTS& el, ORBITPARAM& prm) {
    const double rl = length(r), v2 = dotp(v, v);
    const VECTOR3 h = crossp(r, v);
    const double hl = length(h);
    const VECTOR3 ev = crossp(v, h) / mu - r / rl;
    const double e = length(ev);
    el.a = 1.0 / (2.0 / rl - v2 / mu);
    el.e = e;
    el.i = hl > 0 ? std::acos(std::clamp(h.z / hl, -1.0, 1.0)) : 0.0;
    const VECTOR3 node = _V(-h.y, h.x, 0);  // towards the ascending node
    const double nl = length(node);
    el.theta = nl > 1e-12 * hl && nl > 0 ? posangle(std::atan2(node.y, node.x)) : 0.0;
    // Longitude of the periapsis: the node's longitude plus the argument of the periapsis.
    double omega = 0;
    if (e > 1e-12) {
        const VECTOR3 ref = nl > 1e-12 * hl && nl > 0 ? node / nl : _V(1, 0, 0);
        omega = std::acos(std::clamp(dotp(ref, ev) / e, -1.0, 1.0));
        if (ev.z < 0) {
            omega = PI2 - omega;
        }
    }
    el.omegab = posangle(el.theta + omega);
    double tra = 0;  // true anomaly
    if (e > 1e-12) {
        tra = std::acos(std::clamp(dotp(ev, r) / (e * rl), -1.0, 1.0));
        if (dotp(r, v) < 0) {
            tra = PI2 - tra;
        }
    } else {
        const VECTOR3 ref = nl > 0 ? node / nl : _V(1, 0, 0);
        tra =
            posangle(std::atan2(dotp(crossp(ref, r), h) / (hl > 0 ? hl : 1), dotp(ref, r)) - omega);
    }
    double eca = 0, mna = 0;  // eccentric and mean anomalies
    if (e < 1.0) {
        eca = 2.0 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(tra / 2));
        mna = posangle(eca - e * std::sin(eca));
        eca = posangle(eca);
    } else {
        eca = 2.0 * std::atanh(std::sqrt((e - 1) / (e + 1)) * std::tan(tra / 2));
        mna = e * std::sinh(eca) - eca;
    }
    el.L = posangle(el.omegab + mna);
    const double n = std::sqrt(mu / std::fabs(el.a * el.a * el.a));  // mean motion
    prm.SMi = e < 1.0 ? el.a * std::sqrt(1 - e * e) : -el.a * std::sqrt(e * e - 1);
    prm.PeD = el.a * (1 - e);
    prm.ApD = e < 1.0 ? el.a * (1 + e) : -1.0;
    prm.MnA = mna;
    prm.TrA = tra;
    prm.MnL = posangle(el.omegab + mna);
    prm.TrL = posangle(el.omegab + tra);
    prm.EcA = eca;
    prm.Lec = el.a * e;
    prm.T = e < 1.0 ? PI2 / n : -1.0;
    prm.PeT = e < 1.0 ? (PI2 - mna) / n : -mna / n;
    prm.ApT = e < 1.0 ? posangle(PI - mna) / n : -1.0;
}

// The vessel's elements about body B.
bool ElementsAbout(const VesselRecord& v, const Body& b, ELEMENTS& el, ORBITPARAM& prm) {
    const VECTOR3 r = RightHanded(v.pos - b.pos);
    if (length(r) <= 0 || b.gm <= 0) {
        return false;
    }
    Elements(r, RightHanded(v.vel), b.gm, el, prm);
    return true;
}

// The distance of an apsis (ORBITPARAM's PeD or ApD) about the gravity reference, which is
// answered; 0 and null without elements.
OBJHANDLE ApsisDistance(const VESSEL& v, double ORBITPARAM::*apsis, double& distance) {
    ELEMENTS el;
    ORBITPARAM prm;
    const bool known = v.GetElements(nullptr, el, &prm);
    distance = known ? prm.*apsis : 0.0;
    return known ? v.GetGravityRef() : nullptr;
}

// OBJ's global position or velocity (as GLOBAL answers it) less REF's.
void Relative(void (*global)(OBJHANDLE, VECTOR3*), OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* out) {
    VECTOR3 a = _V(0, 0, 0), ref = a;
    global(hObj, &a);
    global(hRef, &ref);
    if (out != nullptr) {
        *out = a - ref;
    }
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
const OBJHANDLE VESSEL::GetGravityRef() const {
    VesselRecord* v = SelfRecord(vessel, "GetGravityRef");
    return v != nullptr ? v->body : nullptr;
}

const OBJHANDLE VESSEL::GetAtmRef() const {
    SelfRecord(vessel, "GetAtmRef");
    return nullptr;
}
#pragma GCC diagnostic pop

OBJHANDLE VESSEL::GetElements(ELEMENTS& el, double& mjd_ref) const {
    VesselRecord* v = SelfRecord(vessel, "GetElements");
    ORBITPARAM prm;
    mjd_ref = oapiGetSimMJD();
    if (v == nullptr || v->body == nullptr || !ElementsAbout(*v, *v->body, el, prm)) {
        el = ELEMENTS{};
        return nullptr;
    }
    return v->body;
}

bool VESSEL::GetElements(OBJHANDLE hRef, ELEMENTS& el, ORBITPARAM* prm, double /*mjd_ref*/,
                         int /*frame*/) const {
    VesselRecord* v = SelfRecord(vessel, "GetElements");
    Body* b = hRef != nullptr ? FindBody(hRef) : (v != nullptr ? v->body : nullptr);
    ORBITPARAM p;
    if (v == nullptr || b == nullptr || !ElementsAbout(*v, *b, el, p)) {
        if (v != nullptr && b == nullptr) {
            WriteLog("Host: GetElements: invalid reference body handle");
        }
        el = ELEMENTS{};
        if (prm != nullptr) {
            *prm = ORBITPARAM{};
        }
        return false;
    }
    if (prm != nullptr) {
        *prm = p;
    }
    return true;
}

OBJHANDLE VESSEL::GetApDist(double& apdist) const {
    return ApsisDistance(*this, &ORBITPARAM::ApD, apdist);
}

OBJHANDLE VESSEL::GetPeDist(double& pedist) const {
    return ApsisDistance(*this, &ORBITPARAM::PeD, pedist);
}

void VESSEL::GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const {
    VesselRecord* v = SelfRecord(vessel, "GlobalRot");
    rglob = v != nullptr ? mul(v->rot, rloc) : rloc;
}

void VESSEL::GetAngularMoment(VECTOR3& amom) const {
    VECTOR3 avel, pmi;
    GetAngularVel(avel);
    GetPMI(pmi);
    const double m = GetMass();
    amom = _V(avel.x * pmi.x * m, avel.y * pmi.y * m, avel.z * pmi.z * m);
}

bool VESSEL::GetSuperstructureCG(VECTOR3& cg) const {
    SelfRecord(vessel, "GetSuperstructureCG");
    cg = _V(0, 0, 0);
    return false;  // the host does not weigh docked structures together
}

int oapiGetObjectType(OBJHANDLE hObj) {
    if (oapiIsVessel(hObj)) {
        return OBJTP_VESSEL;
    }
    return FindBody(hObj) != nullptr ? OBJTP_PLANET : OBJTP_INVALID;
}

OBJHANDLE oapiGetGbodyParent(OBJHANDLE hBody) {
    // The headless bodies are not ordered into a hierarchy: each stands alone.
    FindBody(hBody);
    return nullptr;
}

double oapiGetEmptyMass(OBJHANDLE hVessel) {
    VESSEL* v = oapiGetVesselInterface(hVessel);
    return v != nullptr ? v->GetEmptyMass() : 0.0;
}

void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* pos) {
    Relative(oapiGetGlobalPos, hObj, hRef, pos);
}

void oapiGetRelativeVel(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* vel) {
    Relative(oapiGetGlobalVel, hObj, hRef, vel);
}

void oapiGetPlanetObliquityMatrix(OBJHANDLE hPlanet, MATRIX3* mat) {
    if (mat == nullptr) {
        return;
    }
    const Body* b = FindBody(hPlanet);
    *mat = b != nullptr ? EclipticTilt(*b) : _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

double oapiGetPlanetPeriod(OBJHANDLE hPlanet) {
    const Body* b = FindBody(hPlanet);
    return b != nullptr ? b->rotPeriod : 0.0;
}

const ATMCONST* oapiGetPlanetAtmConstants(OBJHANDLE hPlanet) {
    const Body* b = FindBody(hPlanet);
    if (b == nullptr || b->atmosphere.kind == Atmosphere::Kind::None) {
        return nullptr;
    }
    // Kept per body for the caller to read; refreshed at every call, as a tree may change it.
    static std::map<const Body*, ATMCONST> constants;
    const Atmosphere& a = b->atmosphere;
    ATMCONST& c = constants[b];
    c = ATMCONST{};
    c.p0 = a.pressure0;
    c.rho0 = a.density0;
    c.R = a.gasConstant;
    c.gamma = a.gamma;
    c.C = a.pressure0 > 0 ? a.density0 * (b->gm / (b->radius * b->radius)) / a.pressure0 : 0.0;
    c.altlimit = a.altitudeLimit;
    c.radlimit = b->radius + a.altitudeLimit;
    return &c;
}

BOOL oapiGetHeading(OBJHANDLE hVessel, double* heading) {
    VesselRecord* v = FindVessel(hVessel);
    if (v == nullptr || heading == nullptr) {
        return FALSE;
    }
    *heading = HeadingOf(*v);
    return TRUE;
}

void oapiGlobalToLocal(OBJHANDLE hObj, const VECTOR3* glob, VECTOR3* loc) {
    if (glob == nullptr || loc == nullptr) {
        return;
    }
    // An object's local frame is its own axes: a vessel's, or a body's turning with it.
    VECTOR3 origin;
    MATRIX3 axes;
    oapiGetGlobalPos(hObj, &origin);
    oapiGetRotationMatrix(hObj, &axes);
    *loc = tmul(axes, *glob - origin);
}

void oapiLocalToEqu(OBJHANDLE hObj, const VECTOR3& loc, double* lng, double* lat, double* rad) {
    VECTOR3 origin;
    MATRIX3 axes;
    oapiGetGlobalPos(hObj, &origin);
    oapiGetRotationMatrix(hObj, &axes);
    oapiGlobalToEqu(hObj, origin + mul(axes, loc), lng, lat, rad);
}
