// The ground release grid beside a slot: four points to a row, outward from the carrier, then
// the next row forward, as far as releaseAreaLength; a point near a landed cargo is taken.
#include <cmath>

#include "CargoApi.h"
#include "VesselWalk.h"

namespace QERN::internal {

namespace {

// The first point lies this far to the right of the slot's point (m).
const double kFirstPointOffset = 5.0;
// Between the points of a row and between rows; also the free radius around a landed cargo (m).
const double kGridSpacing = 1.5;
// The step counter's span of one row, four points.
const double kRowSpan = 6.0;
// A landed cargo stands a fraction of a micrometre off its grid point (set down above the
// ground, placed on the surface radius). Nearer than the spacing by less than this it does not
// block the next point, and ahead of the area by less than this it still counts (m).
const double kPlaceTolerance = 0.001;
// The band beside the slot where landed cargo counts, right of the slot's point (m).
const double kBandNear = 3.5;
const double kBandFar = 11.0;

}  // namespace

bool VesselAPI::FindReleasePosition(VECTOR3& position) {
    const std::vector<VECTOR3> obstacles = CollectGroundCargo(position);
    const double firstX = position.x + kFirstPointOffset;
    VECTOR3 candidate = _V(firstX, position.y, position.z);
    double step = 0.0;
    // Each blocked point moves the candidate on and the scan starts again; obstacles lie within
    // the area, so a point far enough forward is always free.
    for (bool blocked = true; blocked;) {
        blocked = false;
        for (const VECTOR3& obstacle : obstacles) {
            const double distance = std::hypot(candidate.x - obstacle.x, candidate.z - obstacle.z);
            if (distance < kGridSpacing - kPlaceTolerance) {
                step += kGridSpacing;
                const double row = std::trunc(step / kRowSpan);
                candidate.x = firstX + (step - row * kRowSpan);
                candidate.z = position.z + row * kGridSpacing;
                blocked = true;
                break;
            }
        }
    }
    if (candidate.z - position.z > releaseAreaLength) {
        return false;
    }
    position = candidate;
    return true;
}

std::vector<VECTOR3> VesselAPI::CollectGroundCargo(const VECTOR3& P) {
    // Every landed "QERN" vessel stands in the way, cargo or not: only its position is read, so
    // no cargo interface is asked whether it is one.
    std::vector<VECTOR3> positions;
    ForEachVessel([&](VESSEL* vessel) {
        if (!HasCargoClass(vessel) || !vessel->GroundContact()) {
            return false;
        }
        VECTOR3 global, local;
        vessel->GetGlobalPos(global);
        carrier->Global2Local(global, local);
        const double right = local.x - P.x;
        // Behind the slot the band has no bound.
        const double ahead = local.z - P.z;
        if (right >= kBandNear && right <= kBandFar &&
            ahead <= releaseAreaLength + kPlaceTolerance) {
            positions.push_back(local);
        }
        return false;
    });
    return positions;
}

}  // namespace QERN::internal
