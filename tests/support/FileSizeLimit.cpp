/*
 * Lowers the soft file size limit for the object's lifetime, ignoring SIGXFSZ first because its
 * default action would end the process.
 */
#include "tests/support/FileSizeLimit.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &previous) != 0) {
        return;
    }
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The copy keeps the hard limit, so the destructor can raise the soft one again without
    // privileges.
    rlimit small = previous;
    small.rlim_cur = bytes;
    set = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (set) {
        setrlimit(RLIMIT_FSIZE, &previous);
    }
    std::signal(SIGXFSZ, previousHandler);
}
