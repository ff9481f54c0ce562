// The registry of live file handles, and reading and writing the lines behind them.
#include "host/src/files/TextHandle.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/src/files/Log.h"
#include "host/src/world/RecordPool.h"

namespace host::detail {

namespace {

// The lines a line writer is given room for at its first: a vessel's state lines.
constexpr size_t kWrittenLines = 8;

struct Handles {
    RecordPool<TextHandle> pool;
    std::vector<TextHandle*> closed;  // objects free for the next handle
};

Handles& TheHandles() {
    static Handles* handles = new Handles;  // never destroyed: modules may close files late
    return *handles;
}

}  // namespace

TextHandle* NewHandle(TextHandle::Kind kind) {
    Handles& handles = TheHandles();
    TextHandle* handle = nullptr;
    if (handles.closed.empty()) {
        handle = handles.pool.Add();
    } else {
        handle = handles.closed.back();  // FreeHandle left it as new, but closed
        handles.closed.pop_back();
        handle->live = true;
    }
    handle->kind = kind;
    return handle;
}

TextHandle* FindHandle(FILEHANDLE f, const char* call) {
    if (f == nullptr || !TheHandles().pool.Holds(f) || !static_cast<TextHandle*>(f)->live) {
        WriteLog(std::string("Host: ") + call + ": invalid file handle");
        return nullptr;
    }
    return static_cast<TextHandle*>(f);
}

void FreeHandle(TextHandle* handle) {
    if (handle == nullptr || !handle->live) {
        return;
    }
    if (handle->out != nullptr) {
        std::fclose(handle->out);
    }
    // Lets go of what it read and wrote, but keeps the buffer of the lines it handed out: the
    // next reader's lines go there, not each into a new one.
    std::string buffer = std::move(handle->current);
    buffer.clear();
    *handle = TextHandle();
    handle->current = std::move(buffer);
    handle->live = false;
    TheHandles().closed.push_back(handle);
}

void WriteTextLine(TextHandle& handle, std::string line) {
    if (handle.kind == TextHandle::Kind::LineWriter) {
        if (handle.written.empty()) {
            handle.written.reserve(kWrittenLines);
        }
        handle.written.push_back(std::move(line));
    } else if (handle.kind == TextHandle::Kind::FileWrite && handle.out != nullptr) {
        std::fputs(line.c_str(), handle.out);
        std::fputc('\n', handle.out);
    }
}

}  // namespace host::detail
