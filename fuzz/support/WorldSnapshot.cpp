/*
 * Records the listed vessels as plain values keyed by name, finds what differs between two such
 * records, and words the differences for failure messages. A snapshot holds no handles, so one
 * taken before an operation can still be compared and printed after its vessels are gone. The
 * usual path is TakeSnapshot, the operation, TakeSnapshot again, Compare, then Describe on the
 * diff. CheckOnePlaceEach stands apart: it reads the live simulation and tests that parents and
 * children agree about who holds whom.
 */
#include "fuzz/support/WorldSnapshot.h"

#include <cstdio>

#include "fuzz/support/FuzzTree.h"
#include "host/Control.h"

namespace fuzz {

namespace {

// Positive and negative zero also count as equal, since == treats them so.
bool SameBits(double a, double b) {
    // NaN equals NaN here: a value that was NaN and stays NaN did not change.
    return a == b || (a != a && b != b);
}

// Seventeen significant digits tell any two different doubles apart, so a change in the last bit
// shows in the message: 0.1 prints as 0.10000000000000001. The longest results take 24 characters,
// which fits the buffer.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The child-side point of `parent` at which `child` hangs; -1 when none.
int PointHolding(VESSEL* parent, OBJHANDLE child) {
    for (DWORD i = 0; i < parent->AttachmentCount(false); ++i) {
        if (parent->GetAttachmentStatus(parent->GetAttachmentHandle(false, i)) == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

bool VesselState::operator==(const VesselState& other) const {
    return className == other.className && parent == other.parent &&
           parentPoint == other.parentPoint && landed == other.landed &&
           SameBits(mass, other.mass) && SameBits(size, other.size) &&
           SameBits(pos.x, other.pos.x) && SameBits(pos.y, other.pos.y) &&
           SameBits(pos.z, other.pos.z);
}

// Parents are stored by name and point index rather than by handle, which keeps states comparable
// across snapshots.
WorldSnapshot TakeSnapshot() {
    WorldSnapshot snapshot;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        OBJHANDLE handle = oapiGetVesselByIndex(static_cast<int>(i));
        host::VesselInfo info{};
        Check(host::Inspect(handle, info), "a listed vessel cannot be inspected");
        if (info.deleted) {
            continue;
        }
        VesselState state;
        state.className = info.className;
        state.parent = info.parent;
        if (!info.parent.empty()) {
            // The lookup takes a mutable char*, so it is given a local copy's buffer.
            std::string parentName = info.parent;
            OBJHANDLE parent = oapiGetVesselByName(parentName.data());
            Check(parent != nullptr, "a vessel hangs from a parent outside the list", info.name);
            // If no point of the parent holds the vessel this stays -1 without failing;
            // CheckOnePlaceEach is what rejects that state.
            state.parentPoint = PointHolding(oapiGetVesselInterface(parent), handle);
        }
        state.landed = info.landed;
        state.mass = info.mass;
        state.size = info.size;
        state.pos = info.globalPos;
        // emplace keeps the first entry and reports false on a repeated name; without the check
        // the second vessel would silently drop out of every comparison.
        Check(snapshot.emplace(info.name, state).second, "two listed vessels share a name",
              info.name);
    }
    return snapshot;
}

std::string Describe(const std::string& name, const VesselState& s) {
    return name + " (" + s.className + ") " +
           (s.parent.empty() ? std::string("loose")
                             : "at " + s.parent + ":" + std::to_string(s.parentPoint)) +
           (s.landed ? " landed" : " flying") + " mass " + Number(s.mass) + " size " +
           Number(s.size) + " pos " + Number(s.pos.x) + "," + Number(s.pos.y) + "," +
           Number(s.pos.z);
}

// The first pass finds removed and changed names, the second added ones. From {pod, tug} to {tug,
// van} with the tug moved, pod is removed, tug changed and van added. Each list comes out in name
// order because the maps are sorted.
SnapshotDiff Compare(const WorldSnapshot& before, const WorldSnapshot& after) {
    SnapshotDiff diff;
    for (const auto& entry : before) {
        auto found = after.find(entry.first);
        if (found == after.end()) {
            diff.removed.push_back(entry.first);
        } else if (found->second != entry.second) {
            diff.changed.push_back(entry.first);
        }
    }
    for (const auto& entry : after) {
        if (before.count(entry.first) == 0) {
            diff.added.push_back(entry.first);
        }
    }
    return diff;
}

// The diff must come from these same two snapshots in this order, since at() throws for a name it
// cannot find. An empty diff gives an empty text, and otherwise the text starts with a line break
// so it can follow a heading.
std::string Describe(const SnapshotDiff& diff, const WorldSnapshot& before,
                     const WorldSnapshot& after) {
    std::string text;
    for (const std::string& name : diff.removed) {
        text += "\n  removed " + Describe(name, before.at(name));
    }
    for (const std::string& name : diff.added) {
        text += "\n  added   " + Describe(name, after.at(name));
    }
    for (const std::string& name : diff.changed) {
        text += "\n  changed " + Describe(name, before.at(name)) + "\n       -> " +
                Describe(name, after.at(name));
    }
    return text;
}

// Works in two passes: the first counts the points holding each child and compares the child's
// parent name with the holder, the second compares each count with the vessel's own view. Unlike
// TakeSnapshot, it does not skip vessels marked for deletion.
void CheckOnePlaceEach() {
    std::map<OBJHANDLE, int> holders;
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
        for (DWORD j = 0; j < vessel->AttachmentCount(false); ++j) {
            OBJHANDLE child = vessel->GetAttachmentStatus(vessel->GetAttachmentHandle(false, j));
            if (child != nullptr) {
                ++holders[child];
                host::VesselInfo info{};
                Check(host::Inspect(child, info), "a point holds a vessel that is gone");
                Check(info.parent == vessel->GetName(),
                      "a child's parent is not the vessel whose point holds it", info.name);
            }
        }
    }
    // This pass catches what the points alone cannot show: a vessel that names a parent though no
    // point holds it has count 0 where 1 is expected. A vessel held twice has count 2 and fails as
    // well.
    for (DWORD i = 0; i < count; ++i) {
        OBJHANDLE handle = oapiGetVesselByIndex(static_cast<int>(i));
        host::VesselInfo info{};
        host::Inspect(handle, info);
        const int held = holders.count(handle) != 0 ? holders[handle] : 0;
        Check(held == (info.parent.empty() ? 0 : 1), "a vessel is in more than one place",
              info.name + " is held by " + std::to_string(held) + " points, parent \"" +
                  info.parent + "\"");
    }
}

}  // namespace fuzz
