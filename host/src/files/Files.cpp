// oapiOpenFile and oapiCloseFile: files below the roots of the simulator's tree.
#include "host/src/files/Log.h"
#include "host/src/files/Paths.h"
#include "host/src/files/TextFile.h"
#include "host/src/files/TextHandle.h"

namespace host::detail {

namespace {

// Null marks a root outside the enumeration's cases, which differs from ROOT's empty prefix;
// oapiOpenFile tests for it before a path is built.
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

// Only scenarios get their extension here: "Test" under SCENARIOS becomes "Scenarios/Test.scn",
// while under CONFIG it stays "Config/Test". ROOT must have a folder, because a std::string cannot
// be built from null.
std::string ResolvePath(const char* fname, PathRoot root) {
    std::string path = std::string(RootFolder(root)) + fname;
    if (root == SCENARIOS) {
        path += ".scn";
    }
    return FindPath(path);
}

}  // namespace

}  // namespace host::detail

using namespace host::detail;

FILEHANDLE oapiOpenFile(const char* fname, FileAccessMode mode, PathRoot root) {
    if (fname == nullptr || RootFolder(root) == nullptr) {
        return nullptr;
    }
    std::string path = ResolvePath(fname, root);
    switch (mode) {
        case FILE_IN:
        case FILE_IN_ZEROONFAIL: {
            // A file that does not open reads as an empty one, unless the caller asks for null.
            TextLines lines;
            // The read modes part only on failure; a file that exists but holds no lines gives a
            // valid handle in both.
            if (!IsFile(path) || !ReadTextLines(path, lines)) {
                if (mode == FILE_IN_ZEROONFAIL) {
                    return nullptr;
                }
                // Drops any lines a failed read may have left, so the handle does not show part of
                // a file.
                lines.Clear();
            }
            return NewTextHandle(TextHandle::Kind::FileRead,
                                 std::make_shared<const ReadText>(std::move(lines)));
        }
        case FILE_OUT:
        case FILE_APP: {
            // With an empty name the path would be just the root's folder, which is no file to
            // write.
            if (*fname == '\0') {
                return nullptr;
            }
            // FILE_OUT empties an existing file, FILE_APP adds at its end; binary mode writes line
            // ends as given.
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

// The mode is ignored: the kind recorded in the handle when it was opened decides what happens.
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
