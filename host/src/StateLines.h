// Host-internal: the state lines of a vessel's scenario block (STATUS, POS, HEADING, ...),
// parsed into a ScenarioState and written back from one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Orbitersdk.h"

namespace host::detail {

// What a vessel's block says of its state. Angles as written in the file, in degrees; the
// simulation side converts. Passed as the `status` of clbkLoadStateEx, so that
// ParseScenarioLineEx can fill it.
struct ScenarioState {
    bool haveStatus = false;
    bool landed = false;
    std::string body;  // "Earth", ...
    bool havePos = false;
    double longitude = 0, latitude = 0;  // degrees
    bool haveHeading = false;
    double heading = 0;  // degrees
    bool haveAlt = false;
    double altitude = 0;  // m
    bool haveArot = false;
    VECTOR3 arot = {{0, 0, 0}};  // degrees
    bool haveRpos = false;
    VECTOR3 rpos = {{0, 0, 0}};  // m, relative to the body
    bool haveRvel = false;
    VECTOR3 rvel = {{0, 0, 0}};  // m/s
    bool attached = false;
    int childPoint = 0;   // the child's parent-side point index
    int parentPoint = 0;  // the parent's child-side point index
    std::string parent;
    std::vector<std::pair<int, double>> propellant;  // PRPLEVEL index:level (0 to 1)
};

// Parses one line of a vessel block into the state. An unknown keyword or a malformed value is
// written to the log naming the vessel, and false is returned; the state keeps what it had.
bool ParseStateLine(const char* line, ScenarioState& state, const std::string& vesselName);

// Writes the state lines of a vessel (STATUS, POS, HEADING, ALT or RPOS/RVEL, AROT, ATTACHED,
// PRPLEVEL) through the scenario write functions.
void WriteStateLines(FILEHANDLE scn, const ScenarioState& state);

}  // namespace host::detail
