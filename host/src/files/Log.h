// Host-internal: the host log, Orbiter.log in the working folder and the same lines in memory.
#pragma once

#include <string>
#include <vector>

namespace host::detail {

// Appends a line to Orbiter.log in the working folder and to the in-memory log.
void WriteLog(const std::string& line);

// Every line since the last ClearLog, and those not yet handed out by TakeNewLogLines.
const std::vector<std::string>& LogLines();
std::vector<std::string> TakeNewLogLines();

// Empties the in-memory log and an existing Orbiter.log.
void ClearLog();

}  // namespace host::detail
