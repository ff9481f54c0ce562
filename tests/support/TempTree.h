// A simulator tree of a test's own in a temporary folder: class files, scenarios and modules
// linked from the build's tree. The host works in it while it is open.
#pragma once

#include <string>

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Path() const { return path; }

    // Writes a file below the tree, creating its folders.
    void Write(const std::string& relative, const std::string& content) const;

    // Links a file or folder of the build's tree (build/root) into this tree at the same place,
    // e.g. "Modules/QERN/Cargo.so" or "Config/Vessels/QERN".
    void Link(const std::string& relative) const;

    // Links a file of the build's tree at another place in this tree, e.g. a test module standing
    // in for "Modules/QERN/PluginFreight.so".
    void LinkAs(const std::string& relative, const std::string& target) const;

    // Makes this tree the host's working folder (and resets the simulation).
    void Open() const;

private:
    std::string path;
    std::string previousDir;
};
