// oapiReadItem_* and oapiWriteItem_*: "name = value" lines of configuration and scenario files.
#include <algorithm>
#include <cstring>
#include <optional>

#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/files/TextHandle.h"

using namespace host::detail;

namespace {

// The value of the first line naming ITEM before any END_PARSE line, comment and blanks removed;
// nothing when no line names it or its value is empty.
std::optional<std::string_view> FindItem(FILEHANDLE f, const char* item, const char* call) {
    if (item == nullptr) {
        return std::nullopt;
    }
    TextHandle* handle = FindHandle(f, call);
    // A handle that does not read counts as a missing item, so the readers below return false for
    // both.
    if (handle == nullptr || !handle->Reads()) {
        return std::nullopt;
    }
    return ItemsOf(*handle).Item(item);
}

// Builds the line for the typed writers below: item "Level" with value "-5" gives "Level = -5". A
// null item is dropped without a log line, a handle not open for writing is logged under the name
// in CALL.
void WriteItem(FILEHANDLE f, const char* item, std::string_view value, const char* call) {
    if (item == nullptr) {
        return;
    }
    TextHandle* handle = FindHandle(f, call);
    if (handle == nullptr) {
        return;
    }
    if (!handle->Writes()) {
        WriteLog(std::string("Host: ") + call + ": the file is not open for writing");
        return;
    }
    WriteTextLine(*handle, {item, " = ", value});
}

}  // namespace

// On false the caller's buffer is untouched, so a default placed there beforehand survives a
// missing item.
bool oapiReadItem_string(FILEHANDLE f, char* item, char* string) {
    if (string == nullptr) {
        return false;
    }
    std::optional<std::string_view> value = FindItem(f, item, "oapiReadItem_string");
    if (!value) {
        return false;
    }
    // Lines hold at most kMaxLineLength characters, so the value and its terminator fit the
    // 512 bytes a caller's buffer must have; the bound is kept here all the same.
    size_t n = std::min(value->size(), kMaxLineLength);
    std::memcpy(string, value->data(), n);
    // The value is a view into a longer line and carries no terminator of its own.
    string[n] = '\0';
    return true;
}

// False means either that the item is missing or that its value does not scan as a number; the
// scan runs only when a value was found. The int and bool readers work the same way.
bool oapiReadItem_float(FILEHANDLE f, char* item, double& val) {
    std::optional<std::string_view> value = FindItem(f, item, "oapiReadItem_float");
    return value && ScanDouble(*value, val);
}

bool oapiReadItem_int(FILEHANDLE f, char* item, int& val) {
    std::optional<std::string_view> value = FindItem(f, item, "oapiReadItem_int");
    return value && ScanInt(*value, val);
}

bool oapiReadItem_bool(FILEHANDLE f, char* item, bool& val) {
    std::optional<std::string_view> value = FindItem(f, item, "oapiReadItem_bool");
    return value && ScanBool(*value, val);
}

bool oapiReadItem_vec(FILEHANDLE f, char* item, VECTOR3& val) {
    std::optional<std::string_view> value = FindItem(f, item, "oapiReadItem_vec");
    if (!value) {
        return false;
    }
    // Scanned into a local first, so that a value with too few numbers, such as "1 2", leaves the
    // caller's vector whole instead of half overwritten.
    VECTOR3 parsed;
    if (ScanDoubles(*value, parsed.data, 3) != 3) {
        return false;
    }
    val = parsed;
    return true;
}

// A null string writes no line at all, rather than an item with an empty value.
void oapiWriteItem_string(FILEHANDLE f, char* item, char* string) {
    if (string != nullptr) {
        WriteItem(f, item, string, "oapiWriteItem_string");
    }
}

void oapiWriteItem_float(FILEHANDLE f, char* item, double val) {
    WriteItem(f, item, FormatNumber(val), "oapiWriteItem_float");
}

void oapiWriteItem_int(FILEHANDLE f, char* item, int val) {
    WriteItem(f, item, std::to_string(val), "oapiWriteItem_int");
}

void oapiWriteItem_bool(FILEHANDLE f, char* item, bool val) {
    WriteItem(f, item, val ? "TRUE" : "FALSE", "oapiWriteItem_bool");
}

// The components go out in the order x, y, z with one blank between them, the form
// oapiReadItem_vec scans back. The joined string is a temporary that lives until WriteItem
// returns, so the view passed on stays valid.
void oapiWriteItem_vec(FILEHANDLE f, char* item, const VECTOR3& val) {
    WriteItem(f, item, FormatNumber(val.x) + " " + FormatNumber(val.y) + " " + FormatNumber(val.z),
              "oapiWriteItem_vec");
}

// Passes the line on as it stands, without the " = " of an item. It does not go through WriteItem,
// hence its own check that the handle writes.
void oapiWriteLine(FILEHANDLE f, char* line) {
    if (line == nullptr) {
        return;
    }
    TextHandle* handle = FindHandle(f, "oapiWriteLine");
    if (handle == nullptr) {
        return;
    }
    if (!handle->Writes()) {
        WriteLog("Host: oapiWriteLine: the file is not open for writing");
        return;
    }
    WriteTextLine(*handle, {line});
}
