// Host-internal: vessel states, filling and applying VESSELSTATUS2 records, and the landed poses.
#pragma once

#include <string>

#include "world/World.h"

namespace host::detail {

// What GetStatusEx reports (version 2 fields only; list fields emptied; port -1 off a pad).
void FillStatus(const VesselRecord& v, VESSELSTATUS2& status);

// What DefSetStateEx does with a version 2 record: the tanks as its flags ask, then, for a free
// vessel, landed (on a base's pad, in an explicit pose, or standing level) or flying. False,
// with the reason in PROBLEM (or the log when PROBLEM is null), when the state cannot be
// applied: an unknown body, or a flying state inside its body. An attached vessel keeps its
// place on its point.
bool ApplyStatus(VesselRecord& v, const VESSELSTATUS2& status, std::string* problem);

// Sets the vessel landed where it is, keeping its pose and height.
void SetLanded(VesselRecord& v);

// The vessel's hold on the ground cleared: not landed, out of contact, on no pad, its rest begun
// afresh; as it leaves the ground.
void ClearGroundState(VesselRecord& v);

// Stands the vessel level on its touchdown points at (lng, lat) with heading hdg.
void SetLandedLevel(VesselRecord& v, Body& body, double lng, double lat, double hdg);

// Landed as seen from outside: its own flag, or its top parent's when attached.
bool IsLanded(const VesselRecord& v);

}  // namespace host::detail
