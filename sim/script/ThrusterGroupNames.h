// The names of the simulator's standard thruster groups in the runner: the THGROUP_ names
// without their prefix, in lower case (main, retro, hover, att_pitchup, ... att_back).
#pragma once

#include <string>

#include "Orbitersdk.h"

namespace sim {

// The group a name stands for, matched without regard to case, with or without the THGROUP_
// prefix; false for any other name.
bool ParseThrusterGroup(const std::string& name, THGROUP_TYPE& type);

// The group's name ("att_pitchup"); empty for a type that is not a standard group.
std::string ThrusterGroupName(THGROUP_TYPE type);

// Every name, in the order of the types, separated by ", ": for usage texts.
std::string ThrusterGroupNames();

}  // namespace sim
