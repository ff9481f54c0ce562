// Host-internal: docking, links between two vessels' docks. Docked vessels make a structure in
// which every vessel but one follows a leader (a tree, never a loop); the leader at its root
// moves, and every follower stands where its link puts it. A structure's root may hang from an
// attachment parent; no follower does.
#pragma once

#include "host/src/vessels/VesselParts.h"

namespace host::detail {

// The vessel v is docked behind, null when v leads its structure.
VesselRecord* DockLeaderOf(const VesselRecord& v);

// The vessel that leads v's dock structure (v itself when it leads).
VesselRecord& DockRoot(VesselRecord& v);

// What places v: the vessel it hangs from, else the one it is docked behind; null when free.
VesselRecord* StructureParent(const VesselRecord& v);

// Places every vessel docked behind v, and what hangs from or is docked behind those, where
// their links put them, moving with v.
void PlaceDockFollowers(VesselRecord& v);

// One end of a link: a vessel and its dock, or a dock it lacks (null) by its index.
struct DockEnd {
    VesselRecord* vessel;
    DockRecord* dock;
    int index;
};

enum class DockRefusal {
    NONE,
    FOLLOWER_DOCK_BUSY,
    LEADER_DOCK_BUSY,
    SAME_STRUCTURE,  // the two are parts of one structure already
    ATTACHED,        // the follower's structure hangs from an attachment parent
};

// Docks FOLLOWER behind LEADER (two different vessels). The follower's structure turns round so
// that the follower leads it, then stands, with it, at the docks (`atDocks`: docks coincide,
// directions opposite, rotation references parallel; at the leader's centre and in its
// orientation where a dock is missing) or where it is now. Both vessels' clbkDockEvent hear of
// it. NONE when docked; otherwise nothing changes.
DockRefusal DockTo(const DockEnd& follower, const DockEnd& leader, bool atDocks);

// The speed at which undocked structures part, shared between them in inverse proportion to
// their masses [m/s].
constexpr double kUndockSpeed = 0.2;

// Frees LINK's follower where it stands, moving and turning as its structure did, with the
// structure's flight status; both vessels hear of it (not while the host resets). Two free
// structures then part at SEPARATION m/s along the leader's dock, each taking its share; landed
// ones stay on the ground.
void Undock(DockLink& link, double separation);

// Undocks v from every partner, without parting speed.
void UndockAll(VesselRecord& v);

// The index, among V's docks, of the dock by which V holds LINK (its kept index when V lacks
// the dock); the partner of V in LINK.
int LinkDockIndex(const DockLink& link, const VesselRecord& v);
VesselRecord* LinkPartner(const DockLink& link, const VesselRecord& v);

// Recomputes a link made at the docks after one of its docks moved, and places the follower.
void MoveLinkToDocks(DockLink& link);

}  // namespace host::detail
