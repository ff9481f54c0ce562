/*
 * Keeps vessels joined at attachment points as trees and moves what hangs below a vessel along
 * with it. The VESSEL methods turn their handles into records, log and turn down bad input, then
 * hand over to the free functions. A link is held on both sides: the two points name each other as
 * peer, the child names its parent, and the parent counts its links, so Link and Unlink change all
 * of these together. PlaceChildren derives poses from the top down and calls itself through the
 * dock code too, so it ends only because the structures hold no loops.
 */
#include "host/src/attachments/Attachments.h"

#include <algorithm>

#include "host/src/attachments/Docking.h"
#include "host/src/files/Log.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

namespace {

// Turns a handle from the caller into its record, or logs why it can't, naming the call, and
// returns null. The callers therefore need no log line of their own for a dead handle.
AttachmentRecord* LivePoint(ATTACHMENTHANDLE h, const char* call) {
    AttachmentRecord* a = FindAttachment(h);
    if (a == nullptr) {
        WriteLog(std::string("Host: ") + call + ": " +
                 (h == nullptr           ? "null"
                  : IsKnownAttachment(h) ? "stale"
                                         : "unknown") +
                 " attachment handle");
    }
    return a;
}

// Returns the list itself, not a copy, because CreateAttachment and RemovePoint change it through
// this reference.
std::vector<AttachmentRecord*>& PointsOf(VesselRecord& v, bool toParent) {
    return toParent ? v.parentPoints : v.childPoints;
}

}  // namespace

// Climbs through attachment parents and dock leaders alike: if C hangs from B and B is docked
// behind A, the answer for C is A. A loop of links would keep it from returning.
const VesselRecord& TopParent(const VesselRecord& v) {
    const VesselRecord* top = &v;
    while (VesselRecord* p = StructureParent(*top)) {
        top = p;
    }
    return *top;
}

// The order of the tests matters: the null tests come before the members are read, and both points
// are known to be there once their sides are checked. The first reason found is the one reported.
const char* AttachRefusal(VesselRecord& parent, VesselRecord* child, AttachmentRecord* point,
                          AttachmentRecord* childPoint) {
    if (child == nullptr) {
        return "no such child vessel";
    }
    if (child == &parent) {
        return "a vessel cannot be its own child";
    }
    if (point == nullptr || point->owner != &parent || point->toParent) {
        return "not a child-side point of this vessel";
    }
    if (childPoint == nullptr || childPoint->owner != child || !childPoint->toParent) {
        return "not a parent-side point of the child";
    }
    // Only the parent's point has to be free. A child that already hangs somewhere is let through,
    // since Link severs that connection first.
    if (point->peer != nullptr) {
        return "the point is occupied";
    }
    // A child that leads its own dock structure may still be attached; its followers come along
    // when it is placed.
    if (DockLeaderOf(*child) != nullptr) {
        return "the child is docked behind another vessel, which places it";
    }
    // Walks up from the parent looking for the child. If A carries B and A is now to hang from B,
    // the walk goes B, then A, meets the child and refuses.
    for (const VesselRecord* p = &parent; p != nullptr; p = StructureParent(*p)) {
        if (p == child) {
            return "the link would make a loop";
        }
    }
    if (IsRefused(host::Refusal::AttachChild, child->name)) {
        return "refused";
    }
    return nullptr;
}

// Expects a pair of points that AttachRefusal has passed: it reads both owners and overwrites the
// peer without testing them.
void Link(AttachmentRecord& point, AttachmentRecord& childPoint) {
    VesselRecord& parent = *point.owner;
    VesselRecord& child = *childPoint.owner;
    // The simulator severs the previous parent connection first.
    for (AttachmentRecord* p : child.parentPoints) {
        if (p->peer != nullptr) {
            Unlink(*p->peer, 0.0);
        }
    }
    point.peer = &childPoint;
    childPoint.peer = &point;
    child.parent = &parent;
    ++parent.childLinks;
    point.looseLink = point.loose;  // only the parent's point decides, as in the simulator
    if (point.looseLink) {
        // The child's rotation in the parent's frame. PlaceChildren multiplies the parent's
        // rotation back in, so the child does not turn on linking, though it still shifts until
        // the two points meet.
        point.looseRot = mul(Transpose(parent.rot), child.rot);  // kept as it is now
    }
    ClearGroundState(child);
    PlaceChildren(parent);
}

// The pose of v must be final before this call, as everything below is computed from it. The other
// children of v are placed again too, with the same result if v has not moved.
void PlaceChildren(VesselRecord& v) {
    for (AttachmentRecord* c : v.childPoints) {
        if (c->peer == nullptr) {
            continue;
        }
        AttachmentRecord& p = *c->peer;
        VesselRecord& child = *p.owner;
        if (c->looseLink) {
            child.rot = mul(v.rot, c->looseRot);
        } else {
            child.rot = mul(v.rot, MatedRotation(c->dir, c->rot, p.dir, p.rot));
        }
        // Makes the two points coincide, and needs the new child rotation set above. With no
        // rotation, v at (100, 0, 0), its point at (0, 0, 5) and the child's at (0, 0, -2), the
        // child lands at (100, 0, 7).
        child.pos = v.pos + mul(v.rot, c->pos) - mul(child.rot, p.pos);
        // The plain velocity of v, without the part due to its turning; Unlink adds that part when
        // the child leaves.
        child.vel = v.vel;
        child.body = v.body;
        PlaceChildren(child);
    }
    PlaceDockFollowers(v);
}

// Takes the parent's child-side point; callers that hold the child's point pass its peer. A free
// point is left alone, so DetachAll can call this without a test.
void Unlink(AttachmentRecord& point, double vel) {
    AttachmentRecord* p = point.peer;
    if (p == nullptr) {
        return;
    }
    VesselRecord& parent = *point.owner;
    VesselRecord& child = *p->owner;
    bool landed = TopParent(parent).landed;
    // The child leaves turning with the structure it hung from (about its own axes), its point
    // moving with the parent's turn: r x w at its place in the parent's frame.
    const VECTOR3 spin = SpinOf(child);
    const VECTOR3 spinRate = SpinRateOf(child);
    const VECTOR3 parentSpin = SpinOf(parent);
    const VECTOR3 place = tmul(parent.rot, child.pos - parent.pos);
    point.peer = nullptr;
    point.looseLink = false;
    p->peer = nullptr;
    child.parent = nullptr;
    --parent.childLinks;
    child.landed = landed;
    child.contact = landed;
    child.restTiming = false;
    child.groundHeld = false;
    // On the ground the child takes the speed of the surface under it and the separation velocity
    // is not used.
    if (landed) {
        child.vel = SurfaceVelocity(*child.body, child.pos - child.body->pos);
    } else {
        // A point without a direction gives no push, which also avoids dividing by a zero length.
        VECTOR3 d = length(point.dir) > 0 ? unit(point.dir) : _V(0, 0, 0);
        // The sum is formed in the parent's frame and then rotated to global. With place (0, 0,
        // 10), spin (0, 0.1, 0), direction (0, 0, 1) and vel 0.5, it is (-1, 0, 0.5) on top of the
        // parent's velocity.
        child.vel = parent.vel + mul(parent.rot, crossp(place, parentSpin) + d * vel);
        // A child that already has parts is written even at zero spin, so no older turn rate
        // survives there.
        if (child.parts || dotp(spin, spin) > 0) {
            PartsOf(child).thrusters.angularVel = spin;
            child.parts->thrusters.angularAcc = spinRate;
        }
    }
    PlaceChildren(child);  // what it carries leaves with it
}

// Unlink clears peers but leaves the point lists as they are, so both loops can run over them
// directly. Dock links are not touched.
void DetachAll(VesselRecord& v) {
    for (AttachmentRecord* p : v.parentPoints) {
        if (p->peer != nullptr) {
            Unlink(*p->peer, 0.0);
        }
    }
    for (AttachmentRecord* c : v.childPoints) {
        Unlink(*c, 0.0);
    }
}

// The point must be unlinked while it is still whole, then delisted, then retired. Points behind
// it move down one index, so in a list A, B, C removing B takes C from 2 to 1, while its handle
// stays the same.
void RemovePoint(AttachmentRecord& point) {
    if (point.toParent) {
        if (point.peer != nullptr) {
            Unlink(*point.peer, 0.0);
        }
    } else {
        Unlink(point, 0.0);
    }
    auto& points = PointsOf(*point.owner, point.toParent);
    points.erase(std::remove(points.begin(), points.end(), &point), points.end());
    // Linked to nothing and listed nowhere: a stale handle finds it dead (zeros).
    TheWorld().attachments.Retire(&point);
}

}  // namespace host::detail

using namespace host::detail;

ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir,
                                          const VECTOR3& rot, const char* id, bool loose) const {
    VesselRecord* v = SelfRecord(vessel, "CreateAttachment");
    if (v == nullptr) {
        return nullptr;
    }
    if (!IsFinite(pos) || !IsFinite(dir) || !IsFinite(rot)) {
        // A child placed there would stand nowhere.
        WriteLog("Host: CreateAttachment of " + v->name +
                 ": a position or direction that is not finite; no point made");
        return nullptr;
    }
    AttachmentRecord* a = TheWorld().attachments.Add();
    a->owner = v;
    a->toParent = toparent;
    a->pos = pos;
    a->dir = dir;
    a->rot = rot;
    a->id = id != nullptr ? id : "";
    a->loose = loose;
    PointsOf(*v, toparent).push_back(a);
    return a;
}

bool VESSEL::DelAttachment(ATTACHMENTHANDLE attachment) const {
    VesselRecord* v = SelfRecord(vessel, "DelAttachment");
    AttachmentRecord* a = LivePoint(attachment, "DelAttachment");
    if (v == nullptr || a == nullptr) {
        return false;
    }
    if (a->owner != v) {
        WriteLog("Host: DelAttachment: the point belongs to another vessel");
        return false;
    }
    RemovePoint(*a);
    return true;
}

// Each RemovePoint shortens the list, so the loops test for empty instead of iterating. Taking the
// last point leaves the indices of the others unchanged.
void VESSEL::ClearAttachments() const {
    VesselRecord* v = SelfRecord(vessel, "ClearAttachments");
    if (v == nullptr) {
        return;
    }
    while (!v->parentPoints.empty()) {
        RemovePoint(*v->parentPoints.back());
    }
    while (!v->childPoints.empty()) {
        RemovePoint(*v->childPoints.back());
    }
}

void VESSEL::SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos,
                                 const VECTOR3& dir, const VECTOR3& rot) const {
    VesselRecord* v = SelfRecord(vessel, "SetAttachmentParams");
    AttachmentRecord* a = LivePoint(attachment, "SetAttachmentParams");
    if (v == nullptr || a == nullptr) {
        return;
    }
    if (a->owner != v) {
        WriteLog("Host: SetAttachmentParams: the point belongs to another vessel");
        return;
    }
    if (!IsFinite(pos) || !IsFinite(dir) || !IsFinite(rot)) {
        WriteLog("Host: SetAttachmentParams of " + v->name +
                 ": a position or direction that is not finite; the point stays as it was");
        return;
    }
    a->pos = pos;
    a->dir = dir;
    a->rot = rot;
    // A moved point moves what hangs there, or this vessel below its parent.
    VesselRecord* parent = ParentOf(*v);
    // A parent-side point changes where this vessel itself stands, so placement starts one level
    // up when there is a parent and reaches this vessel's own children from there. Loose links
    // keep their stored rotation, so new directions do not turn them.
    PlaceChildren(parent != nullptr ? *parent : *v);
}

void VESSEL::GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir,
                                 VECTOR3& rot) const {
    AttachmentRecord* a = LivePoint(attachment, "GetAttachmentParams");
    if (a == nullptr) {
        pos = dir = rot = _V(0, 0, 0);
        return;
    }
    pos = a->pos;
    dir = a->dir;
    rot = a->rot;
}

const char* VESSEL::GetAttachmentId(ATTACHMENTHANDLE attachment) const {
    AttachmentRecord* a = LivePoint(attachment, "GetAttachmentId");
    return a != nullptr ? a->id.c_str() : nullptr;
}

// Works from either side: a child-side point gives the child, a parent-side point the parent. Null
// stands for a free point as well as a bad handle, but only the latter is logged.
OBJHANDLE VESSEL::GetAttachmentStatus(ATTACHMENTHANDLE attachment) const {
    AttachmentRecord* a = LivePoint(attachment, "GetAttachmentStatus");
    if (a == nullptr || a->peer == nullptr) {
        return nullptr;
    }
    return a->peer->owner;
}

DWORD VESSEL::AttachmentCount(bool toparent) const {
    VesselRecord* v = SelfRecord(vessel, "AttachmentCount");
    return v != nullptr ? static_cast<DWORD>(PointsOf(*v, toparent).size()) : 0;
}

DWORD VESSEL::GetAttachmentIndex(ATTACHMENTHANDLE attachment) const {
    // The simulator scans its lists for the handle and answers no index when the point is not
    // among them, whether it belongs to another vessel or no longer exists.
    AttachmentRecord* a = LivePoint(attachment, "GetAttachmentIndex");
    if (a == nullptr) {
        // As a DWORD this is 4294967295, so callers must compare with the same cast and not test
        // for a negative number.
        return static_cast<DWORD>(-1);
    }
    VesselRecord* v = SelfRecord(vessel, "GetAttachmentIndex");
    if (v == nullptr || a->owner != v) {
        return static_cast<DWORD>(-1);
    }
    const auto& points = PointsOf(*v, a->toParent);
    return static_cast<DWORD>(std::find(points.begin(), points.end(), a) - points.begin());
}

ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
    VesselRecord* v = SelfRecord(vessel, "GetAttachmentHandle");
    if (v == nullptr) {
        return nullptr;
    }
    const auto& points = PointsOf(*v, toparent);
    if (i >= points.size()) {
        return nullptr;
    }
    // Asked about next, most often: its checks meet it first.
    TheWorld().attachments.Found(points[i]);
    return points[i];
}

bool VESSEL::AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment,
                         ATTACHMENTHANDLE child_attachment) const {
    VesselRecord* v = SelfRecord(vessel, "AttachChild");
    if (v == nullptr) {
        return false;
    }
    if (child == nullptr || FindVessel(child) == nullptr) {
        WriteLog("Host: AttachChild: invalid child vessel handle");
        return false;
    }
    AttachmentRecord* point = LivePoint(attachment, "AttachChild");
    AttachmentRecord* childPoint = LivePoint(child_attachment, "AttachChild");
    // A dead point handle arrives here as null and is refused as a wrong point, so it leaves two
    // log lines, one from LivePoint and one from here.
    if (const char* why = AttachRefusal(*v, FindVessel(child), point, childPoint)) {
        WriteLog("Host: AttachChild of " + v->name + ": " + why + "; not attached");
        return false;
    }
    Link(*point, *childPoint);
    return true;
}

bool VESSEL::DetachChild(ATTACHMENTHANDLE attachment, double vel) const {
    VesselRecord* v = SelfRecord(vessel, "DetachChild");
    AttachmentRecord* a = LivePoint(attachment, "DetachChild");
    if (v == nullptr || a == nullptr) {
        return false;
    }
    if (a->owner != v || a->toParent) {
        WriteLog("Host: DetachChild of " + v->name + ": not a child-side point of this vessel");
        return false;
    }
    if (a->peer == nullptr) {
        return false;  // nothing hangs there
    }
    // The refusal is looked up by the child's name, which can be read only once the peer is known
    // to exist.
    if (IsRefused(host::Refusal::DetachChild, a->peer->owner->name)) {
        WriteLog("Host: DetachChild of " + v->name + ": refused");
        return false;
    }
    Unlink(*a, vel);
    return true;
}
