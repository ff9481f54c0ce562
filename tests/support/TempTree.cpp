/*
 * Ties a temporary folder to one object's lifetime: the constructor makes it, Write and the links
 * fill it, and Open hands it to the host. Problems are reported with ADD_FAILURE, so the test goes
 * on after them.
 */
#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/Control.h"
#include "tests/support/TreeFiles.h"

namespace fs = std::filesystem;

TempTree::TempTree() : path(tree_files::MakeTempFolder("qern-test")) {
    if (path.empty()) {
        ADD_FAILURE() << "cannot create a temporary folder";
    }
    previousDir = fs::current_path().string();
}

TempTree::~TempTree() {
    host::Reset();
    std::error_code ec;
    // Leaves the tree before deleting it, so the process does not stay in a removed folder; ec
    // keeps both calls from throwing here.
    fs::current_path(previousDir, ec);
    fs::remove_all(path, ec);
}

void TempTree::Write(const std::string& relative, const std::string& content) const {
    const std::string error = tree_files::WriteFile(path, relative, content);
    if (!error.empty()) {
        ADD_FAILURE() << error;
    }
}

void TempTree::Link(const std::string& relative) const {
    LinkAs(relative, relative);
}

void TempTree::LinkAs(const std::string& relative, const std::string& target) const {
    const std::string error = tree_files::LinkFromBuild(path, relative, target);
    if (!error.empty()) {
        ADD_FAILURE() << error;
    }
}

void TempTree::Open() const {
    if (!host::OpenTree(path)) {
        ADD_FAILURE() << "the host cannot open " << path;
    }
}
