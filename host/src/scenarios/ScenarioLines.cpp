// oapiReadScenario_nextline and oapiWriteScenario_*: the lines of one vessel's scenario block.
#include <string>
#include <string_view>
#include <utility>

#include "host/src/files/LineHandles.h"
#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/files/TextHandle.h"

using namespace host::detail;

namespace host::detail {

// Scenario items are written indented by two blanks, the item, a blank and the value.
void WriteScenarioItem(FILEHANDLE scn, std::string_view item, std::string_view value,
                       const char* call) {
    TextHandle* handle = FindHandle(scn, call);
    if (handle == nullptr) {
        return;
    }
    if (!handle->Writes()) {
        WriteLog(std::string("Host: ") + call + ": the scenario is not open for writing");
        return;
    }
    // Made in one piece: the line is most of what a save allocates.
    std::string line;
    line.reserve(2 + item.size() + 1 + value.size());
    line.append("  ").append(item).append(" ").append(value);
    WriteTextLine(*handle, std::move(line));
}

}  // namespace host::detail

namespace {

// A null item writes nothing.
void WriteNamedItem(FILEHANDLE scn, const char* item, const std::string& value, const char* call) {
    if (item != nullptr) {
        host::detail::WriteScenarioItem(scn, std::string_view(item), value, call);
    }
}

}  // namespace

bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
    TextHandle* handle = FindHandle(scn, "oapiReadScenario_nextline");
    if (handle == nullptr || !handle->Reads()) {
        return false;
    }
    // Blank and comment-only lines carry nothing and are passed over.
    const std::vector<std::string>& lines = handle->text->Lines();
    while (!handle->ended && handle->next < lines.size()) {
        std::string_view text = StripComment(lines[handle->next]);
        ++handle->next;
        if (text.empty()) {
            continue;
        }
        if (EqualsNoCase(text, "END")) {
            handle->ended = true;
            break;
        }
        handle->current.assign(text);
        line = handle->current.data();
        return true;
    }
    return false;
}

void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string) {
    if (string != nullptr) {
        WriteNamedItem(scn, item, string, "oapiWriteScenario_string");
    }
}

void oapiWriteScenario_int(FILEHANDLE scn, char* item, int i) {
    WriteNamedItem(scn, item, std::to_string(i), "oapiWriteScenario_int");
}

void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d) {
    WriteNamedItem(scn, item, FormatNumber(d), "oapiWriteScenario_float");
}

void oapiWriteScenario_vec(FILEHANDLE scn, char* item, const VECTOR3& vec) {
    WriteNamedItem(scn, item,
                   FormatNumber(vec.x) + " " + FormatNumber(vec.y) + " " + FormatNumber(vec.z),
                   "oapiWriteScenario_vec");
}
