#include "TempTree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/Control.h"

namespace fs = std::filesystem;

TempTree::TempTree() {
    std::string pattern = (fs::temp_directory_path() / "qern-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder";
    }
    path = pattern;
    previousDir = fs::current_path().string();
}

TempTree::~TempTree() {
    host::Reset();
    std::error_code ec;
    fs::current_path(previousDir, ec);
    fs::remove_all(path, ec);
}

void TempTree::Write(const std::string& relative, const std::string& content) const {
    fs::path file = fs::path(path) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    if (!out) {
        ADD_FAILURE() << "cannot write " << file;
    }
}

void TempTree::Link(const std::string& relative) const {
    LinkAs(relative, relative);
}

void TempTree::LinkAs(const std::string& relative, const std::string& linkPath) const {
    fs::path source = fs::path(QERN_BUILD_ROOT) / relative;
    fs::path target = fs::path(path) / linkPath;
    if (!fs::exists(source)) {
        ADD_FAILURE() << "the build has no " << source;
        return;
    }
    fs::create_directories(target.parent_path());
    std::error_code ec;
    fs::create_symlink(source, target, ec);
    if (ec) {
        ADD_FAILURE() << "cannot link " << target << ": " << ec.message();
    }
}

void TempTree::Open() const {
    if (!host::OpenTree(path)) {
        ADD_FAILURE() << "the host cannot open " << path;
    }
}
