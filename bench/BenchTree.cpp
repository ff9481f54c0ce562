/*
 * Assembles a temporary simulator tree from links into the build and files written on the spot,
 * then points the host at it. A failed step ends the process through Fail, so callers get no error
 * to check. Separately, a list of functions registered with AfterRun is run down by EndAfterRun.
 */
#include "bench/BenchTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/Control.h"
#include "tests/support/TreeFiles.h"

namespace fs = std::filesystem;

namespace bench {

void Fail(const std::string& why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    std::exit(2);
}

namespace {

std::vector<void (*)()>& Ends() {
    // Built on the first call, so registration works even from another file's static initialiser.
    static std::vector<void (*)()> ends;
    return ends;
}

}  // namespace

void AfterRun(void (*end)()) {
    // A function registered twice is kept once, at its first place in the order, so a benchmark
    // function may register on every run.
    if (std::find(Ends().begin(), Ends().end(), end) == Ends().end()) {
        Ends().push_back(end);
    }
}

void EndAfterRun() {
    while (!Ends().empty()) {
        void (*end)() = Ends().back();
        // Removed before it is called, so an end that registers another leaves the list consistent
        // and the loop picks up the newcomer.
        Ends().pop_back();
        end();
    }
}

BenchTree::BenchTree() : path(tree_files::MakeTempFolder("qern-bench")) {
    if (path.empty()) {
        Fail("cannot create a temporary folder");
    }
    // Saved before Open can change the working folder, for the destructor to restore.
    previousDir = fs::current_path().string();

    const fs::path root(tree_files::BuildRoot());
    const fs::path classes = root / "Config" / "Vessels";
    if (!fs::is_directory(root / "Modules") || !fs::is_directory(classes / "QERN")) {
        Fail("the build has no simulator tree at " + root.string() + ": build it first");
    }
    Link("Modules");
    if (fs::is_directory(root / "XRSound")) {
        Link("XRSound");
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(classes)) {
        if (entry.is_regular_file()) {
            Link(fs::relative(entry.path(), root).string());
        }
    }
    Write(std::string("Config/Vessels/") + kCrateClass + ".cfg", tree_files::kPlainCrateItems);
    Write(std::string("Config/Vessels/") + kFlatbedClass + ".cfg", tree_files::kPlainFlatbedItems);
}

BenchTree::~BenchTree() {
    // The order matters: the host lets go of its simulation while the tree still exists, and the
    // process leaves the folder before it is deleted. The error_code overloads keep a failure from
    // throwing out of the destructor.
    host::Reset();
    std::error_code ec;
    fs::current_path(previousDir, ec);
    fs::remove_all(path, ec);
}

void BenchTree::Write(const std::string& relative, const std::string& content) const {
    const std::string error = tree_files::WriteFile(path, relative, content);
    if (!error.empty()) {
        Fail(error);
    }
}

void BenchTree::Link(const std::string& relative) const {
    const std::string error = tree_files::LinkFromBuild(path, relative, relative);
    if (!error.empty()) {
        Fail(error);
    }
}

void BenchTree::Open() const {
    if (!host::OpenTree(path)) {
        Fail("the host cannot open " + path);
    }
}

}  // namespace bench
