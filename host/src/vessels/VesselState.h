// Host-internal: vessel states, filling and applying VESSELSTATUS2 records, and the landed poses.
#pragma once

#include <string>

#include "host/src/world/World.h"

namespace host::detail {

// What GetStatusEx reports (version 2 fields only; list fields emptied; port -1 off a pad).
void FillStatus(const VesselRecord& v, VESSELSTATUS2& status);

// What DefSetStateEx does with a version 2 record: the tanks as its flags ask, then, for a free
// vessel, landed at (surf_lng, surf_lat) in an explicit pose or standing level, booking the pad
// of a base it names, or flying. False, with the reason in PROBLEM (or the log when PROBLEM is
// null), when the state cannot be applied: an unknown body, a flying state inside its body, or a
// place, velocity or orientation that would not be finite; the vessel then stays as it was. An
// attached vessel keeps its place on its point.
bool ApplyStatus(VesselRecord& v, const VESSELSTATUS2& status, std::string* problem);

// The state the last status applied gave the vessel, while it stands, free, exactly where that
// status put it (nothing has moved or turned it since); null otherwise.
const VesselRecord::SetState* StandsAsSet(const VesselRecord& v);

// The tanks as the status's flags ask: emptied first under VS_FUELRESET, then those of the fuel
// list under VS_FUELLIST set to their levels.
void ApplyFuel(VesselRecord& v, const VESSELSTATUS2& status);

// The vessel's hold on the ground cleared: not landed, out of contact, on no pad, its rest begun
// afresh; as it leaves the ground.
void ClearGroundState(VesselRecord& v);

// Sets the vessel landed where it is, keeping its pose and height, on no pad.
void SetLanded(VesselRecord& v);

// Landed as seen from outside: its own flag, or its top parent's when attached.
bool IsLanded(const VesselRecord& v);

}  // namespace host::detail
