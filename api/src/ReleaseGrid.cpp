// The first free point of the release grid beside a slot: a point near a landed cargo is taken.
#include <cmath>

#include "api/grid/ReleaseGridLayout.h"
#include "api/src/CargoApi.h"
#include "api/src/VesselWalk.h"

namespace QERN::internal {

namespace {

// A landed cargo stands a fraction of a micrometre off its grid point (set down above the
// ground, placed on the surface radius). Nearer than the spacing by less than this it does not
// block the next point, and ahead of the area by less than this it still counts [m].
const double kPlaceTolerance = 0.001;

}  // namespace

bool VesselAPI::FindReleasePosition(VECTOR3& position) {
    const std::vector<VECTOR3> obstacles = CollectGroundCargo(position);
    int index = 0;
    VECTOR3 candidate = ReleaseGridPoint(position, index);
    // Each blocked point moves the candidate on and the scan starts again; obstacles lie within
    // the area, so a point far enough forward is always free.
    for (bool blocked = true; blocked;) {
        blocked = false;
        for (const VECTOR3& obstacle : obstacles) {
            const double distance = std::hypot(candidate.x - obstacle.x, candidate.z - obstacle.z);
            if (distance < kReleaseGridSpacing - kPlaceTolerance) {
                candidate = ReleaseGridPoint(position, ++index);
                blocked = true;
                break;
            }
        }
    }
    if (!InReleaseArea(candidate.z - position.z, releaseAreaLength)) {
        return false;
    }
    position = candidate;
    return true;
}

std::vector<VECTOR3> VesselAPI::CollectGroundCargo(const VECTOR3& P) {
    // Every landed "QERN" vessel stands in the way, cargo or not: only its position is read, so
    // no cargo interface is asked whether it is one. Whether it is landed is asked only of those
    // in the band, most vessels lying outside it. (Tried before the class, the band let the
    // walk read no interface of most vessels, but its test of every vessel's place cost more at
    // 10,000 vessels than the class test it saved.)
    std::vector<VECTOR3> positions;
    const WalkFrame frame(carrier);
    ForEachVessel([&](VESSEL* vessel) {
        if (!HasCargoClass(vessel)) {
            return false;
        }
        const VECTOR3 local = frame.Local(vessel->GetHandle());
        const double right = local.x - P.x;
        // Behind the slot the band has no bound.
        const double ahead = local.z - P.z;
        const bool inBand = right >= kReleaseBandNear && right <= kReleaseBandFar &&
                            ahead <= releaseAreaLength + kPlaceTolerance;
        if (!inBand) {
            return false;
        }
        if (vessel->GroundContact()) {
            positions.push_back(local);
        }
        return false;
    });
    return positions;
}

}  // namespace QERN::internal
