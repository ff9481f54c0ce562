// The host log: Orbiter.log in the working folder and the same lines in memory.
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "host/src/files/Log.h"

namespace host::detail {

namespace {

constexpr const char* kLogFile = "Orbiter.log";

struct LogState {
    std::vector<std::string> lines;
    size_t taken = 0;  // lines already handed out by TakeNewLogLines
};

LogState& TheLog() {
    static LogState log;
    return log;
}

}  // namespace

void WriteLog(const std::string& line) {
    TheLog().lines.push_back(line);
    // Opened per line so that a change of working folder takes the log along.
    if (std::FILE* f = std::fopen(kLogFile, "ab")) {
        std::fputs(line.c_str(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

const std::vector<std::string>& LogLines() {
    return TheLog().lines;
}

std::vector<std::string> TakeNewLogLines() {
    LogState& log = TheLog();
    std::vector<std::string> fresh(log.lines.begin() + static_cast<std::ptrdiff_t>(log.taken),
                                   log.lines.end());
    log.taken = log.lines.size();
    return fresh;
}

void ClearLog() {
    TheLog().lines.clear();
    TheLog().taken = 0;
    // Only an existing log is emptied: clearing must not leave files in every folder.
    std::error_code ec;
    if (std::filesystem::exists(kLogFile, ec)) {
        if (std::FILE* f = std::fopen(kLogFile, "wb")) {
            std::fclose(f);
        }
    }
}

}  // namespace host::detail

void oapiWriteLog(char* line) {
    if (line != nullptr) {
        host::detail::WriteLog(line);
    }
}

void oapiWriteLogV(const char* format, ...) {
    if (format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length >= 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        host::detail::WriteLog(std::string(buffer.data(), static_cast<size_t>(length)));
    }
    va_end(args);
}
