// Platform-internal: a module file's ELF header and segment table checked against the file before
// the dynamic loader maps it. The loader trusts both: a segment that reaches past the end of the
// file is mapped all the same, and touching it raises SIGBUS inside the loader.
#pragma once

#include <string>

namespace QERN::platform::detail {

// True when the file at `path` is a shared object of this machine's kind whose header and every
// segment lie within it; false with the reason in `why` ("no ELF header", "cut short: ...").
bool CheckModuleFile(const std::string& path, std::string& why);

}  // namespace QERN::platform::detail
