// Host-internal: what a FILEHANDLE of the text side points to. Every handle lives in one pool, so
// that a null, closed or foreign handle is recognised instead of being dereferenced; a closed
// one's object serves a later handle.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "Orbitersdk.h"
#include "host/src/files/ReadText.h"

namespace host::detail {

struct TextHandle {
    enum class Kind { FileRead, FileWrite, LineReader, LineWriter };

    Kind kind = Kind::FileRead;
    // Read handles: lines FIRST to END of LINES, those of TEXT or lines the host holds while the
    // handle is open (a scenario's block); NEXT is the next that oapiReadScenario_nextline looks
    // at. TEXT answers the item functions (ItemsOf).
    std::shared_ptr<const ReadText> text;
    const TextLines* lines = nullptr;
    size_t first = 0;
    size_t next = 0;
    size_t end = 0;
    bool ended = false;            // a line "END" was reached
    std::string current;           // the line last handed out by oapiReadScenario_nextline
    TextLines* written = nullptr;  // a line writer: where its lines go, the host's
    std::FILE* out = nullptr;      // FileWrite only
    bool live = true;              // false once closed, until the object serves a new handle

    bool Reads() const { return kind == Kind::FileRead || kind == Kind::LineReader; }
    bool Writes() const { return kind == Kind::FileWrite || kind == Kind::LineWriter; }
};

TextHandle* NewHandle(TextHandle::Kind kind);
// A read handle over TEXT, shared with other handles.
TextHandle* NewTextHandle(TextHandle::Kind kind, std::shared_ptr<const ReadText> text);
// The live handle behind F, or null (and a log line naming CALL) when F is none.
TextHandle* FindHandle(FILEHANDLE f, const char* call);
void FreeHandle(TextHandle* handle);

// What the item functions search in a read handle: its text, made from its lines at the first
// look for a handle over lines the host holds.
const ReadText& ItemsOf(TextHandle& handle);

// Appends one line, made of the PIECES one after the other, to a write handle.
void WriteTextLine(TextHandle& handle, std::initializer_list<std::string_view> pieces);

}  // namespace host::detail
