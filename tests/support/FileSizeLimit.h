// A limit on the size of the files the process writes, standing for a full disk in tests of
// writes that are cut short.
#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, a write past `bytes` into any file fails with EFBIG ("File too large"); the
// signal the limit raises is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set.
    bool Set() const { return set; }

private:
    rlimit previous{};
    void (*previousHandler)(int) = SIG_DFL;
    bool set = false;
};
