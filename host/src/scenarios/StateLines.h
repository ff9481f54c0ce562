// Host-internal: the state lines of a vessel's scenario block (STATUS, POS, HEADING, ...), read
// into a VESSELSTATUS2 as the simulator's ParseScenarioLineEx reads them, and written back.
#pragma once

#include <string>
#include <string_view>

#include "Orbitersdk.h"
#include "host/src/files/LineHandles.h"
#include "host/src/world/World.h"

namespace host::detail {

// Reads one line of vessel V's scenario block into STATUS (version 2) as the simulator's parser
// reads it: keywords matched by their beginning in any case, the numbers after them read as
// sscanf reads them and what follows ignored. STATUS Landed|Orbiting body (Landed asks for the
// level stand with heading 0 until an AROT or HEADING line says otherwise), BASE name[:pad] (a
// pad's place sets longitude and latitude), POS lng lat, HEADING, ALT (vrot.x), AROT, RPOS,
// RVEL, VROT, ELEMENTS (the orbit carried to the date of the simulation), FUEL (every tank, before
// the PRPLEVEL entries: its entries go behind the list for the tanks no PRPLEVEL entry set, which
// applied in order is the same), PRPLEVEL (each entry on its own), THLEVEL and DOCKINFO
// (scenarios/PartLines.h) and XPDR; angles in degrees. ATTACHED goes to V's scenario link, and a
// body the world lacks to V's missingBody. Other standard lines of the simulator are taken
// silently. An unknown keyword or a malformed value (one that is not finite, an orbit that gives
// no finite state) is logged naming the vessel and false is returned; the status keeps what it
// had. A BASE that is not there, or named without a pad, is logged and the line still taken (the
// POS line serves). The status's fuel and thruster lists are kept by the vessel while it lives, so
// a module may read them during clbkLoadStateEx and after; a line adds its entries behind them, in
// place for the newest list, and a record handed out before keeps its own entries.
bool ParseStateLine(const char* line, VESSELSTATUS2& status, VesselRecord& v);

// Writes vessel V's state lines through the scenario write functions, in the order that reads
// back to the same place: STATUS, BASE (on a pad), POS, HEADING, ALT for a landed vessel or
// STATUS, RPOS, RVEL for a flying one, then AROT, ATTACHED, PRPLEVEL and the lines of its parts
// (THLEVEL, DOCKINFO, XPDR). Angles in degrees. A vessel that stands where a status put it
// writes that status's own numbers (vessels/VesselState.h: StandsAsSet), in a form that reads
// back to them, so that a saved file loaded and saved again gives the same text; one that has
// moved since writes what its position and rotation give.
void WriteStateLines(FILEHANDLE scn, const VesselRecord& v);

// The pieces that several state lines share, those of scenarios/PartLines.h too.
// "i:level" (PRPLEVEL, THLEVEL): an index from 0 and a level from 0 to 1.
bool ParseIndexLevel(std::string_view token, int& index, double& level);
// "i:j,name" (ATTACHED, DOCKINFO): two indices from 0 and a name, trimmed and not empty.
bool ParseIndexPair(std::string_view text, int& first, int& second, std::string_view& name);
// Writes the line "ITEM VALUE" through the scenario write functions.
void PutStateText(FILEHANDLE scn, const char* item, std::string_view value);
// The same with the value that MAKE adds to an empty string, LineValue's buffer: a line of numbers
// and names written without an allocation.
template <typename Make>
void PutStateLine(FILEHANDLE scn, const char* item, Make&& make) {
    std::string& value = LineValue();
    make(value);
    PutStateText(scn, item, value);
}

}  // namespace host::detail
