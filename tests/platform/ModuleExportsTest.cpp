// What each built module exports: its plain C entry points and nothing else, read from the
// dynamic symbol table of every module of the build's tree (but the test-only modules).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#if defined(__ELF__)
#include <elf.h>

#include <cstring>
#endif

#include "tests/support/TreeFiles.h"

namespace {

namespace fs = std::filesystem;

using Names = std::set<std::string>;

// By the module's path in the tree, without its file extension.
const std::map<std::string, Names> kExports = {
    // the deliverables
    {"Modules/PayloadRack", {"ovcInit", "ovcExit", "GetQERNVersion"}},
    {"Modules/LumenCrate", {"ovcInit", "ovcExit"}},
    {"Modules/QERN/PluginFreight", {"AddPluginFreight", "DeletePluginFreight", "GetPluginFreight"}},
    // the guide's example, a carrier as a third party builds one
    {"Modules/ExampleCarrier", {"ovcInit", "ovcExit", "GetQERNVersion"}},
    // the stand-ins
    {"Modules/QERN/Cargo", {"ovcInit", "ovcExit", "ExitModule", "GetQERNVersion"}},
    {"Modules/XR2Ravenstar", {"ovcInit", "ovcExit", "XRVesselCtrlFlag"}},
    {"Modules/DynamicXRSound", {"CreateInstanceVessel", "DestroyInstance"}},
};

// Modules that only tests load, with exports of their own for the tests.
const char kTestModules[] = "Modules/Tests";

#if defined(__ELF__)

// The symbols that the module's dynamic symbol table defines for other objects: global, weak
// or unique, of default or protected visibility. Fails the test on a file it cannot read.
Names DynamicExports(const fs::path& file) {
    std::vector<char> bytes(fs::file_size(file));
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<long>(bytes.size()));
    Names names;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0 ||
        bytes[EI_CLASS] != ELFCLASS64) {
        ADD_FAILURE() << file << " is no 64-bit ELF object";
        return names;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    auto section = [&](size_t index) {
        Elf64_Shdr s;
        std::memcpy(&s, bytes.data() + header.e_shoff + index * sizeof s, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) {
            continue;
        }
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (size_t at = sizeof(Elf64_Sym); at < symbols.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, bytes.data() + symbols.sh_offset + at, sizeof symbol);
            const int binding = ELF64_ST_BIND(symbol.st_info);
            const int visibility = ELF64_ST_VISIBILITY(symbol.st_other);
            const bool bound =
                binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE;
            const bool seen = visibility == STV_DEFAULT || visibility == STV_PROTECTED;
            if (symbol.st_shndx != SHN_UNDEF && bound && seen) {
                names.insert(bytes.data() + strings.sh_offset + symbol.st_name);
            }
        }
    }
    return names;
}

TEST(ModuleExports, EveryBuiltModuleExportsItsEntryPointsOnly) {
    const fs::path root = tree_files::BuildRoot();
    std::map<std::string, Names> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Modules")) {
        const fs::path relative = entry.path().lexically_relative(root);
        if (relative.generic_string().rfind(kTestModules, 0) == 0 || !entry.is_regular_file() ||
            relative.extension() != ".so") {
            continue;
        }
        found[fs::path(relative).replace_extension().generic_string()] =
            DynamicExports(entry.path());
    }
    EXPECT_EQ(found, kExports);
}

#else

TEST(ModuleExports, EveryBuiltModuleExportsItsEntryPointsOnly) {
    GTEST_SKIP() << "the dynamic symbol tables are read from ELF objects only";
}

#endif

}  // namespace
