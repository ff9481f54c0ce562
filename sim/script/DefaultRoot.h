// The simulator tree the runner works in when no --root is given.
#pragma once

#include <string>

namespace sim {

// The tree installed with the runner (the kit's share/qern/root beside its bin/) when there is
// one, otherwise the tree of the build that made the runner.
std::string DefaultRoot();

}  // namespace sim
