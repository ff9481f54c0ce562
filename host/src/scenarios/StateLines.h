// Host-internal: the state lines of a vessel's scenario block (STATUS, POS, HEADING, ...), read
// into a VESSELSTATUS2 as the simulator's ParseScenarioLineEx reads them, and written back.
#pragma once

#include "Orbitersdk.h"
#include "world/World.h"

namespace host::detail {

// Reads one line of vessel V's scenario block into STATUS (version 2): STATUS Landed|Orbiting
// body, BASE name:pad, POS lng lat, HEADING, ALT (vrot.x), AROT, RPOS, RVEL, VROT (not for a
// landed status, whose vrot.x is its elevation), ELEMENTS (the orbit carried to the date of the
// simulation), PRPLEVEL (the fuel list), THLEVEL and DOCKINFO (scenarios/PartLines.h) and
// XPDR; angles in degrees. STATUS Landed asks for the
// level stand (arot.x above the explicit-pose limit) until an AROT line gives a pose. ATTACHED
// goes to V's scenario link. Other standard lines of the simulator are taken silently. An
// unknown keyword or a malformed value is logged naming the vessel and false is returned; the
// status keeps what it had. A BASE that is not there, or an unknown body, is logged and the line
// still taken (the POS line, or Earth, serves).
bool ParseStateLine(const char* line, VESSELSTATUS2& status, VesselRecord& v);

// Writes vessel V's state lines through the scenario write functions: STATUS, then POS, HEADING,
// BASE (on a pad), ALT for a landed vessel or RPOS, RVEL for a flying one, then AROT, ATTACHED,
// PRPLEVEL and the lines of its parts (THLEVEL, DOCKINFO, XPDR). Angles in degrees.
void WriteStateLines(FILEHANDLE scn, const VesselRecord& v);

}  // namespace host::detail
