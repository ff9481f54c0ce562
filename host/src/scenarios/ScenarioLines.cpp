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
    // `call` is the API function the request came through, so that the log names it and not this
    // shared helper.
    TextHandle* handle = FindHandle(scn, call);
    if (handle == nullptr) {
        return;
    }
    if (!handle->Writes()) {
        WriteLog(std::string("Host: ") + call + ": the scenario is not open for writing");
        return;
    }
    // Item "XPDR" with value "12" becomes "  XPDR 12".
    WriteTextLine(*handle, {"  ", item, " ", value});
}

}  // namespace host::detail

namespace {

// A null item writes nothing.
void WriteNamedItem(FILEHANDLE scn, const char* item, std::string_view value, const char* call) {
    // Tested before the conversion, since building a string_view from a null pointer is undefined.
    if (item != nullptr) {
        host::detail::WriteScenarioItem(scn, std::string_view(item), value, call);
    }
}

}  // namespace

bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
    TextHandle* handle = FindHandle(scn, "oapiReadScenario_nextline");
    // On every false return `line` keeps what the caller had in it.
    if (handle == nullptr || !handle->Reads()) {
        return false;
    }
    // Blank and comment-only lines carry nothing and are passed over.
    while (!handle->ended && handle->next < handle->end) {
        std::string_view text = StripComment((*handle->lines)[handle->next]);
        // Advanced before the tests, so that a blank line cannot hold the loop in place and END
        // itself is consumed.
        ++handle->next;
        if (text.empty()) {
            continue;
        }
        if (EqualsNoCase(text, "END")) {
            // Remembered in the handle: later calls return false at once and do not run on into
            // the next vessel's block.
            handle->ended = true;
            break;
        }
        // The copy gives the caller a terminated, writable string, which the view is not. It is
        // overwritten by the next line read through the same handle.
        handle->current.assign(text);
        line = handle->current.data();
        return true;
    }
    return false;
}

void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string) {
    // A null value leaves out the whole line, item included.
    if (string != nullptr) {
        WriteNamedItem(scn, item, string, "oapiWriteScenario_string");
    }
}

void oapiWriteScenario_int(FILEHANDLE scn, char* item, int i) {
    std::string& value = LineValue();
    AppendInt(value, i);
    WriteNamedItem(scn, item, value, "oapiWriteScenario_int");
}

void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d) {
    std::string& value = LineValue();
    AppendNumber(value, d);
    WriteNamedItem(scn, item, value, "oapiWriteScenario_float");
}

void oapiWriteScenario_vec(FILEHANDLE scn, char* item, const VECTOR3& vec) {
    std::string& value = LineValue();
    // The three components go into one value, so the vector takes a single line.
    AppendNumbers(value, vec.data, 3);
    WriteNamedItem(scn, item, value, "oapiWriteScenario_vec");
}
