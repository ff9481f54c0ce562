// Read and write handles over lines in memory, for the callbacks the host runs.
#include "host/src/files/LineHandles.h"

#include "host/src/files/TextFields.h"
#include "host/src/files/TextHandle.h"

namespace host::detail {

// The strings are moved into a text that the handle shares in owning, so the caller need not keep
// anything.
FILEHANDLE OpenLineReader(std::vector<std::string> lines) {
    return OpenTextReader(MakeReadText(std::move(lines)));
}

FILEHANDLE OpenTextReader(std::shared_ptr<const ReadText> text) {
    return NewTextHandle(TextHandle::Kind::LineReader, std::move(text));
}

// Nothing is copied, and the range is not checked here against the size of LINES. The end is
// exclusive: FIRST 10 with COUNT 3 covers indices 10, 11 and 12, and end is 13.
FILEHANDLE OpenBlockReader(const TextLines& lines, size_t first, size_t count) {
    TextHandle* handle = NewHandle(TextHandle::Kind::LineReader);
    handle->lines = &lines;
    handle->first = handle->next = first;
    handle->end = first + count;
    return handle;
}

// Frees line readers only; a handle of another kind, such as one from oapiOpenFile, stays open.
void CloseLineReader(FILEHANDLE f) {
    TextHandle* handle = FindHandle(f, "CloseLineReader");
    if (handle != nullptr && handle->kind == TextHandle::Kind::LineReader) {
        FreeHandle(handle);
    }
}

// Only the address of INTO is stored.
FILEHANDLE OpenLineWriter(TextLines& into) {
    TextHandle* handle = NewHandle(TextHandle::Kind::LineWriter);
    handle->written = &into;
    return handle;
}

void CloseLineWriter(FILEHANDLE f) {
    TextHandle* handle = FindHandle(f, "CloseLineWriter");
    if (handle != nullptr && handle->kind == TextHandle::Kind::LineWriter) {
        FreeHandle(handle);
    }
}

std::string& LineValue() {
    static std::string* value = new std::string;  // never destroyed, as the handles are not
    value->clear();
    return *value;
}

}  // namespace host::detail
