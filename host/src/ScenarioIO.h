// Host-internal: the text side of files and scenarios (Log, Files, Items, ScenarioLines,
// ScenarioText, StateLines), used by the simulation side (world, vessels).
#pragma once

#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace host::detail {

// ---- Log ----

// Appends a line to Orbiter.log in the working folder and to the in-memory log.
void WriteLog(const std::string& line);
const std::vector<std::string>& LogLines();
std::vector<std::string> TakeNewLogLines();
void ClearLog();  // also truncates Orbiter.log

// ---- Line readers ----

// A read handle over lines held in memory (a vessel's block of a scenario, or a class file
// already read). oapiReadScenario_nextline walks it; oapiReadItem_* search it from the top.
FILEHANDLE OpenLineReader(std::vector<std::string> lines);
void CloseLineReader(FILEHANDLE f);

// A write handle that collects the lines a vessel writes in clbkSaveState.
FILEHANDLE OpenLineWriter();
std::vector<std::string> CloseLineWriter(FILEHANDLE f);

// ---- Scenario files ----

struct ShipBlock {
    std::string name;
    std::string className;
    // The block's lines without its header and END, comments after ';' and surrounding
    // blanks removed, blank lines left out (the form oapiReadScenario_nextline hands out).
    std::vector<std::string> lines;
    int lineNumber = 0;  // line of the header in the file
};

struct ScenarioFile {
    std::string focus;     // BEGIN_FOCUS / Ship, empty when absent
    double mjd = 51544.5;  // BEGIN_ENVIRONMENT / Date MJD, J2000 when absent
    std::vector<ShipBlock> ships;
};

// Reads a scenario file. False when the file does not open. A malformed part (an unknown
// section line, a truncated block, a header without a class) is skipped with one log line
// naming the file and line; the rest is read. A block that the file ends inside, or that
// END_SHIPS closes without END, is dropped.
bool ReadScenarioFile(const std::string& path, ScenarioFile& scenario);

// Writes a scenario file: header, focus, then every ship block as given. False when it fails.
bool WriteScenarioFile(const std::string& path, const ScenarioFile& scenario);

// ---- Vessel state lines ----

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
