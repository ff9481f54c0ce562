// Read and write handles over lines in memory, for the callbacks the host runs.
#include "files/LineHandles.h"

#include "files/TextFields.h"
#include "files/TextHandle.h"

namespace host::detail {

FILEHANDLE OpenLineReader(std::vector<std::string> lines) {
    TextHandle* handle = NewHandle(TextHandle::Kind::LineReader);
    for (std::string& line : lines) {
        line = ClipLine(line);
    }
    handle->lines = std::move(lines);
    return handle;
}

void CloseLineReader(FILEHANDLE f) {
    TextHandle* handle = FindHandle(f, "CloseLineReader");
    if (handle != nullptr && handle->kind == TextHandle::Kind::LineReader) {
        FreeHandle(handle);
    }
}

FILEHANDLE OpenLineWriter() {
    return NewHandle(TextHandle::Kind::LineWriter);
}

std::vector<std::string> CloseLineWriter(FILEHANDLE f) {
    TextHandle* handle = FindHandle(f, "CloseLineWriter");
    if (handle == nullptr || handle->kind != TextHandle::Kind::LineWriter) {
        return {};
    }
    std::vector<std::string> lines = std::move(handle->lines);
    FreeHandle(handle);
    return lines;
}

}  // namespace host::detail
