// The walks over the host's vessel list, and what they measure of each vessel.
#pragma once

#include <algorithm>
#include <vector>

#include "api/src/CargoApi.h"

namespace QERN::internal {

// Calls visit(OBJHANDLE) for each vessel in list order until visit returns true. The count is
// read again after every vessel, since a visit may create or delete vessels. A walk that measures
// every vessel reads its place and size through the handle and asks only those in reach for
// their interface (and class): a call or two fewer a vessel.
template <typename Visit>
void ForEachHandle(Visit visit) {
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        if (visit(oapiGetVesselByIndex(static_cast<int>(i)))) {
            return;
        }
    }
}

// The same with each vessel's interface; a vessel without one is passed.
template <typename Visit>
void ForEachVessel(Visit visit) {
    ForEachHandle([&](OBJHANDLE handle) {
        VESSEL* vessel = oapiGetVesselInterface(handle);
        return vessel != nullptr && visit(vessel);
    });
}

// True when the class name begins with "QERN" (case-sensitive), the classes kept for cargo.
// Inline, with the four letters compared in place: every walk asks it of every vessel.
inline bool HasCargoClass(VESSEL* vessel) {
    static constexpr char kCargoClassPrefix[] = "QERN";
    const char* className = vessel->GetClassNameA();
    if (className == nullptr) {
        return false;
    }
    // A shorter name differs at its end, before anything beyond it is read.
    for (size_t i = 0; i + 1 < sizeof kCargoClassPrefix; ++i) {
        if (className[i] != kCargoClassPrefix[i]) {
            return false;
        }
    }
    return true;
}

// Where a walk measures distances from: a vessel's global position, read once for the walk, as
// nothing a walk does moves it.
struct WalkOrigin {
    explicit WalkOrigin(VESSEL* from) { from->GetGlobalPos(pos); }
    VECTOR3 pos;
};

// A walk's view from its carrier's frame: the carrier's place and axes, read once for the walk.
struct WalkFrame {
    explicit WalkFrame(VESSEL* carrier) : origin(carrier) { carrier->GetRotationMatrix(rot); }
    // The vessel's centre in the carrier's frame, as the carrier's Global2Local gives it.
    VECTOR3 Local(OBJHANDLE vessel) const {
        VECTOR3 global;
        oapiGetGlobalPos(vessel, &global);
        return tmul(rot, global - origin.pos);
    }
    WalkOrigin origin;
    MATRIX3 rot;
};

// The distance from the origin to the vessel's centre, in three dimensions, minus the vessel's
// size; negative when the origin lies within the vessel's radius. The same as the vessel's
// position relative to the origin's vessel, with one interface call fewer a vessel.
inline double EdgeDistance(const WalkOrigin& from, OBJHANDLE vessel) {
    VECTOR3 global;
    oapiGetGlobalPos(vessel, &global);
    return length(global - from.pos) - oapiGetSize(vessel);
}

// True when nothing hangs the vessel by its parent-side point `point` (a null point holds
// nothing).
bool HangsFromNothing(VESSEL* vessel, ATTACHMENTHANDLE point);

template <typename InReach, typename Visit>
void VesselAPI::ForEachCargo(InReach inReach, Visit visit) {
    ForEachVessel([&](VESSEL* vessel) {
        if (!HasCargoClass(vessel) || !inReach(vessel->GetHandle())) {
            return false;
        }
        const CargoRef cargo = GetCargoClassRef(vessel);
        return cargo.IsCargo() && visit(cargo);
    });
}

// A vessel a walk found in reach, kept to be tried once the walk is over.
struct Reached {
    double distance;  // edge distance, m
    size_t order;     // its place among those found, in list order
    VESSEL* vessel;
};

// What trying a vessel made of it.
enum class Tried {
    NOT_A_CANDIDATE,  // not cargo, or cargo that may not be taken
    REFUSED,          // a candidate that would not be taken
    TAKEN,
};

// What trying the vessels found came to.
enum class TryOutcome {
    NO_CANDIDATE,
    ALL_REFUSED,
    TAKEN,
};

// Tries the vessels found nearest first until one is taken. Of the candidates at one distance
// only the last listed is tried: the vessels there are tried from the last listed back, past
// those that are no candidate, and once one refuses the turn passes to the next distance out.
// Only the vessels reached are tried, so a search that ends at the nearest vessel recognises
// that one alone (each recognition asks every registered freight). attempt(VESSEL*) answers a
// Tried.
template <typename Attempt>
TryOutcome TryNearestFirst(std::vector<Reached>& found, Attempt attempt) {
    // True when a is tried after b: farther, or as near and earlier in the list.
    auto triedAfter = [](const Reached& a, const Reached& b) {
        return a.distance > b.distance || (a.distance == b.distance && a.order < b.order);
    };
    // A heap, so that a search that ends early pays for the vessels it tried, not for a sort.
    std::make_heap(found.begin(), found.end(), triedAfter);
    TryOutcome outcome = TryOutcome::NO_CANDIDATE;
    double refusedAt = 0.0;
    for (auto end = found.end(); end != found.begin(); --end) {
        std::pop_heap(found.begin(), end, triedAfter);
        const Reached& next = *(end - 1);
        if (outcome == TryOutcome::ALL_REFUSED && next.distance == refusedAt) {
            continue;  // a candidate at this distance refused: the others are not tried
        }
        switch (attempt(next.vessel)) {
            case Tried::NOT_A_CANDIDATE:
                break;
            case Tried::REFUSED:
                outcome = TryOutcome::ALL_REFUSED;
                refusedAt = next.distance;
                break;
            case Tried::TAKEN:
                return TryOutcome::TAKEN;
        }
    }
    return outcome;
}

// The vessels of a cargo class whose edge distance from `from` is within RANGE, in list order.
std::vector<Reached> CargoClassWithin(VESSEL* from, double range);

}  // namespace QERN::internal
