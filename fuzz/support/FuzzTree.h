// A simulator tree of a fuzz target's own, made once per process in a temporary folder: class
// files written, modules linked from the build's tree and kept loaded, so that each input only
// resets the simulation. The folder is removed when the process exits.
#pragma once

#include <string>

namespace fuzz {

class FuzzTree {
public:
    FuzzTree();
    FuzzTree(const FuzzTree&) = delete;
    FuzzTree& operator=(const FuzzTree&) = delete;

    const std::string& Path() const { return path; }

    // Writes a file below the tree, creating its folders.
    void Write(const std::string& relative, const std::string& content) const;

    // Links a file or folder of the build's tree (build/root) into this tree at the same place.
    void Link(const std::string& relative) const;
    // Links a file of the build's tree at another place of this tree.
    void LinkAs(const std::string& relative, const std::string& target) const;

    // Makes this tree the host's working folder (resetting the simulation), then takes a
    // reference on each module linked so far: the host then never unloads and reloads them
    // between inputs, which keeps inputs fast and module state out of the leak check.
    void Open();

private:
    std::string path;
};

// Writes "fuzz invariant broken: WHAT" and the detail to standard error and aborts, so that the
// fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what, const std::string& detail = "");

// Fail(what, detail) unless the condition holds.
inline void Check(bool condition, const std::string& what, const std::string& detail = "") {
    if (!condition) {
        Fail(what, detail);
    }
}

}  // namespace fuzz
