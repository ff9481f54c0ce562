/*
 * Reads and sets where a vessel is, how it moves and how it is turned. FillStatus and ApplyStatus
 * translate between a vessel's record and a VESSELSTATUS2, and the VESSEL methods below wrap them
 * or answer single questions from the same record. Setting a state on a vessel that carries others
 * also moves those, through PlaceChildren, while an attached vessel refuses a state because its
 * parent places it. A method whose handle has no record answers with zeros, null or false, or does
 * nothing.
 */
#include <cmath>

#include "Attachments.h"
#include "Frames.h"
#include "Log.h"
#include "StateLines.h"
#include "VesselState.h"

namespace host::detail {

// A vessel with nothing above it is its own top parent, so its own flag is used.
bool IsLanded(const VesselRecord& v) {
    return TopParent(v).landed;
}

// The version field is not written; the caller has checked that it is 2.
void FillStatus(const VesselRecord& v, VESSELSTATUS2& s) {
    s.rbody = v.body;
    s.base = nullptr;
    s.port = 0;
    s.status = IsLanded(v) ? 1 : 0;
    s.rpos = v.pos - v.body->pos;
    s.rvel = s.status == 1 ? _V(0, 0, 0) : v.vel;
    s.vrot = _V(0, 0, 0);
    if (s.status == 1) {
        // For a landed vessel, vrot.x carries the altitude instead of a rotation rate. ApplyStatus
        // reads it back from there for an explicit pose.
        s.vrot.x = AltitudeOf(v);
    }
    s.arot = ArotFromRotation(v.rot);
    double rad;
    EquatorialPosition(*v.body, v.pos, s.surf_lng, s.surf_lat, rad);
    s.surf_hdg = HeadingOf(v);
    s.nfuel = 0;
    s.nthruster = 0;
    s.ndockinfo = 0;
}

void SetLandedLevel(VesselRecord& v, Body& body, double lng, double lat, double hdg) {
    v.body = &body;
    v.rot = LevelRotation(lng, lat, hdg);
    // The centre stands above the surface by the level elevation: with a radius of 6371000 m and
    // an elevation of 2 m it is 6371002 m from the body's centre.
    v.pos = body.pos + HorizonUp(lng, lat) * (body.radius + LevelElevation(v));
    v.vel = _V(0, 0, 0);
    v.landed = true;
    v.contact = true;
    v.restTime = 0;
    // Comes last, since the children are placed from the pose just set.
    PlaceChildren(v);
}

// Replaces the whole pose, or changes nothing when the body is unknown or the vessel is attached.
// A status other than 1 counts as flight.
void ApplyStatus(VesselRecord& v, const VESSELSTATUS2& s) {
    // A null rbody keeps the current body; a handle that is no known body gives null and the state
    // is dropped.
    Body* body = s.rbody != nullptr ? FindBody(s.rbody) : v.body;
    if (body == nullptr) {
        WriteLog("Host: DefSetStateEx for " + v.name + ": unknown reference body, state ignored");
        return;
    }
    if (ParentOf(v) != nullptr) {
        WriteLog("Host: DefSetStateEx for " + v.name + ": the vessel is attached, state ignored");
        return;
    }
    if (s.status == 1) {
        // arot.x doubles as a switch: up to the limit, the limit included, the record gives a full
        // pose; above it, the vessel is stood level by heading. A NaN fails the comparison and so
        // also takes the level path.
        if (s.arot.x <= host::kExplicitPoseMaxArot) {
            // An explicit pose: orientation from arot, centre at elevation vrot.x.
            v.body = body;
            v.rot = RotationFromArot(s.arot);
            v.pos = body->pos + HorizonUp(s.surf_lng, s.surf_lat) * (body->radius + s.vrot.x);
            v.vel = _V(0, 0, 0);
            v.landed = true;
            v.contact = true;
            v.restTime = 0;
            PlaceChildren(v);
        } else {
            SetLandedLevel(v, *body, s.surf_lng, s.surf_lat, s.surf_hdg);
        }
        return;
    }
    v.body = body;
    // In flight the position comes from rpos alone; the surface longitude, latitude and heading
    // are not read.
    v.pos = body->pos + s.rpos;
    v.vel = s.rvel;
    v.rot = RotationFromArot(s.arot);
    v.landed = false;
    v.contact = false;
    v.restTime = 0;
    PlaceChildren(v);
}

}  // namespace host::detail

using namespace host::detail;

void VESSEL::GetGlobalPos(VECTOR3& pos) const {
    VesselRecord* v = SelfRecord(vessel, "GetGlobalPos");
    pos = v != nullptr ? v->pos : _V(0, 0, 0);
}

void VESSEL::GetGlobalVel(VECTOR3& vel) const {
    VesselRecord* v = SelfRecord(vessel, "GetGlobalVel");
    vel = v != nullptr ? v->vel : _V(0, 0, 0);
}

namespace {

// Tries the handle as a vessel, then as a body. Bodies stand still in this world, so their
// velocity is zero. On false, neither output is written.
bool PositionOf(OBJHANDLE h, VECTOR3& pos, VECTOR3& vel) {
    if (VesselRecord* r = FindVessel(h)) {
        pos = r->pos;
        vel = r->vel;
        return true;
    }
    if (Body* b = FindBody(h)) {
        pos = b->pos;
        vel = _V(0, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

void VESSEL::GetRelativePos(OBJHANDLE hRef, VECTOR3& pos) const {
    VesselRecord* v = SelfRecord(vessel, "GetRelativePos");
    VECTOR3 rp, rv;
    if (v == nullptr || !PositionOf(hRef, rp, rv)) {
        // The reference is blamed only if the vessel itself was found.
        if (v != nullptr) {
            WriteLog("Host: GetRelativePos: invalid reference object handle");
        }
        pos = _V(0, 0, 0);
        return;
    }
    // Points from the reference to the vessel: 100 against a reference at 40 gives +60.
    pos = v->pos - rp;
}

void VESSEL::GetRelativeVel(OBJHANDLE hRef, VECTOR3& vel) const {
    VesselRecord* v = SelfRecord(vessel, "GetRelativeVel");
    VECTOR3 rp, rv;
    if (v == nullptr || !PositionOf(hRef, rp, rv)) {
        if (v != nullptr) {
            WriteLog("Host: GetRelativeVel: invalid reference object handle");
        }
        vel = _V(0, 0, 0);
        return;
    }
    vel = v->vel - rv;
}

void VESSEL::GetRotationMatrix(MATRIX3& R) const {
    VesselRecord* v = SelfRecord(vessel, "GetRotationMatrix");
    // Without a record the answer is the identity, which is still a usable rotation.
    R = v != nullptr ? v->rot : _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

void VESSEL::Global2Local(const VECTOR3& glob, VECTOR3& loc) const {
    VesselRecord* v = SelfRecord(vessel, "Global2Local");
    // tmul multiplies by the transposed matrix, which for a rotation is its inverse. This undoes
    // Local2Global: shift to the vessel's centre first, then turn into its axes.
    loc = v != nullptr ? tmul(v->rot, glob - v->pos) : _V(0, 0, 0);
}

void VESSEL::Local2Global(const VECTOR3& loc, VECTOR3& glob) const {
    VesselRecord* v = SelfRecord(vessel, "Local2Global");
    glob = v != nullptr ? mul(v->rot, loc) + v->pos : _V(0, 0, 0);
}

void VESSEL::HorizonRot(const VECTOR3& rloc, VECTOR3& rhorizon) const {
    VesselRecord* v = SelfRecord(vessel, "HorizonRot");
    if (v == nullptr) {
        rhorizon = _V(0, 0, 0);
        return;
    }
    double lng, lat, rad;
    EquatorialPosition(*v->body, v->pos, lng, lat, rad);
    // Two turns, from vessel axes to global and from global to the horizon frame at the vessel's
    // position. Nothing is shifted, so this suits directions and not points.
    rhorizon = tmul(HorizonFrame(lng, lat), mul(v->rot, rloc));
}

void VESSEL::HorizonInvRot(const VECTOR3& rhorizon, VECTOR3& rloc) const {
    VesselRecord* v = SelfRecord(vessel, "HorizonInvRot");
    if (v == nullptr) {
        rloc = _V(0, 0, 0);
        return;
    }
    double lng, lat, rad;
    EquatorialPosition(*v->body, v->pos, lng, lat, rad);
    // The same two turns undone in reverse order.
    rloc = tmul(v->rot, mul(HorizonFrame(lng, lat), rhorizon));
}

OBJHANDLE VESSEL::GetSurfaceRef() const {
    VesselRecord* v = SelfRecord(vessel, "GetSurfaceRef");
    // The handle is the Body pointer itself, which FindBody accepts back.
    return v != nullptr ? v->body : nullptr;
}

OBJHANDLE VESSEL::GetEquPos(double& longitude, double& latitude, double& radius) const {
    VesselRecord* v = SelfRecord(vessel, "GetEquPos");
    if (v == nullptr) {
        longitude = latitude = radius = 0;
        return nullptr;
    }
    EquatorialPosition(*v->body, v->pos, longitude, latitude, radius);
    return v->body;
}

double VESSEL::GetAltitude() const {
    VesselRecord* v = SelfRecord(vessel, "GetAltitude");
    return v != nullptr ? AltitudeOf(*v) : 0.0;
}

bool VESSEL::GroundContact() const {
    VesselRecord* v = SelfRecord(vessel, "GroundContact");
    // An attached vessel reports no contact even when the whole stack stands on the ground.
    // GetFlightStatus differs: it asks the top parent and answers 1 there.
    if (v == nullptr || ParentOf(*v) != nullptr) {
        return false;
    }
    return v->landed || v->contact;
}

DWORD VESSEL::GetFlightStatus() const {
    VesselRecord* v = SelfRecord(vessel, "GetFlightStatus");
    return v != nullptr && IsLanded(*v) ? 1u : 0u;
}

void VESSEL::GetStatusEx(void* status) const {
    VesselRecord* v = SelfRecord(vessel, "GetStatusEx");
    if (v == nullptr) {
        return;
    }
    if (status == nullptr) {
        WriteLog("Host: GetStatusEx: null status");
        return;
    }
    auto* s = static_cast<VESSELSTATUS2*>(status);
    // The caller must set version before the call, since the pointer is untyped and this field
    // tells how the rest is laid out.
    if (s->version != 2) {
        WriteLog("Host: GetStatusEx: unsupported status version " + std::to_string(s->version));
        return;
    }
    FillStatus(*v, *s);
}

// Although const, this changes the vessel: the state lives in the record and not in the VESSEL
// object.
void VESSEL::DefSetStateEx(const void* status) const {
    VesselRecord* v = SelfRecord(vessel, "DefSetStateEx");
    if (v == nullptr) {
        return;
    }
    if (status == nullptr) {
        WriteLog("Host: DefSetStateEx: null status");
        return;
    }
    const auto* s = static_cast<const VESSELSTATUS2*>(status);
    if (s->version != 2) {
        WriteLog("Host: DefSetStateEx: unsupported status version " + std::to_string(s->version));
        return;
    }
    ApplyStatus(*v, *s);
}

void VESSEL::ParseScenarioLineEx(char* line, void* status) const {
    VesselRecord* v = SelfRecord(vessel, "ParseScenarioLineEx");
    World& w = TheWorld();
    if (v == nullptr || line == nullptr) {
        return;
    }
    // The pointer must be the very ScenarioState now being loaded, or the cast below would read
    // some other structure as one. Null is tested separately because it would equal loadingState
    // when that is null too.
    if (status == nullptr || status != w.loadingState) {
        WriteLog("Host: ParseScenarioLineEx for " + v->name +
                 ": not the status handed to clbkLoadStateEx, line ignored");
        return;
    }
    // The result is dropped, since ParseStateLine logs a bad line itself.
    ParseStateLine(line, *static_cast<ScenarioState*>(status), v->name);
}
