// api NAME OP ARGS...: calls an operation of QERN::Vessel on the runner's own API object for
// the vessel NAME (made with CreateInstance on first use, kept for the run) and prints
// "api OP RESULT". A word that holds blanks is quoted: api Rack DrainNearbyResource "ramjet fuel" 9
#pragma once

#include <string>
#include <vector>

#include "QernVessel.h"
#include "sim/script/Command.h"

namespace sim {

// The release area length of the runner's API object for `vessel` [m]: as `api NAME
// SetReleaseAreaLength` set it, or the API's default while the runner has made none for it.
int ReleaseAreaLengthOf(CommandContext& context, OBJHANDLE vessel);

// The operations the command dispatches, in the interface's declaration order.
std::vector<std::string> ApiOperationNames();

// The same operations' usages, "OP ARGS...", in the same order.
std::vector<std::string> ApiOperationUsages();

// Result texts: enumerators by name, "-" for a null text.
const char* CargoTypeName(QERN::CargoType value);
const char* UnpackingTypeName(QERN::UnpackingType value);
const char* UnpackingModeName(QERN::UnpackingMode value);
const char* AddResultName(QERN::AddResult value);
const char* GrappleResultName(QERN::GrappleResult value);
const char* ReleaseResultName(QERN::ReleaseResult value);
const char* DeleteResultName(QERN::DeleteResult value);

// A CargoInfo as its fields in order, "field=value" separated by blanks.
std::string FormatCargoInfo(const QERN::CargoInfo& info);

}  // namespace sim
