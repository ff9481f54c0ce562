// Vessel states: filling and applying VESSELSTATUS2 records, and the landed poses.
#pragma once

#include "World.h"

namespace host::detail {

// What GetStatusEx reports (version 2 fields only; list fields emptied).
void FillStatus(const VesselRecord& v, VESSELSTATUS2& status);

// What DefSetStateEx does with a version 2 record.
void ApplyStatus(VesselRecord& v, const VESSELSTATUS2& status);

// Stands the vessel level on its touchdown points at (lng, lat) with heading hdg.
void SetLandedLevel(VesselRecord& v, Body& body, double lng, double lat, double hdg);

// Landed as seen from outside: its own flag, or its top parent's when attached.
bool IsLanded(const VesselRecord& v);

}  // namespace host::detail
