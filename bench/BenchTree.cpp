#include "BenchTree.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/Control.h"

namespace fs = std::filesystem;

namespace bench {

namespace {

const char kCrateItems[] =
    "Size = 1.0\nMass = 450\n"
    "BEGIN_ATTACHMENT\nP  0 -0.5 0   0 -1 0   0 0 1  CRATE\nEND_ATTACHMENT\n";
const char kFlatbedItems[] =
    "Size = 3.0\nMass = 8000\n"
    "BEGIN_ATTACHMENT\nC  0 1.2 -1   0 1 0   0 0 1  BED\nEND_ATTACHMENT\n";

void Link(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::create_symlink(source, target, ec);
    if (ec) {
        Fail("cannot link " + target.string() + ": " + ec.message());
    }
}

}  // namespace

void Fail(const std::string& why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    std::exit(2);
}

BenchTree::BenchTree() {
    std::string pattern = (fs::temp_directory_path() / "qern-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot create a temporary folder");
    }
    path = pattern;
    previousDir = fs::current_path().string();

    const fs::path root(QERN_BUILD_ROOT);
    const fs::path classes = root / "Config" / "Vessels";
    if (!fs::is_directory(root / "Modules") || !fs::is_directory(classes / "QERN")) {
        Fail("the build has no simulator tree at " + root.string() + ": build it first");
    }
    Link(root / "Modules", fs::path(path) / "Modules");
    if (fs::is_directory(root / "XRSound")) {
        Link(root / "XRSound", fs::path(path) / "XRSound");
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(classes)) {
        if (entry.is_regular_file()) {
            Link(entry.path(),
                 fs::path(path) / "Config" / "Vessels" / fs::relative(entry.path(), classes));
        }
    }
    Write(std::string("Config/Vessels/") + kCrateClass + ".cfg", kCrateItems);
    Write(std::string("Config/Vessels/") + kFlatbedClass + ".cfg", kFlatbedItems);
}

BenchTree::~BenchTree() {
    host::Reset();
    std::error_code ec;
    fs::current_path(previousDir, ec);
    fs::remove_all(path, ec);
}

void BenchTree::Write(const std::string& relative, const std::string& content) const {
    const fs::path file = fs::path(path) / relative;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << content;
    if (!out) {
        Fail("cannot write " + file.string());
    }
}

void BenchTree::Open() const {
    if (!host::OpenTree(path)) {
        Fail("the host cannot open " + path);
    }
}

}  // namespace bench
