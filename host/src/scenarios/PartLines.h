// Host-internal: the state of a vessel's parts in its status and its scenario block: thruster
// levels (THLEVEL, the status's thruster list), docks (DOCKINFO, the status's dock list) and its
// transponder channel (XPDR); GetStatusEx also tells a flying vessel's spin.
#pragma once

#include <string_view>
#include <vector>

#include "Orbitersdk.h"
#include "host/src/world/World.h"

namespace host::detail {

// "THLEVEL i:level ..." (REST, the tokens after the keyword) into the status's thruster list, each
// token on its own: a bad one is logged and skipped. False, the status untouched, when no token is
// good.
bool ParseThrusterLevels(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v);

// "DOCKINFO i:j,partner ...": this vessel's dock i to dock j of the vessel `partner`, docked once
// every vessel of the scenario is loaded; each token on its own, as for THLEVEL.
bool ParseDockInfo(std::string_view rest, VesselRecord& v);

// Writes THLEVEL (thrusters above level 0), DOCKINFO (every dock link, this vessel's dock
// first) and XPDR (a transponder's channel).
void WritePartLines(FILEHANDLE scn, const VesselRecord& v);

// What GetStatusEx reports of the parts: the spin of a flying vessel and the transponder's
// channel.
void FillPartsStatus(const VesselRecord& v, VESSELSTATUS2& status);

// What DefSetStateEx does with the parts: thrusters switched off (VS_THRUSTRESET) and set from
// the thruster list (VS_THRUSTLIST); a landed vessel stops turning; the transponder channel.
void ApplyPartsStatus(VesselRecord& v, const VESSELSTATUS2& status);

// Then, once the vessel stands where the status puts it, the dock list (VS_DOCKINFOLIST): this
// vessel docked to each partner, moving to it.
void DockAsListed(VesselRecord& v, const VESSELSTATUS2& status);

// For a vessel of a scenario whose DOCKINFO will place it: when its block gives no position of
// its own (flying, inside its body), a place of the status's body to start from, so that the
// rest of its state is taken. True when its dock is to place it.
bool StartAtDock(VesselRecord& v, VESSELSTATUS2& status);

// Docks the loaded vessels (in file order) as their DOCKINFO lines ask. Of two partners, the
// one its block did not place moves to the other; when both or neither were placed, the later
// in the file. A dock a vessel lacks puts it at its partner's centre, with a log line.
void MakeScenarioDocks(const std::vector<VesselRecord*>& loaded);

}  // namespace host::detail
