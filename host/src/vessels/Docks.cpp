// Docks of a vessel and docking with another: the vessel interface of docks and the docks'
// instrument docking systems.
#include <algorithm>

#include "host/src/attachments/Docking.h"
#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Composite.h"

using namespace host::detail;

namespace {

// The handle is only checked to be a dock, of whatever vessel; calls that change a dock go through
// OwnDock instead.
DockRecord* LiveDock(DOCKHANDLE h, const char* call) {
    return LivePart(Parts().docks, h, call, "dock");
}

// Dock H when it is one of V's own; null with a log line otherwise.
DockRecord* OwnDock(VesselRecord& v, DOCKHANDLE h, const char* call) {
    return OwnedBy(LiveDock(h, call), v, call, "dock");
}

// A handle is the record's own address, so callers here may cast it back to DockRecord. An index
// past the end gives null without a log line.
DOCKHANDLE DockByIndex(VesselRecord& v, UINT n) {
    const std::vector<DockRecord*>& docks = PartsOf(v).docks.docks;
    return n < docks.size() ? docks[n] : nullptr;
}

// Null stands both for a handle that is no live dock and for a dock with nothing docked to it.
OBJHANDLE DockPartner(DOCKHANDLE h, const char* call) {
    DockRecord* d = LiveDock(h, call);
    if (d == nullptr || d->link == nullptr) {
        return nullptr;
    }
    return LinkPartner(*d->link, *d->owner);
}

// The structure V and T make once docked moves on with the momentum and angular momentum both
// brought; on the ground, or hanging from an attachment parent, it stays as it is placed.
void ShareMotion(VesselRecord& v, const StructureMotion& own, VesselRecord& t,
                 const StructureMotion& other) {
    // The two vessels are one structure by now, so the root found from V leads both.
    VesselRecord& leader = DockRoot(v);
    if (!leader.landed && StructureParent(leader) == nullptr) {
        JoinMotions(leader, v, own, t, other);
    }
}

}  // namespace

DOCKHANDLE VESSEL::CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const {
    VesselRecord* v = SelfRecord(vessel, "CreateDock");
    if (v == nullptr) {
        return nullptr;
    }
    DockRecord* d = Parts().docks.Make();
    d->owner = v;
    d->pos = pos;
    d->dir = dir;
    d->rot = rot;
    PartsOf(*v).docks.docks.push_back(d);
    return d;
}

// Deleting closes the gap in the list, so the docks after this one move down an index: with docks
// 0, 1 and 2, deleting 1 makes the old 2 the new 1. Handles of the other docks stay as they were.
bool VESSEL::DelDock(DOCKHANDLE hDock) const {
    VesselRecord* v = SelfRecord(vessel, "DelDock");
    DockRecord* d = v != nullptr ? OwnDock(*v, hDock, "DelDock") : nullptr;
    if (d == nullptr) {
        return false;
    }
    // The link is undone while the dock is still in the list and alive, so that no link is left
    // holding a deleted dock. The call is qualified because plain Undock would name the member
    // function, which takes a dock index.
    if (d->link != nullptr) {
        host::detail::Undock(*d->link, kUndockSpeed);
    }
    std::vector<DockRecord*>& docks = v->parts->docks.docks;
    docks.erase(std::remove(docks.begin(), docks.end(), d), docks.end());
    // The record is marked dead rather than freed here, so an old handle can still be told from a
    // live one.
    d->alive = false;
    return true;
}

void VESSEL::ClearDockDefinitions() const {
    VesselRecord* v = SelfRecord(vessel, "ClearDockDefinitions");
    if (v == nullptr) {
        return;
    }
    std::vector<DockRecord*>& docks = PartsOf(*v).docks.docks;
    // The list shrinks by one with each DelDock, which also undocks whatever hangs on that dock,
    // and this ends the loop. Taking the last dock leaves the others in place.
    while (!docks.empty()) {
        DelDock(docks.back());
    }
}

void VESSEL::SetDockParams(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const {
    VesselRecord* v = SelfRecord(vessel, "SetDockParams");
    if (v == nullptr) {
        return;
    }
    // Without a handle the first dock is meant, and it is created when the vessel has none.
    if (PartsOf(*v).docks.docks.empty()) {
        CreateDock(pos, dir, rot);
    } else {
        SetDockParams(v->parts->docks.docks.front(), pos, dir, rot);
    }
}

void VESSEL::SetDockParams(DOCKHANDLE hDock, const VECTOR3& pos, const VECTOR3& dir,
                           const VECTOR3& rot) const {
    VesselRecord* v = SelfRecord(vessel, "SetDockParams");
    DockRecord* d = v != nullptr ? OwnDock(*v, hDock, "SetDockParams") : nullptr;
    if (d == nullptr) {
        return;
    }
    d->pos = pos;
    d->dir = dir;
    d->rot = rot;
    // A docked pair was placed by the old dock geometry, so the link has to be brought to the new
    // one.
    if (d->link != nullptr) {
        MoveLinkToDocks(*d->link);
    }
}

// Any vessel's live dock may be asked about here. With a bad handle the three outputs become zero
// vectors, so the caller never reads them unset.
void VESSEL::GetDockParams(DOCKHANDLE hDock, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const {
    DockRecord* d = LiveDock(hDock, "GetDockParams");
    if (d == nullptr) {
        pos = dir = rot = _V(0, 0, 0);
        return;
    }
    pos = d->pos;
    dir = d->dir;
    rot = d->rot;
}

UINT VESSEL::DockCount() const {
    VesselRecord* v = SelfRecord(vessel, "DockCount");
    return v != nullptr ? static_cast<UINT>(PartsOf(*v).docks.docks.size()) : 0;
}

DOCKHANDLE VESSEL::GetDockHandle(UINT n) const {
    VesselRecord* v = SelfRecord(vessel, "GetDockHandle");
    return v != nullptr ? DockByIndex(*v, n) : nullptr;
}

OBJHANDLE VESSEL::GetDockStatus(DOCKHANDLE hDock) const {
    return DockPartner(hDock, "GetDockStatus");
}

int VESSEL::DockingStatus(UINT port) const {
    VesselRecord* v = SelfRecord(vessel, "DockingStatus");
    DOCKHANDLE d = v != nullptr ? DockByIndex(*v, port) : nullptr;
    return d != nullptr && static_cast<DockRecord*>(d)->link != nullptr ? 1 : 0;
}

// Returns 0 when docked, 1 or 2 when this vessel's or the target's dock is busy or does not exist,
// and 3 for the other refusals, an invalid vessel included.
int VESSEL::Dock(OBJHANDLE target, UINT n, UINT tgtn, UINT mode) const {
    const int kOwnDockBusy = 1, kTargetDockBusy = 2, kSameStructure = 3;
    VesselRecord* v = SelfRecord(vessel, "Dock");
    if (v == nullptr) {
        return kSameStructure;
    }
    auto refuse = [&](int code, const std::string& why) {
        WriteLog("Host: Dock of " + v->name + ": " + why + "; not docked");
        return code;
    };
    VesselRecord* t = FindVessel(target);
    if (t == nullptr || t == v) {
        return refuse(kSameStructure, t == nullptr ? "invalid target vessel handle"
                                                   : "a vessel cannot dock to itself");
    }
    DockRecord* own = static_cast<DockRecord*>(DockByIndex(*v, n));
    DockRecord* other = static_cast<DockRecord*>(DockByIndex(*t, tgtn));
    if (own == nullptr) {
        return refuse(kOwnDockBusy, "no dock " + std::to_string(n));
    }
    if (other == nullptr) {
        return refuse(kTargetDockBusy, t->name + " has no dock " + std::to_string(tgtn));
    }
    const DockEnd mine{v, own, static_cast<int>(n)};
    const DockEnd theirs{t, other, static_cast<int>(tgtn)};
    // Mode 0 docks the two where they stand, 1 moves this vessel, any other the target.
    const bool thisFollows = mode == 0 || mode == 1;
    // Both motions are taken before DockTo, which may move a vessel and makes the two one
    // structure; ShareMotion needs what each brought on its own.
    const StructureMotion ownMotion = MotionOf(*v), otherMotion = MotionOf(*t);
    // DockTo takes the follower first and names its refusals by follower and leader, so they are
    // turned back into own and target. With mode 2 the target follows, and a busy follower dock is
    // the target's: code 2.
    switch (thisFollows ? DockTo(mine, theirs, mode == 1) : DockTo(theirs, mine, true)) {
        case DockRefusal::NONE:
            ShareMotion(*v, ownMotion, *t, otherMotion);
            return 0;
        case DockRefusal::FOLLOWER_DOCK_BUSY:
            return thisFollows ? kOwnDockBusy : kTargetDockBusy;
        case DockRefusal::LEADER_DOCK_BUSY:
            return thisFollows ? kTargetDockBusy : kOwnDockBusy;
        case DockRefusal::SAME_STRUCTURE:
            return kSameStructure;
        // Leaves the switch for the refusal below, which names the vessel that was to follow.
        case DockRefusal::ATTACHED:
            break;
    }
    return refuse(kSameStructure, (thisFollows ? v : t)->name +
                                      " hangs, with its docked structure, from an attachment "
                                      "parent, which places it");
}

bool VESSEL::Undock(UINT n, const OBJHANDLE exclude) const {
    VesselRecord* v = SelfRecord(vessel, "Undock");
    if (v == nullptr) {
        return false;
    }
    if (n == ALLDOCKS) {
        bool undocked = false;
        // The links are copied because Undock changes the vessel's own list while the loop runs.
        const std::vector<DockLink*> links = PartsOf(*v).docks.links;
        for (DockLink* link : links) {
            // A partner's dock event may have undocked more already.
            if (link->alive && LinkPartner(*link, *v) != exclude) {
                host::detail::Undock(*link, kUndockSpeed);
                undocked = true;
            }
        }
        // True when at least one link was undone; false when there was none, or only the one to
        // the excluded vessel.
        return undocked;
    }
    DockRecord* d = static_cast<DockRecord*>(DockByIndex(*v, n));
    if (d == nullptr) {
        WriteLog("Host: Undock of " + v->name + ": no dock " + std::to_string(n));
        return false;
    }
    // A free dock is no error: the answer is false, without the log line a wrong index gets.
    if (d->link == nullptr) {
        return false;
    }
    host::detail::Undock(*d->link, kUndockSpeed);
    return true;
}

bool VESSEL::EnableIDS(DOCKHANDLE hDock, bool enable) const {
    VesselRecord* v = SelfRecord(vessel, "EnableIDS");
    DockRecord* d = v != nullptr ? OwnDock(*v, hDock, "EnableIDS") : nullptr;
    if (d == nullptr) {
        return false;
    }
    d->ids = enable;
    return true;
}

bool VESSEL::SetIDSChannel(DOCKHANDLE hDock, DWORD ch) const {
    VesselRecord* v = SelfRecord(vessel, "SetIDSChannel");
    DockRecord* d = v != nullptr ? OwnDock(*v, hDock, "SetIDSChannel") : nullptr;
    // A channel is taken only while the dock's IDS is on, so EnableIDS has to come first.
    if (d == nullptr || !d->ids) {
        return false;
    }
    d->idsChannel = ch;
    return true;
}

DOCKHANDLE oapiGetDockHandle(OBJHANDLE hVessel, UINT n) {
    VesselRecord* v = FindVessel(hVessel);
    if (v == nullptr) {
        WriteLog("Host: oapiGetDockHandle: invalid vessel handle");
        return nullptr;
    }
    return DockByIndex(*v, n);
}

OBJHANDLE oapiGetDockStatus(DOCKHANDLE dock) {
    return DockPartner(dock, "oapiGetDockStatus");
}
