// What a fuzz target compares of the simulation before and after an operation: every vessel of
// the host's list by name, with its class, where it hangs, and its mass, size and position.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace fuzz {

struct VesselState {
    std::string className;
    std::string parent;    // empty when the vessel hangs from nothing
    int parentPoint = -1;  // the parent's child-side point it hangs at, -1 when free
    bool landed = false;
    double mass = 0.0;  // [kg]
    double size = 0.0;  // [m]
    VECTOR3 pos{};      // global, m

    // Exact comparison: an operation that changes nothing leaves every bit as it was.
    bool operator==(const VesselState& other) const;
    bool operator!=(const VesselState& other) const { return !(*this == other); }
};

// By vessel name. Vessels marked for deletion are left out: they are gone by the next frame.
using WorldSnapshot = std::map<std::string, VesselState>;

WorldSnapshot TakeSnapshot();

// One line naming the vessel's state, for failure messages.
std::string Describe(const std::string& name, const VesselState& state);

struct SnapshotDiff {
    std::vector<std::string> removed;  // in `before` only
    std::vector<std::string> added;    // in `after` only
    std::vector<std::string> changed;  // in both, with another state

    bool Empty() const { return removed.empty() && added.empty() && changed.empty(); }
};

SnapshotDiff Compare(const WorldSnapshot& before, const WorldSnapshot& after);

// The differences, one line each, for failure messages.
std::string Describe(const SnapshotDiff& diff, const WorldSnapshot& before,
                     const WorldSnapshot& after);

// Fails unless every vessel hangs at exactly one point of one vessel or at none: no two points
// claim the same child, and a child's own view of its parent matches the parent's.
void CheckOnePlaceEach();

}  // namespace fuzz
