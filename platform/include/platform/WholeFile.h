// SPDX-License-Identifier: MIT
// Files replaced whole: what the headless tools write (scenarios, pictures) goes to a new file
// beside the target and is renamed over it, so that a reader finds the old file or the new one,
// never a part of either. POSIX only: on Windows the simulator writes its own files.
#pragma once

#include <string>
#include <string_view>

namespace QERN::platform {

// Writes `content` as the file `path`. A target that is a symbolic link is written through to the
// file it names (the link stays); a folder, a device, a FIFO or a loop of links is refused. The
// new file is made under a name of its own beside the target, created exclusively (an existing
// file or a link planted at that name is never opened), with the target's mode (and its owner,
// where the process may give it), and renamed over the target only once it is written whole:
// on any failure the target is left as it was and the new file is removed. A new file left behind
// by a process killed while writing is named ".NAME.partial-PID-N" and is removed by the next
// write of NAME by the same user once process PID is gone.
// False when it fails, with the reason in `why` ("No space left on device", "a folder is in the
// way", "not a regular file").
bool WriteFileWhole(const std::string& path, std::string_view content, std::string& why);

}  // namespace QERN::platform
