// A simulator tree of a benchmark's own in a temporary folder: the build's modules and vessel
// classes linked in, class files and scenarios written beside them. The host works in it while it
// is open; it is removed when the object goes.
#pragma once

#include <string>

namespace bench {

// Classes of the benchmarks' own, without a module, that every tree holds: a crate that hangs by
// a parent-side point, and a flatbed with one child-side point on its bed.
const char kCrateClass[] = "BenchCrate";
const char kFlatbedClass[] = "BenchFlatbed";

// Ends the run with the reason on standard error: a world a benchmark cannot build would measure
// something else.
[[noreturn]] void Fail(const std::string& why);

// Ends, once the benchmarks have run (BenchMain.cpp) and before the process's statics go, what a
// program keeps standing from one benchmark to the next (a world, a cargo API over it): at exit
// some tables its vessels and APIs give themselves back to, the modules' and the platform's, are
// gone first. Each END is called once, the last asked for first.
void AfterRun(void (*end)());
void EndAfterRun();

class BenchTree {
public:
    // Makes the folder, links Modules/, the sound kit's XRSound/ and every class of
    // Config/Vessels/ (one by one, so that classes written there stay in this tree), and writes
    // the benchmarks' own classes.
    BenchTree();
    ~BenchTree();
    BenchTree(const BenchTree&) = delete;
    BenchTree& operator=(const BenchTree&) = delete;

    // Writes a file below the tree, creating its folders.
    void Write(const std::string& relative, const std::string& content) const;

    // Makes this tree the host's working folder and resets the simulation.
    void Open() const;

private:
    // Links the build tree's file or folder RELATIVE at the same place in this tree.
    void Link(const std::string& relative) const;

    std::string path;
    std::string previousDir;
};

}  // namespace bench
