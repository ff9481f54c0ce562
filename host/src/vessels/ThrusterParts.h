// Host-internal: what the thruster, thruster group and exhaust calls share.
#pragma once

#include "host/src/vessels/VesselParts.h"

namespace host::detail {

// The live thruster behind TH, or null with a log line naming CALL.
ThrusterRecord* LiveThruster(THRUSTER_HANDLE th, const char* call);

// The live thruster behind TH when it is one of V's own; null with a log line otherwise.
ThrusterRecord* OwnThruster(VesselRecord& v, THRUSTER_HANDLE th, const char* call);

// False, with a log line, for a level that is not a finite number.
bool LevelGiven(double level, const char* call);

// The lasting level, held from 0 to 1, and the override of the next step only, which the
// simulator adds to it: the level a step burns at is their sum held from 0 to 1.
void SetLevel(ThrusterRecord& t, double level);
void SetStepLevel(ThrusterRecord& t, double override);
double EffectiveLevel(const ThrusterRecord& t);

// Takes the thruster out of its vessel, its groups and its exhaust, and marks it dead.
void RemoveThruster(ThrusterRecord& t);

}  // namespace host::detail
