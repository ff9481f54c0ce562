#include "host/src/attachments/Docking.h"

#include <algorithm>

#include "host/src/attachments/Attachments.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Composite.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

namespace {

// A vessel with null parts has no dock state and counts as leading itself.
DockLink* LeaderLinkOf(const VesselRecord& v) {
    return v.parts ? v.parts->docks.leaderLink : nullptr;
}

// Needs v.parts to be set; gives -1 for a dock that is not in v's list.
int DockIndex(const VesselRecord& v, const DockRecord* dock) {
    const std::vector<DockRecord*>& docks = v.parts->docks.docks;
    auto found = std::find(docks.begin(), docks.end(), dock);
    return found != docks.end() ? static_cast<int>(found - docks.begin()) : -1;
}

// The follower's pose in the leader's frame where the docks put it.
void PoseAtDocks(DockLink& link) {
    if (link.leaderDock == nullptr || link.followerDock == nullptr) {
        link.rot = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
        link.pos = _V(0, 0, 0);
        return;
    }
    const DockRecord& l = *link.leaderDock;
    const DockRecord& f = *link.followerDock;
    link.rot = MatedRotation(l.dir, l.rot, f.dir, f.rot);
    // Makes the two dock points coincide, l.pos = link.pos + rot * f.pos. With rot the identity, a
    // leader dock at (0, 0, 5) and a follower dock at (0, 0, -3) put the follower's origin at (0,
    // 0, 8).
    link.pos = l.pos - mul(link.rot, f.pos);
}

void PlaceFollower(const DockLink& link) {
    const VesselRecord& leader = *link.leader;
    VesselRecord& follower = *link.follower;
    follower.rot = mul(leader.rot, link.rot);
    follower.pos = leader.pos + mul(leader.rot, link.pos);
    follower.body = leader.body;
    // A rigid part of its structure: its centre moves with the structure's turn at its place,
    // and on the ground with the turning surface.
    if (TopParent(leader).landed) {
        follower.vel = SurfaceVelocity(*follower.body, follower.pos - follower.body->pos);
    } else {
        follower.vel = PointVelocity(leader, leader.vel, link.pos, SpinOf(leader));
    }
    PlaceChildren(follower);
}

// Turns v's dock structure round so that v leads it: every link on the way from v to the root
// changes direction.
void LeadStructure(VesselRecord& v) {
    // The whole path is collected before any link changes, because the walk reads the leader
    // fields that the next loop swaps.
    std::vector<DockLink*> path;
    for (DockLink* link = LeaderLinkOf(v); link != nullptr; link = LeaderLinkOf(*link->leader)) {
        path.push_back(link);
    }
    for (DockLink* link : path) {
        std::swap(link->leader, link->follower);
        std::swap(link->leaderDock, link->followerDock);
        std::swap(link->leaderIndex, link->followerIndex);
        // Inverts the pose, as it must now be that of the old leader in the old follower's frame.
        // With rot the identity, a pos of (0, 0, 8) becomes (0, 0, -8).
        MATRIX3 back = Transpose(link->rot);
        link->pos = -mul(back, link->pos);
        link->rot = back;
    }
    v.parts->docks.leaderLink = nullptr;
    // After the swap the follower is the former leader. For root A leading B leading v, B now
    // follows v and A follows B.
    for (DockLink* link : path) {
        link->follower->parts->docks.leaderLink = link;
    }
}

// The global direction in which LINK's follower leaves its leader: the leader's dock's, else
// against the follower's dock; none without either.
VECTOR3 PartingDirection(const DockLink& link) {
    VECTOR3 d = _V(0, 0, 0);
    if (link.leaderDock != nullptr) {
        d = mul(link.leader->rot, link.leaderDock->dir);
    } else if (link.followerDock != nullptr) {
        d = -mul(link.follower->rot, link.followerDock->dir);
    }
    return length(d) > 0 ? unit(d) : d;
}

// Two structures just undocked, led by LEADER and FOLLOWER, part at the relative velocity APART,
// each taking the share of the other's mass; one its attachment parent places keeps its place
// on it.
void Part(VesselRecord& leader, VesselRecord& follower, const VECTOR3& apart) {
    const double ml = CompositeOf(leader, false).mass;
    const double mf = CompositeOf(follower, false).mass;
    if (!Weighable(ml + mf)) {
        return;
    }
    if (ParentOf(leader) == nullptr) {
        leader.vel -= apart * (mf / (ml + mf));
        PlaceChildren(leader);
    }
    follower.vel += apart * (ml / (ml + mf));
    PlaceChildren(follower);
}

void TellDocked(VesselRecord& v, int dock, VesselRecord* mate) {
    if (TheWorld().resetting) {
        return;
    }
    if (VESSEL2* v2 = AsVessel2(&v)) {
        Guarded("clbkDockEvent", &v, [&] { v2->clbkDockEvent(dock, mate); });
    }
}

}  // namespace

// The vessel at the root of v's dock structure, by dock links only.
VesselRecord& DockRoot(VesselRecord& v) {
    VesselRecord* root = &v;
    // Ends because the links form no loop; DockTo keeps it so by refusing two vessels that share a
    // top parent.
    while (DockLink* link = LeaderLinkOf(*root)) {
        root = link->leader;
    }
    return *root;
}

VesselRecord* DockLeaderOf(const VesselRecord& v) {
    DockLink* link = LeaderLinkOf(v);
    return link != nullptr ? link->leader : nullptr;
}

VesselRecord* StructureParent(const VesselRecord& v) {
    VesselRecord* parent = ParentOf(v);
    return parent != nullptr ? parent : DockLeaderOf(v);
}

void PlaceDockFollowers(VesselRecord& v) {
    if (!v.parts) {
        return;
    }
    for (DockLink* link : v.parts->docks.links) {
        // The list also holds the link to v's own leader; following that one would place v again
        // while its followers are being placed.
        if (link->leader == &v) {
            PlaceFollower(*link);
        }
    }
}

int LinkDockIndex(const DockLink& link, const VesselRecord& v) {
    bool leads = link.leader == &v;
    const DockRecord* dock = leads ? link.leaderDock : link.followerDock;
    return dock != nullptr ? DockIndex(v, dock) : leads ? link.leaderIndex : link.followerIndex;
}

VesselRecord* LinkPartner(const DockLink& link, const VesselRecord& v) {
    return link.leader == &v ? link.follower : link.leader;
}

DockRefusal DockTo(const DockEnd& follower, const DockEnd& leader, bool atDocks) {
    VesselRecord& f = *follower.vessel;
    VesselRecord& l = *leader.vessel;
    if (follower.dock != nullptr && follower.dock->link != nullptr) {
        return DockRefusal::FOLLOWER_DOCK_BUSY;
    }
    if (leader.dock != nullptr && leader.dock->link != nullptr) {
        return DockRefusal::LEADER_DOCK_BUSY;
    }
    if (&TopParent(f) == &TopParent(l)) {
        return DockRefusal::SAME_STRUCTURE;
    }
    // Once turned round, the root would follow its new leader and hang from its parent at once.
    if (ParentOf(DockRoot(f)) != nullptr) {
        return DockRefusal::ATTACHED;
    }
    DockSet& fd = PartsOf(f).docks;
    DockSet& ld = PartsOf(l).docks;
    // The root of the follower's structure follows from now on, its ground state that of its new
    // leader's structure: a landed one would stay in contact wherever the structure goes.
    ClearGroundState(DockRoot(f));
    LeadStructure(f);

    DockLink& link = *Parts().links.Make();
    link.leader = &l;
    link.follower = &f;
    link.leaderDock = leader.dock;
    link.followerDock = follower.dock;
    link.leaderIndex = leader.index;
    link.followerIndex = follower.index;
    link.atDocks = atDocks;
    if (atDocks) {
        PoseAtDocks(link);
    } else {
        link.rot = mul(Transpose(l.rot), f.rot);
        link.pos = tmul(l.rot, f.pos - l.pos);
    }
    fd.links.push_back(&link);
    ld.links.push_back(&link);
    fd.leaderLink = &link;
    for (DockRecord* dock : {leader.dock, follower.dock}) {
        if (dock != nullptr) {
            dock->link = &link;
        }
    }
    ClearGroundState(f);
    PlaceFollower(link);

    TellDocked(f, LinkDockIndex(link, f), &l);
    TellDocked(l, LinkDockIndex(link, l), &f);
    return DockRefusal::NONE;
}

void Undock(DockLink& link, double separation) {
    VesselRecord& l = *link.leader;
    VesselRecord& f = *link.follower;
    int leaderDock = LinkDockIndex(link, l);
    int followerDock = LinkDockIndex(link, f);
    bool landed = TopParent(l).landed;
    VECTOR3 spin = mul(l.rot, SpinOf(l));  // global: the structure's turning
    const VECTOR3 spinRate = mul(l.rot, SpinRateOf(l));
    const VECTOR3 apart = PartingDirection(link);

    for (VesselRecord* v : {&l, &f}) {
        std::vector<DockLink*>& links = v->parts->docks.links;
        links.erase(std::remove(links.begin(), links.end(), &link), links.end());
    }
    f.parts->docks.leaderLink = nullptr;
    for (DockRecord* dock : {link.leaderDock, link.followerDock}) {
        if (dock != nullptr) {
            dock->link = nullptr;
        }
    }
    link.alive = false;

    f.landed = landed;
    f.contact = landed;
    f.restTiming = false;
    f.groundHeld = false;
    if (landed) {
        f.vel = SurfaceVelocity(*f.body, f.pos - f.body->pos);  // it stands on the turning ground
    }
    f.parts->thrusters.angularVel = tmul(f.rot, spin);
    f.parts->thrusters.angularAcc = tmul(f.rot, spinRate);
    if (!landed && separation > 0) {
        Part(DockRoot(l), f, apart * separation);
    }
    TellDocked(f, followerDock, nullptr);
    TellDocked(l, leaderDock, nullptr);
}

void UndockAll(VesselRecord& v) {
    while (v.parts && !v.parts->docks.links.empty()) {
        Undock(*v.parts->docks.links.back(), 0);
    }
}

void MoveLinkToDocks(DockLink& link) {
    // A link made where the vessels stood does not depend on the dock positions and keeps its
    // pose.
    if (!link.atDocks) {
        return;
    }
    PoseAtDocks(link);
    PlaceFollower(link);
}

}  // namespace host::detail
