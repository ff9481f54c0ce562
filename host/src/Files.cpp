// oapiOpenFile / oapiCloseFile, the handle registry and the line readers and writers that the
// simulation side hands to vessels.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "ScenarioIO.h"
#include "TextFields.h"
#include "TextHandle.h"

namespace host::detail {

namespace {

// Keeps the registry of open text handles and turns file names into paths under the simulation's
// folders. A file opened for reading is loaded whole into its handle's lines, while one opened for
// writing keeps a C stream that WriteTextLine appends to. Line readers and writers use the same
// handle type purely in memory, so vessel callbacks can work on scenario blocks as if they were
// files. Calls that take a FILEHANDLE look it up in the registry first, and the handle's kind
// decides who may close it.
std::unordered_map<TextHandle*, std::unique_ptr<TextHandle>>& Handles() {
    static std::unordered_map<TextHandle*, std::unique_ptr<TextHandle>> handles;
    return handles;
}

// ROOT gives an empty string, meaning the working folder itself, while a value outside the enum
// gives null. oapiOpenFile relies on that difference to reject a bad root before ResolvePath
// builds a string from the result.
const char* RootFolder(PathRoot root) {
    switch (root) {
        case ROOT:
            return "";
        case CONFIG:
            return "Config/";
        case SCENARIOS:
            return "Scenarios/";
        case TEXTURES:
            return "Textures/";
        case TEXTURES2:
            return "Textures2/";
        case MESHES:
            return "Meshes/";
        case MODULES:
            return "Modules/";
    }
    return nullptr;
}

// For example, "Vessels\Foo" under CONFIG becomes "Config/Vessels/Foo", and "Test" under SCENARIOS
// becomes "Scenarios/Test.scn". Only SCENARIOS adds an extension; elsewhere the caller gives it.
std::string ResolvePath(const char* fname, PathRoot root) {
    std::string name(fname);
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::string path = std::string(RootFolder(root)) + name;
    if (root == SCENARIOS) {
        path += ".scn";
    }
    return path;
}

}  // namespace

// The registry owns the handle and is keyed by its own address, so the raw pointer stays good
// until FreeHandle erases the entry.
TextHandle* NewHandle(TextHandle::Kind kind) {
    auto handle = std::make_unique<TextHandle>();
    handle->kind = kind;
    TextHandle* raw = handle.get();
    Handles().emplace(raw, std::move(handle));
    return raw;
}

// The pointer is only compared as a key and not dereferenced before it is found, so a null or
// already closed handle ends in a log line and a null result.
TextHandle* FindHandle(FILEHANDLE f, const char* call) {
    auto it = Handles().find(static_cast<TextHandle*>(f));
    if (it == Handles().end()) {
        WriteLog(std::string("Host: ") + call + ": invalid file handle");
        return nullptr;
    }
    return it->second.get();
}

// The stream is closed before the entry goes, because erasing destroys the handle that holds it.
void FreeHandle(TextHandle* handle) {
    if (handle != nullptr && handle->out != nullptr) {
        std::fclose(handle->out);
        handle->out = nullptr;
    }
    Handles().erase(handle);
}

// A failed open leaves `lines` untouched. `truncated` receives 1-based line numbers and is
// appended to, not cleared.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines,
                   std::vector<int>* truncated) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lines.clear();
    size_t pos = 0;
    int number = 0;
    // A final newline adds no empty last line: "a\r\nb\n" gives "a" and "b", while "a\n\nb" gives
    // three lines.
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        if (end == std::string::npos) {
            end = content.size();
        }
        std::string_view raw(content.data() + pos, end - pos);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        ++number;
        std::string line = ClipLine(raw);
        // The length counts up to the first NUL, so bytes behind one do not make a line count as
        // truncated.
        size_t length = std::min(raw.find('\0'), raw.size());
        if (truncated != nullptr && length > kMaxLineLength) {
            truncated->push_back(number);
        }
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return true;
}

// Handles of the reading kinds fall through both branches, so writing to one has no effect.
void WriteTextLine(TextHandle& handle, const std::string& line) {
    if (handle.kind == TextHandle::Kind::LineWriter) {
        handle.lines.push_back(line);
    } else if (handle.kind == TextHandle::Kind::FileWrite && handle.out != nullptr) {
        std::fputs(line.c_str(), handle.out);
        std::fputc('\n', handle.out);
    }
}

// The lines are taken by value, so clipping them leaves the caller's block as it was.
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

// The lines are moved out before FreeHandle, which destroys the handle they live in.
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

using namespace host::detail;

FILEHANDLE oapiOpenFile(const char* fname, FileAccessMode mode, PathRoot root) {
    if (fname == nullptr || *fname == '\0' || RootFolder(root) == nullptr) {
        return nullptr;
    }
    std::string path = ResolvePath(fname, root);
    switch (mode) {
        case FILE_IN:
        // Both read modes answer null when the file cannot be read.
        case FILE_IN_ZEROONFAIL: {
            std::vector<std::string> lines;
            if (!ReadTextLines(path, lines)) {
                return nullptr;
            }
            TextHandle* handle = NewHandle(TextHandle::Kind::FileRead);
            handle->lines = std::move(lines);
            return handle;
        }
        case FILE_OUT:
        case FILE_APP: {
            // FILE_OUT empties an existing file and FILE_APP adds to its end; binary mode keeps
            // newlines as written.
            std::FILE* out = std::fopen(path.c_str(), mode == FILE_OUT ? "wb" : "ab");
            if (out == nullptr) {
                return nullptr;
            }
            TextHandle* handle = NewHandle(TextHandle::Kind::FileWrite);
            handle->out = out;
            return handle;
        }
    }
    return nullptr;
}

// The access mode is ignored, since the handle's own kind tells how it was opened.
void oapiCloseFile(FILEHANDLE f, FileAccessMode /*mode*/) {
    TextHandle* handle = FindHandle(f, "oapiCloseFile");
    if (handle == nullptr) {
        return;
    }
    // Line readers and writers belong to the host, which closes them after the callback.
    if (handle->kind == TextHandle::Kind::LineReader ||
        handle->kind == TextHandle::Kind::LineWriter) {
        WriteLog("Host: oapiCloseFile: the handle belongs to the host, not closed");
        return;
    }
    FreeHandle(handle);
}
