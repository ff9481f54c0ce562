// Host-internal: what a FILEHANDLE of the text side points to. Every live handle is registered,
// so that a null, closed or foreign handle is recognised instead of being dereferenced.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace host::detail {

struct TextHandle {
    enum class Kind { FileRead, FileWrite, LineReader, LineWriter };

    Kind kind = Kind::FileRead;
    std::vector<std::string> lines;  // read handles: the lines; a line writer: those written
    size_t next = 0;                 // oapiReadScenario_nextline's position
    bool ended = false;              // a line "END" was reached
    std::string current;             // the line last handed out by oapiReadScenario_nextline
    std::FILE* out = nullptr;        // FileWrite only

    bool Reads() const { return kind == Kind::FileRead || kind == Kind::LineReader; }
    bool Writes() const { return kind == Kind::FileWrite || kind == Kind::LineWriter; }
};

TextHandle* NewHandle(TextHandle::Kind kind);
// The live handle behind F, or null (and a log line naming CALL) when F is none.
TextHandle* FindHandle(FILEHANDLE f, const char* call);
void FreeHandle(TextHandle* handle);

// Reads a text file as the simulator does: lines split at '\n' without a trailing '\r', each
// cut at a NUL byte and at kMaxLineLength characters. TRUNCATED, when given, receives the
// 1-based numbers of lines that were longer. False when the file does not open or cannot be read
// (a folder).
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines,
                   std::vector<int>* truncated = nullptr);

// Appends one line to a write handle.
void WriteTextLine(TextHandle& handle, const std::string& line);

}  // namespace host::detail
