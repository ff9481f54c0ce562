// Host-internal: file handles over lines held in memory, which the host hands to a vessel's
// callbacks (its class file, its scenario block) and closes itself afterwards.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Orbitersdk.h"
#include "host/src/files/ReadText.h"
#include "host/src/files/TextLines.h"

namespace host::detail {

// A read handle over LINES (each cut as a file line is). oapiReadScenario_nextline walks it;
// oapiReadItem_* search it from the top.
FILEHANDLE OpenLineReader(std::vector<std::string> lines);
// A read handle over a text read before, shared with other handles.
FILEHANDLE OpenTextReader(std::shared_ptr<const ReadText> text);
// A read handle over lines FIRST to FIRST + COUNT of LINES, which the caller keeps as they are
// until it closes the handle: a scenario's block read where it stands.
FILEHANDLE OpenBlockReader(const TextLines& lines, size_t first, size_t count);
void CloseLineReader(FILEHANDLE f);

// A write handle for clbkSaveState whose lines are added to INTO, which the caller keeps until
// it closes the handle.
FILEHANDLE OpenLineWriter(TextLines& into);
void CloseLineWriter(FILEHANDLE f);

// Writes the line "  ITEM VALUE" to the scenario write handle SCN, as oapiWriteScenario_string
// does, without first copying either into a writable buffer; CALL names the call in log lines.
void WriteScenarioItem(FILEHANDLE scn, std::string_view item, std::string_view value,
                       const char* call);

// A buffer for the value of a line about to be written, emptied: it keeps its room from one line
// to the next, so that a value made of numbers and names costs no allocation. One value at a
// time: the next call empties it again.
std::string& LineValue();

}  // namespace host::detail
