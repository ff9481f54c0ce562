// Links between vessels through attachment points: placement of children, detaching, and the
// tree queries the rest of the host needs.
#pragma once

#include "host/src/world/World.h"

namespace host::detail {

// The vessel this one hangs from, null when free. Inline: a step asks it of every vessel.
inline VesselRecord* ParentOf(const VesselRecord& v) {
    return v.parent;
}

// The vessel at the top of the chain of parents and dock leaders (the vessel itself when free).
const VesselRecord& TopParent(const VesselRecord& v);

// Why AttachChild refuses, for what would corrupt the state: a missing or own child, points
// that are not the right side of the right vessel, an occupied point, a child that its dock
// partner places, a loop. Null when the link may be made.
const char* AttachRefusal(VesselRecord& parent, VesselRecord* child, AttachmentRecord* point,
                          AttachmentRecord* childPoint);

// Links child point P (parent-side, of the child) to point C (child-side, of the parent) and
// places the child and its own children. A child that hangs elsewhere is detached from there
// first (no separation velocity). A link at a loose point of the parent keeps the child's
// present orientation relative to the parent; any other makes the points face each other.
void Link(AttachmentRecord& point, AttachmentRecord& childPoint);

// Frees the child hanging at point C where it is, with the parent's velocity plus vel along the
// point's global direction, keeping the flight status it had through its top parent.
void Unlink(AttachmentRecord& point, double vel);

// Moves every vessel hanging below v, or docked behind it, to where its attachment points or
// docks put it.
void PlaceChildren(VesselRecord& v);

// Unlinks every link of v: from its parent and from each of its children. The points stay.
void DetachAll(VesselRecord& v);

// Unlinks what hangs at a point (or the parent it hangs from), takes it out of its vessel's
// points and marks it dead.
void RemovePoint(AttachmentRecord& point);

}  // namespace host::detail
