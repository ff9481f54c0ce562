// Host-internal: file handles over lines held in memory, which the host hands to a vessel's
// callbacks (its class file, its scenario block) and closes itself afterwards.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Orbitersdk.h"
#include "host/src/files/ReadText.h"

namespace host::detail {

// A read handle over LINES (each cut as a file line is). oapiReadScenario_nextline walks it;
// oapiReadItem_* search it from the top.
FILEHANDLE OpenLineReader(std::vector<std::string> lines);
// A read handle over a text read before, shared with other handles.
FILEHANDLE OpenTextReader(std::shared_ptr<const ReadText> text);
void CloseLineReader(FILEHANDLE f);

// A write handle that collects the lines a vessel writes in clbkSaveState; closing it gives them.
FILEHANDLE OpenLineWriter();
std::vector<std::string> CloseLineWriter(FILEHANDLE f);

// Writes the line "  ITEM VALUE" to the scenario write handle SCN, as oapiWriteScenario_string
// does, without first copying either into a writable buffer; CALL names the call in log lines.
void WriteScenarioItem(FILEHANDLE scn, std::string_view item, std::string_view value,
                       const char* call);

}  // namespace host::detail
