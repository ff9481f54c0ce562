// Host-internal: scenario files in the simulator's text format, read into ship blocks and written
// back from them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/src/files/TextLines.h"

namespace host::detail {

struct ShipBlock {
    // In the scenario's text, or where the caller of WriteScenarioFile keeps them.
    std::string_view name;
    std::string_view className;
    // The block's lines in the scenario's text, LINE_COUNT from FIRST_LINE: read, the lines
    // between the header and END as they stand (oapiReadScenario_nextline passes over their
    // comments and blank lines); to be written, as a vessel wrote them.
    size_t firstLine = 0;
    size_t lineCount = 0;
    int lineNumber = 0;  // line of the header in the file
};

struct ScenarioFile {
    std::string system;    // BEGIN_ENVIRONMENT / System, empty when absent
    std::string focus;     // BEGIN_FOCUS / Ship, empty when absent
    double mjd = 51544.5;  // BEGIN_ENVIRONMENT / Date MJD, J2000 when absent
    // The lines of the file read, which the ships' names and lines point into (a move keeps
    // them), or the lines the vessels wrote.
    TextLines text;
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
