// Scenario side of the simulation: a vessel's state as its block saves it.
#pragma once

#include "StateLines.h"
#include "World.h"

namespace host::detail {

// The state lines the default clbkSaveState writes for a vessel (angles in degrees).
ScenarioState SavedState(const VesselRecord& v);

// The status a loaded block stands for; an unknown body or a missing STATUS is logged.
void StatusFromScenario(const ScenarioState& state, const std::string& vesselName,
                        VESSELSTATUS2& status);

}  // namespace host::detail
