// Host-internal: what a FILEHANDLE of the text side points to. Every handle lives in one pool, so
// that a null, closed or foreign handle is recognised instead of being dereferenced; a closed
// one's object serves a later handle.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/src/files/ReadText.h"

namespace host::detail {

struct TextHandle {
    enum class Kind { FileRead, FileWrite, LineReader, LineWriter };

    Kind kind = Kind::FileRead;
    std::shared_ptr<const ReadText> text;  // read handles: what they read
    std::vector<std::string> written;      // a line writer: the lines written
    size_t next = 0;                       // oapiReadScenario_nextline's position
    bool ended = false;                    // a line "END" was reached
    std::string current;                   // the line last handed out by oapiReadScenario_nextline
    std::FILE* out = nullptr;              // FileWrite only
    bool live = true;  // false once closed, until the object serves a new handle

    bool Reads() const { return kind == Kind::FileRead || kind == Kind::LineReader; }
    bool Writes() const { return kind == Kind::FileWrite || kind == Kind::LineWriter; }
};

TextHandle* NewHandle(TextHandle::Kind kind);
// The live handle behind F, or null (and a log line naming CALL) when F is none.
TextHandle* FindHandle(FILEHANDLE f, const char* call);
void FreeHandle(TextHandle* handle);

// Appends one line to a write handle.
void WriteTextLine(TextHandle& handle, std::string line);

}  // namespace host::detail
