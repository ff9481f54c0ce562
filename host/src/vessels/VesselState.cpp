// Vessel states: GetStatusEx and DefSetStateEx with VESSELSTATUS2 records, the landed poses and
// the vessel's position queries.
#include "host/src/vessels/VesselState.h"

#include <algorithm>
#include <cmath>

#include "host/src/attachments/Attachments.h"
#include "host/src/attachments/Docking.h"
#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/scenarios/Bases.h"
#include "host/src/scenarios/PartLines.h"
#include "host/src/scenarios/StateLines.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Landed.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

// Asks the top of the attachment tree, not the vessel's own flag, so a child carried by a landed
// parent counts as landed too.
bool IsLanded(const VesselRecord& v) {
    return TopParent(v).landed;
}

// Fills the record in place and leaves its version and flag as the caller set them. The vessel
// must have a body. Velocity goes out as stored, which is relative to that body.
void FillStatus(const VesselRecord& v, VESSELSTATUS2& s) {
    s.rbody = v.body;
    s.base = v.base;
    s.port = v.base != nullptr ? v.pad : -1;
    s.status = IsLanded(v) ? 1 : 0;
    s.rpos = v.pos - v.body->pos;
    s.rvel = v.vel;
    s.vrot = _V(0, 0, 0);
    // A landed status carries the altitude in vrot.x, the field PlaceOf reads back as elevation,
    // so a landed pose survives being read and set again.
    if (s.status == 1) {
        s.vrot.x = AltitudeOf(v);
    }
    s.arot = StateArot(v, s.status == 1);
    double rad;
    EquatorialPosition(*v.body, v.pos, s.surf_lng, s.surf_lat, rad);
    s.surf_hdg = HeadingOf(v);
    // Counts left over in a reused record are cleared before FillPartsStatus takes it on.
    s.nfuel = 0;
    s.nthruster = 0;
    s.ndockinfo = 0;
    FillPartsStatus(v, s);
}

// Lands the vessel where it is: position and orientation stay, the velocity becomes that of the
// ground below it. ClearGroundState has to come first, since it resets the two flags set here; it
// also drops any base and pad. The children are placed last, from the finished state.
void SetLanded(VesselRecord& v) {
    ClearGroundState(v);
    v.vel = SurfaceVelocity(*v.body, v.pos - v.body->pos);
    v.landed = true;
    v.contact = true;
    PlaceChildren(v);
}

// With groundHeld off, StandsAsSet compares global positions again until the vessel is next held
// to the ground.
void ClearGroundState(VesselRecord& v) {
    v.landed = false;
    v.contact = false;
    v.restTiming = false;
    v.groundHeld = false;
    v.base = nullptr;
    v.pad = -1;
}

// The reset runs before the list, so with both flags set the listed tanks get their levels and the
// others end empty. Without the reset, unlisted tanks keep their mass. If an index is listed
// twice, the later entry wins.
void ApplyFuel(VesselRecord& v, const VESSELSTATUS2& s) {
    if (s.flag & VS_FUELRESET) {
        for (PropellantRecord* p : v.propellants) {
            p->mass = 0;
        }
    }
    if (!(s.flag & VS_FUELLIST) || s.nfuel == 0) {
        return;
    }
    if (s.fuel == nullptr) {
        WriteLog("Host: state of " + v.name + ": a fuel list of " + std::to_string(s.nfuel) +
                 " entries without entries, ignored");
        return;
    }
    for (DWORD i = 0; i < s.nfuel; ++i) {
        const auto& f = s.fuel[i];
        if (f.idx < v.propellants.size()) {
            PropellantRecord* p = v.propellants[f.idx];
            // Level is a fraction of the tank: 0.25 of a 500 kg tank gives 125 kg, and 1.2 is cut
            // to 1 and fills it. fmax returns the number when the other argument is NaN, so a NaN
            // level empties the tank.
            p->mass = std::fmin(std::fmax(f.level, 0.0), 1.0) * p->maxMass;
        } else {
            WriteLog("Host: state of " + v.name + ": no propellant resource " +
                     std::to_string(f.idx));
        }
    }
}

namespace {

// Where a status puts a free vessel, before it is taken.
struct Place {
    // Worked out apart from the vessel, so that ApplyStatus can still refuse the result without
    // having moved anything.
    VECTOR3 pos{}, vel{};
    MATRIX3 rot{};
    bool landed = false;
    bool onGear = false;  // landed without a pose
    Base* base = nullptr;
    int pad = -1;
};

// The base and pad a landed status names, as far as they exist on BODY.
void BaseOfStatus(const VesselRecord& v, const Body& body, const VESSELSTATUS2& s, Place& place) {
    if (s.base == nullptr) {
        return;
    }
    // Base and pad are only noted with the place; the position comes from surf_lng and surf_lat in
    // either case. A base on another body is dropped together with its pad.
    Base* base = FindBase(s.base);
    if (base == nullptr || base->body != &body) {
        WriteLog("Host: state of " + v.name + ": not a base of " + body.name +
                 "; surf_lng and surf_lat are used");
        return;
    }
    place.base = base;
    // With 3 pads, ports 0 to 2 are taken. Port 3 or -2 is logged and the base is kept with pad
    // -1, while -1 itself means no pad and passes silently.
    if (s.port >= 0 && static_cast<size_t>(s.port) < base->pads.size()) {
        place.pad = s.port;
    } else if (s.port != -1) {
        WriteLog("Host: state of " + v.name + ": base " + base->name + " has no pad " +
                 std::to_string(s.port) + "; surf_lng and surf_lat are used");
    }
}

// A landed status stands the vessel at (surf_lng, surf_lat), on a pad it names too: in the
// explicit pose of arot at elevation vrot.x, exactly as given, or on its gear with heading
// surf_hdg (placed once its tanks are filled: its weight presses the gear). A flying one sets it
// free at rpos with rvel; one inside its body is lifted onto the surface. SET is the state as the
// status gave it.
Place PlaceOf(const VesselRecord& v, const Body& body, const VESSELSTATUS2& s,
              VesselRecord::SetState& set) {
    Place place;
    set.arot = s.arot;
    if (s.status == 1) {
        place.landed = true;
        BaseOfStatus(v, body, s, place);
        double elevation = s.vrot.x;
        // An arot.x above the limit says that no explicit pose was given; arot is then not used
        // for the rotation, and the heading alone turns the level vessel.
        set.levelStand = s.arot.x > host::kExplicitPoseMaxArot;
        if (!set.levelStand) {
            place.rot = RotationFromStateArot(body, s.arot, true);
        } else {
            place.rot = LevelRotation(body, s.surf_lng, s.surf_lat, s.surf_hdg);
            place.onGear = true;
            // Only an estimate, made before the tanks are filled; ApplyStatus replaces it once
            // StandOnGear has placed the vessel at its real mass.
            elevation = LevelElevation(v);
        }
        place.pos = SurfacePosition(body, s.surf_lng, s.surf_lat, body.radius + elevation);
        place.vel = SurfaceVelocity(body, place.pos - body.pos);
        set.lng = s.surf_lng;
        set.lat = s.surf_lat;
        set.heading = s.surf_hdg;
        set.elevation = elevation;
        return place;
    }
    VECTOR3 rpos = s.rpos;
    const double r = length(rpos);
    // Scales the position outwards along its own direction: at r = 500 km in a body of 1000 km
    // radius the factor is 2. A NaN distance fails this comparison and is refused later by the
    // finite check in ApplyStatus.
    if (r < body.radius) {
        WriteLog("Host: state of " + v.name + ": " + FormatNumber(body.radius - r) + " m inside " +
                 body.name + "; lifted onto its surface");
        rpos *= body.radius / r;
    }
    place.pos = body.pos + rpos;
    place.vel = s.rvel;
    place.rot = RotationFromArot(s.arot);
    // The position as given, before any lifting, so it can differ from the pos that ApplyStatus
    // records.
    set.rpos = s.rpos;
    set.rvel = s.rvel;
    return place;
}

}  // namespace

// Either refuses the status with the vessel unchanged and returns false, or takes it and returns
// true. True does not mean that the vessel moved: one held by a structure takes only fuel and
// parts. The reason for a refusal goes to problem when given, otherwise to the log.
bool ApplyStatus(VesselRecord& v, const VESSELSTATUS2& s, std::string* problem) {
    auto fail = [&](const std::string& why) {
        if (problem != nullptr) {
            *problem = why;
        } else {
            WriteLog("Host: state of " + v.name + ": " + why + ", ignored");
        }
        return false;
    };
    // A null rbody keeps the vessel at its present body; a handle that names no known body is
    // refused.
    Body* body = s.rbody != nullptr ? FindBody(s.rbody) : v.body;
    if (body == nullptr) {
        return fail("unknown reference body");
    }
    // The structure's leader or parent decides the place of this vessel, so a position set here
    // would conflict with it.
    if (const VesselRecord* placer = StructureParent(v)) {
        ApplyFuel(v, s);
        ApplyPartsStatus(v, s);
        WriteLog("Host: state of " + v.name + ": the vessel is attached or docked; it stays " +
                 "where " + placer->name + " puts it");
        return true;
    }
    // A zero rpos has no direction to lift along, and PlaceOf would divide by its length. Values
    // that are not finite pass on to the check below, which reports them in its own words.
    if (s.status == 0 && IsFinite(s.rpos) && !(length(s.rpos) > 0)) {
        return fail("flying at the centre of " + body->name);
    }
    VesselRecord::SetState set;
    const Place place = PlaceOf(v, *body, s, set);
    // The last point of refusal: everything up to here worked on copies, and from the next step on
    // the vessel itself changes.
    if (!IsFinite(place.pos) || !IsFinite(place.vel) || !IsFinite(place.rot)) {
        return fail("a position, velocity or orientation that is not finite");
    }
    // Fuel comes before the gear placement below, because MassOf must see the filled tanks.
    ApplyFuel(v, s);
    ApplyPartsStatus(v, s);
    v.body = body;
    v.pos = place.pos;
    v.vel = place.vel;
    v.rot = place.rot;
    if (place.onGear) {
        VECTOR3 rel;
        StandOnGear(v, MassOf(v), s.surf_lng, s.surf_lat, s.surf_hdg, v.rot, rel);
        v.pos = body->pos + rel;
        set.elevation = AltitudeOf(v);  // on its pressed gear, not the estimate it started from
    }
    if (place.landed) {
        // Taken again from the final position, since standing on the gear may have moved the
        // vessel from the place the first velocity was worked out for.
        v.vel = SurfaceVelocity(*body, v.pos - body->pos);
    }
    // Clears the landed flag, contact, base and pad, so it must come before the new ones are
    // stored.
    ClearGroundState(v);
    v.landed = place.landed;
    v.contact = place.landed;
    v.base = place.base;
    v.pad = place.pad;
    set.valid = true;
    set.body = body;
    // Recorded from the vessel after all adjustments, not from the status, because StandsAsSet
    // compares these numbers for exact equality.
    set.pos = v.pos;
    set.vel = v.vel;
    set.rot = v.rot;
    set.landed = v.landed;
    if (v.landed) {
        // Turned into the body's own frame, where a vessel resting on the ground keeps the same
        // numbers while the body rotates and its global position changes.
        const MATRIX3 turn = BodyRotationNow(*body);
        set.groundPos = tmul(turn, v.pos - body->pos);
        set.groundRot = mul(Transpose(turn), v.rot);
    }
    v.setState = set;
    PlaceChildren(v);
    return true;
}

// Returns the recorded state while the vessel still stands exactly there, otherwise null. The
// pointer leads into the vessel's own record, so the next status it takes overwrites what it
// shows.
const VesselRecord::SetState* StandsAsSet(const VesselRecord& v) {
    const VesselRecord::SetState& set = v.setState;
    // Exact comparison without tolerance: a change in the last digit of one component already
    // counts as having moved.
    auto same = [](const double* a, const double* b, int n) { return std::equal(a, a + n, b); };
    // A landed vessel the turning body has carried since is where it was set while its place in
    // the body's frame is.
    const bool carried = set.landed && v.landed && v.groundHeld;
    const bool placed = carried ? same(set.groundPos.data, v.groundPos.data, 3) &&
                                      same(set.groundRot.data, v.groundRot.data, 9)
                                : same(set.pos.data, v.pos.data, 3) &&
                                      same(set.vel.data, v.vel.data, 3) &&
                                      same(set.rot.data, v.rot.data, 9);
    const bool stands = set.valid && StructureParent(v) == nullptr && set.body == v.body &&
                        set.landed == v.landed && placed;
    return stands ? &set : nullptr;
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

// Looks among the vessels first, then the bodies. A body's velocity is zero because vessel
// velocities are kept relative to bodies. On false both outputs are left unset and must not be
// read.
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
    // The reference is not looked up for a bad vessel, and the line about the reference handle is
    // logged only when the vessel itself was good.
    if (v == nullptr || !PositionOf(hRef, rp, rv)) {
        if (v != nullptr) {
            WriteLog("Host: GetRelativePos: invalid reference object handle");
        }
        pos = _V(0, 0, 0);
        return;
    }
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
    R = v != nullptr ? v->rot : _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

void VESSEL::Global2Local(const VECTOR3& glob, VECTOR3& loc) const {
    VesselRecord* v = SelfRecord(vessel, "Global2Local");
    // The transposed product undoes the rotation, as the matrix is orthonormal. With no rotation
    // and the vessel at (100, 0, 0), the global point (105, 0, 0) becomes (5, 0, 0).
    loc = v != nullptr ? tmul(v->rot, glob - v->pos) : _V(0, 0, 0);
}

void VESSEL::Local2Global(const VECTOR3& loc, VECTOR3& glob) const {
    VesselRecord* v = SelfRecord(vessel, "Local2Global");
    // Rotates first and then shifts, the reverse order of Global2Local, so that the two undo each
    // other.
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
    // Goes from the vessel frame to global and from there to the horizon axes at its present
    // longitude and latitude. No position is added, so this suits directions and not points.
    rhorizon = tmul(HorizonAxes(*v->body, lng, lat), mul(v->rot, rloc));
}

void VESSEL::HorizonInvRot(const VECTOR3& rhorizon, VECTOR3& rloc) const {
    VesselRecord* v = SelfRecord(vessel, "HorizonInvRot");
    if (v == nullptr) {
        rloc = _V(0, 0, 0);
        return;
    }
    double lng, lat, rad;
    EquatorialPosition(*v->body, v->pos, lng, lat, rad);
    // The same two rotations as HorizonRot, each inverted and in reverse order.
    rloc = tmul(v->rot, mul(HorizonAxes(*v->body, lng, lat), rhorizon));
}

OBJHANDLE VESSEL::GetSurfaceRef() const {
    VesselRecord* v = SelfRecord(vessel, "GetSurfaceRef");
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
    // A vessel with a parent reports no contact of its own, even when GetFlightStatus calls it
    // landed through that parent.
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
    // The caller must set the version before the call; with another one the record is left
    // untouched, since its layout may differ.
    if (s->version != 2) {
        WriteLog("Host: GetStatusEx: unsupported status version " + std::to_string(s->version));
        return;
    }
    FillStatus(*v, *s);
}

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
    // Docking follows only a status that was taken. That includes a vessel already held in a
    // structure, for which ApplyStatus returns true as well.
    if (ApplyStatus(*v, *s, nullptr)) {
        DockAsListed(*v, *s);
    }
}

void VESSEL::ParseScenarioLineEx(char* line, void* status) const {
    VesselRecord* v = SelfRecord(vessel, "ParseScenarioLineEx");
    // A null line is passed over silently, while a bad status record is logged because the line's
    // content is then lost.
    if (v == nullptr || line == nullptr) {
        return;
    }
    auto* s = static_cast<VESSELSTATUS2*>(status);
    if (s == nullptr || s->version != 2) {
        WriteLog("Host: ParseScenarioLineEx for " + v->name + ": " +
                 (s == nullptr ? "null status"
                               : "unsupported status version " + std::to_string(s->version)) +
                 ", line ignored");
        return;
    }
    ParseStateLine(line, *s, *v);
}
