// Host-internal: scenario files in the simulator's text format, read into ship blocks and written
// back from them.
#pragma once

#include <string>
#include <vector>

namespace host::detail {

struct ShipBlock {
    std::string name;
    std::string className;
    // The block's lines without its header and END, comments after ';' and surrounding
    // blanks removed, blank lines left out (the form oapiReadScenario_nextline hands out).
    std::vector<std::string> lines;
    int lineNumber = 0;  // line of the header in the file
};

struct ScenarioFile {
    std::string system;    // BEGIN_ENVIRONMENT / System, empty when absent
    std::string focus;     // BEGIN_FOCUS / Ship, empty when absent
    double mjd = 51544.5;  // BEGIN_ENVIRONMENT / Date MJD, J2000 when absent
    std::vector<ShipBlock> ships;
};

// Reads a scenario file. False when the file does not open or is refused (ReadTextLines), with the
// reason in `why` when given. A malformed part (an unknown section line, a truncated block, a
// header with an empty name or class) is skipped with one log line naming the file and line; the
// rest is read. A block that the file ends inside, or that END_SHIPS closes without END, is
// dropped.
bool ReadScenarioFile(const std::string& path, ScenarioFile& scenario, std::string* why = nullptr);

// Writes a scenario file: header, environment (system and date), focus, then every ship block
// as given, replacing the file whole (QERN::platform::WriteFileWhole): a failed write leaves an
// earlier file whole and takes no other file, a replaced file keeps its mode, and a target that is
// a symbolic link is written through to the file it names. False when it fails, with the reason in
// `why` when given.
bool WriteScenarioFile(const std::string& path, const ScenarioFile& scenario,
                       std::string* why = nullptr);

}  // namespace host::detail
