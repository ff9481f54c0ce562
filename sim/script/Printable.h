// Text the runner shows: what a script or a command line holds reaches the terminal only as
// visible characters, never as bytes that drive it.
#pragma once

#include <string>

namespace sim {

// `text` with every control byte (below 0x20, and 0x7f) written as \xNN; every other byte as
// it is, UTF-8 included.
std::string Printable(const std::string& text);

}  // namespace sim
