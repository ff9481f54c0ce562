// oapiReadScenario_nextline and oapiWriteScenario_*: the lines of one vessel's scenario block.
#include "files/Log.h"
#include "files/TextFields.h"
#include "files/TextHandle.h"

using namespace host::detail;

namespace {

// Scenario items are written indented by two blanks, the item, a blank and the value.
void WriteScenarioItem(FILEHANDLE scn, const char* item, const std::string& value,
                       const char* call) {
    // A null item returns before the handle is looked up, so it writes nothing and logs nothing
    // here.
    if (item == nullptr) {
        return;
    }
    TextHandle* handle = FindHandle(scn, call);
    if (handle == nullptr) {
        return;
    }
    if (!handle->Writes()) {
        WriteLog(std::string("Host: ") + call + ": the scenario is not open for writing");
        return;
    }
    // Item "HEADING" with value "90" gives the line "  HEADING 90".
    WriteTextLine(*handle, "  " + std::string(item) + " " + value);
}

}  // namespace

// On true, `line` points into the handle's own buffer, which the next successful call overwrites,
// so a caller must finish with one line before asking for another. On false `line` is left as it
// was.
bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
    TextHandle* handle = FindHandle(scn, "oapiReadScenario_nextline");
    if (handle == nullptr || !handle->Reads()) {
        return false;
    }
    // Blank and comment-only lines carry nothing and are passed over.
    const std::vector<std::string>& lines = handle->text->Lines();
    // `ended` stays set on the handle, so calls after END keep returning false even when the text
    // has more lines.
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
        // The text is copied because the caller gets a writable, null-terminated char*; changes
        // made through it reach this copy and not the stored lines.
        handle->current.assign(text);
        line = handle->current.data();
        return true;
    }
    return false;
}

// A null string drops the whole item, while an empty one still writes the item name and a blank.
void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string) {
    if (string != nullptr) {
        WriteScenarioItem(scn, item, string, "oapiWriteScenario_string");
    }
}

void oapiWriteScenario_int(FILEHANDLE scn, char* item, int i) {
    WriteScenarioItem(scn, item, std::to_string(i), "oapiWriteScenario_int");
}

void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d) {
    WriteScenarioItem(scn, item, FormatNumber(d), "oapiWriteScenario_float");
}

void oapiWriteScenario_vec(FILEHANDLE scn, char* item, const VECTOR3& vec) {
    WriteScenarioItem(scn, item,
                      FormatNumber(vec.x) + " " + FormatNumber(vec.y) + " " + FormatNumber(vec.z),
                      "oapiWriteScenario_vec");
}
