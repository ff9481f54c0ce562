// Read and write handles over lines in memory, for the callbacks the host runs.
#include "host/src/files/LineHandles.h"

#include "host/src/files/TextFields.h"
#include "host/src/files/TextHandle.h"

namespace host::detail {

FILEHANDLE OpenLineReader(std::vector<std::string> lines) {
    return OpenTextReader(MakeReadText(std::move(lines)));
}

FILEHANDLE OpenTextReader(std::shared_ptr<const ReadText> text) {
    TextHandle* handle = NewHandle(TextHandle::Kind::LineReader);
    handle->text = std::move(text);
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
    std::vector<std::string> lines = std::move(handle->written);
    FreeHandle(handle);
    return lines;
}

}  // namespace host::detail
