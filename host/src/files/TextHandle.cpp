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

TextHandle* NewTextHandle(TextHandle::Kind kind, std::shared_ptr<const ReadText> text) {
    TextHandle* handle = NewHandle(kind);
    handle->text = std::move(text);
    handle->lines = &handle->text->Lines();
    handle->end = handle->lines->Size();
    return handle;
}

const ReadText& ItemsOf(TextHandle& handle) {
    if (handle.text == nullptr) {
        // Rare: a module asks a scenario block for items.
        TextLines lines;
        if (handle.lines != nullptr) {
            lines.AddFrom(*handle.lines, handle.first, handle.end - handle.first);
        }
        handle.text = std::make_shared<const ReadText>(std::move(lines));
    }
    return *handle.text;
}

void WriteTextLine(TextHandle& handle, std::initializer_list<std::string_view> pieces) {
    if (handle.kind == TextHandle::Kind::LineWriter && handle.written != nullptr) {
        for (std::string_view piece : pieces) {
            handle.written->Append(piece);
        }
        handle.written->EndLine();
    } else if (handle.kind == TextHandle::Kind::FileWrite && handle.out != nullptr) {
        for (std::string_view piece : pieces) {
            std::fwrite(piece.data(), 1, piece.size(), handle.out);
        }
        std::fputc('\n', handle.out);
    }
}

}  // namespace host::detail
