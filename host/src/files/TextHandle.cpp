// The registry of live file handles, and reading and writing the lines behind them.
#include "files/TextHandle.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "files/Log.h"
#include "files/TextFields.h"

namespace host::detail {

namespace {

std::unordered_map<TextHandle*, std::unique_ptr<TextHandle>>& Handles() {
    static std::unordered_map<TextHandle*, std::unique_ptr<TextHandle>> handles;
    return handles;
}

}  // namespace

TextHandle* NewHandle(TextHandle::Kind kind) {
    auto handle = std::make_unique<TextHandle>();
    handle->kind = kind;
    TextHandle* raw = handle.get();
    Handles().emplace(raw, std::move(handle));
    return raw;
}

TextHandle* FindHandle(FILEHANDLE f, const char* call) {
    auto it = Handles().find(static_cast<TextHandle*>(f));
    if (it == Handles().end()) {
        WriteLog(std::string("Host: ") + call + ": invalid file handle");
        return nullptr;
    }
    return it->second.get();
}

void FreeHandle(TextHandle* handle) {
    if (handle != nullptr && handle->out != nullptr) {
        std::fclose(handle->out);
        handle->out = nullptr;
    }
    Handles().erase(handle);
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines,
                   std::vector<int>* truncated) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // A folder opens like a file and fails at the first read, which the library reports by an
    // exception straight through the iterator: that is a file that does not read.
    std::string content;
    try {
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    if (in.bad()) {
        return false;
    }
    lines.clear();
    size_t pos = 0;
    int number = 0;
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
        size_t length = std::min(raw.find('\0'), raw.size());
        if (truncated != nullptr && length > kMaxLineLength) {
            truncated->push_back(number);
        }
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return true;
}

void WriteTextLine(TextHandle& handle, const std::string& line) {
    if (handle.kind == TextHandle::Kind::LineWriter) {
        handle.lines.push_back(line);
    } else if (handle.kind == TextHandle::Kind::FileWrite && handle.out != nullptr) {
        std::fputs(line.c_str(), handle.out);
        std::fputc('\n', handle.out);
    }
}

}  // namespace host::detail
