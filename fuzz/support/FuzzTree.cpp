/*
 * Builds a temporary folder tree for the host to run in, and turns a failed step into an abort
 * through Fail. The constructor enlists the folder for removal at exit, Write, Link and LinkAs
 * fill it, and Open hands it to the host. Open comes last, since it loads just the modules present
 * at that moment.
 */
#include "fuzz/support/FuzzTree.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/Control.h"
#include "platform/Module.h"
#include "tests/support/TreeFiles.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Every tree of the process, removed at exit (after the fuzzer's last input).
std::vector<std::string>& TreesToRemove() {
    static std::vector<std::string> trees;
    return trees;
}

void RemoveTrees() {
    host::Reset();
    std::error_code ec;
    // Leaves the tree, which Open made the working folder, before deleting it.
    fs::current_path(fs::temp_directory_path(ec), ec);
    for (const std::string& tree : TreesToRemove()) {
        fs::remove_all(tree, ec);
    }
}

}  // namespace

FuzzTree::FuzzTree() : path(tree_files::MakeTempFolder("qern-fuzz")) {
    if (path.empty()) {
        Fail("cannot create a temporary folder");
    }
    // Empty just for the first tree, so the handler is registered once. This call also constructs
    // the static list before atexit runs, so the list outlives RemoveTrees.
    if (TreesToRemove().empty()) {
        std::atexit(RemoveTrees);
    }
    TreesToRemove().push_back(path);
}

void FuzzTree::Write(const std::string& relative, const std::string& content) const {
    const std::string error = tree_files::WriteFile(path, relative, content);
    if (!error.empty()) {
        Fail(error);
    }
}

void FuzzTree::Link(const std::string& relative) const {
    LinkAs(relative, relative);
}

void FuzzTree::LinkAs(const std::string& relative, const std::string& target) const {
    const std::string error = tree_files::LinkFromBuild(path, relative, target);
    if (!error.empty()) {
        Fail(error, "build the fuzz targets' modules first");
    }
}

void FuzzTree::Open() {
    if (!host::OpenTree(path)) {
        Fail("the host cannot open the tree", path);
    }
    std::error_code ec;
    // With ec, a missing Modules folder gives an empty walk instead of an exception.
    for (const auto& entry : fs::recursive_directory_iterator(path + "/Modules", ec)) {
        if (entry.path().extension() == ".so") {
            // Kept for the life of the process: never released.
            const std::string relative = fs::relative(entry.path(), path).string();
            if (QERN::platform::LoadModule(relative.c_str()) == nullptr) {
                Fail("a module of the tree does not load", relative);
            }
        }
    }
}

void Fail(const std::string& what, const std::string& detail) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
    if (!detail.empty()) {
        std::fprintf(stderr, "  %s\n", detail.c_str());
    }
    // abort runs no atexit handlers, so the tree stays on disk.
    std::abort();
}

}  // namespace fuzz
