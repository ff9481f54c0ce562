// The files of a simulator tree that a test, a fuzz target or a benchmark makes for itself: a
// temporary folder, files written into it, files of the build's tree linked in. Each caller
// reports a failure in its own way, so nothing here depends on a test framework.
#pragma once

#include <string>

namespace tree_files {

// A new empty folder "PREFIX-XXXXXX" in the system's temporary folder; empty when none can be
// made.
std::string MakeTempFolder(const std::string& prefix);

// Writes CONTENT to ROOT/RELATIVE, making its folders. The reason when it cannot, else empty.
std::string WriteFile(const std::string& root, const std::string& relative,
                      const std::string& content);

// Links the build tree's file or folder RELATIVE (e.g. "Modules/QERN/Cargo.so") at ROOT/TARGET,
// making its folders. The reason when it cannot, else empty.
std::string LinkFromBuild(const std::string& root, const std::string& relative,
                          const std::string& target);

// The build's simulator tree (build/root), whose files the trees link.
std::string BuildRoot();

// Two plain classes without a module, for worlds that need a carrier and a cargo of the host's
// own: a crate hanging by a parent-side point, and a flatbed with one child-side point on its bed.
extern const char kPlainCrateItems[];
extern const char kPlainFlatbedItems[];

// A base of Earth with one landing pad at its centre, for Config/Earth/Base/Field.cfg: a scenario
// puts a vessel on the pad with "BASE Field:1".
extern const char kOnePadBaseFile[];

}  // namespace tree_files
