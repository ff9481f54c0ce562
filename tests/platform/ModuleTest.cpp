// Module loading through the system's own module paths, export lookup, finding a loaded module
// by name and releasing it.
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <filesystem>

#include "platform/Module.h"
#include "tests/support/FileText.h"
#include "tests/support/TempTree.h"

namespace {

struct MappingCase {
    const char* given;
    const char* mapped;
};

TEST(ModulePath, MapsSystemPathsToSharedObjects) {
    // Backslashes become slashes, and a final ".dll" in either case becomes ".so"; "dll" elsewhere
    // in the name stays. A bare name gains "./", since dlopen looks up a name without a slash in
    // the library search path instead of the working folder. The empty path stays empty.
    const MappingCase cases[] = {
        {"Modules/QERN/Cargo.dll", "Modules/QERN/Cargo.so"},
        {"Modules\\DynamicXRSound.dll", "Modules/DynamicXRSound.so"},
        {"Modules\\QERN/PluginFreight.DLL", "Modules/QERN/PluginFreight.so"},
        {"Probe.dll", "./Probe.so"},
        {"Probe", "./Probe"},
        {"Modules/Probe", "Modules/Probe"},
        {"Modules/Probe.so", "Modules/Probe.so"},
        {"Modules/Probe.dll.txt", "Modules/Probe.dll.txt"},
        {"Modules/dll", "Modules/dll"},
        {"/abs/Probe.dll", "/abs/Probe.so"},
        {"", ""},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(QERN::platform::MapModulePath(c.given), c.mapped) << c.given;
    }
    EXPECT_EQ(QERN::platform::MapModulePath(nullptr), "");
}

using ProbeAnswer = int (*)();

// A tree holding the probe module at its run-time place, as the working folder.
class LoadedProbe : public ::testing::Test {
protected:
    // The tests name the module by relative path, so the working folder must be the tree before
    // the first load.
    void SetUp() override {
        tree.Link("TestModules/PlatformProbe.so");
        std::filesystem::current_path(tree.Path());
    }

    TempTree tree;
};

TEST_F(LoadedProbe, LoadsThroughTheSystemPathAndFindsItsExport) {
    // Backslash and ".dll" are both mapped here, which leads to the linked
    // TestModules/PlatformProbe.so.
    QERN::platform::ModuleHandle module =
        QERN::platform::LoadModule("TestModules\\PlatformProbe.dll");
    ASSERT_NE(module, nullptr);
    auto answer =
        reinterpret_cast<ProbeAnswer>(QERN::platform::FindExport(module, "PlatformProbeAnswer"));
    ASSERT_NE(answer, nullptr);
    // The call has to come before the release, because the function's code may be unmapped with
    // the module.
    EXPECT_EQ(answer(), 4711);
    EXPECT_EQ(QERN::platform::FindExport(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(QERN::platform::FindExport(module, nullptr), nullptr);
    QERN::platform::ReleaseModule(module);
}

TEST_F(LoadedProbe, ModuleWhoseDllMainRefusesDoesNotLoadAndIsToldItDetaches) {
    tree.Link("TestModules/RefusingProbe.so");
    std::string why;
    EXPECT_EQ(QERN::platform::LoadModule("TestModules\\RefusingProbe.dll", &why), nullptr);
    EXPECT_EQ(why, "its DllMain refused to attach");
    EXPECT_EQ(QERN::platform::FindLoadedModule("RefusingProbe"), nullptr);
    EXPECT_EQ(ReadFileText(tree.Path() + "/refusing.log"), "attach\ndetach\n");
}

TEST_F(LoadedProbe, MissingFileAndNullModuleGiveNull) {
    EXPECT_EQ(QERN::platform::LoadModule("TestModules/NoSuchModule.dll"), nullptr);
    EXPECT_EQ(QERN::platform::LoadModule(nullptr), nullptr);
    EXPECT_EQ(QERN::platform::LoadModule(""), nullptr);
    // A null module must not fall back to searching every loaded object.
    EXPECT_EQ(QERN::platform::FindExport(nullptr, "PlatformProbeAnswer"), nullptr);
    // The C library puts malloc in the process, so a search of all loaded objects would find it.
    // The probe's export proves less here, as this test has not loaded the probe.
    EXPECT_EQ(QERN::platform::FindExport(nullptr, "malloc"), nullptr);
    // Nothing is checked after this: releasing null passes by returning.
    QERN::platform::ReleaseModule(nullptr);
}

// A module file cut short is refused with what is wrong with it before the loader maps it (a
// segment past the end of the file would raise SIGBUS inside the loader); a file the check passes
// and the loader refuses gives the loader's own message.
TEST_F(LoadedProbe, AFileCutShortIsRefusedBeforeTheLoaderSeesItAndEveryFailureSaysWhy) {
    const std::string probe = ReadFileText(tree.Path() + "/TestModules/PlatformProbe.so");
    ASSERT_GT(probe.size(), 200u);
    std::string elfOfAnotherType = probe;
    elfOfAnotherType[16] = 1;  // e_type ET_REL: an object file
    // A segment whose offset and size overflow when added: the sum wraps to a small number.
    std::string wrappingSegment = probe;
    ElfW(Ehdr) header;
    std::memcpy(&header, probe.data(), sizeof header);
    ASSERT_LE(header.e_phoff + sizeof(ElfW(Phdr)), probe.size());
    ElfW(Phdr) segment;
    std::memcpy(&segment, probe.data() + header.e_phoff, sizeof segment);
    segment.p_offset = ~decltype(segment.p_offset){0} - 0xff;
    segment.p_filesz = 0x200;
    std::memcpy(wrappingSegment.data() + header.e_phoff, &segment, sizeof segment);
    const struct {
        const char* what;
        std::string content;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a shared object: no ELF header"},
        {"in the ELF header", probe.substr(0, 63), "not a shared object: no ELF header"},
        {"text", std::string(200, 'x'), "not a shared object: no ELF header"},
        {"in the segment table", probe.substr(0, 100), "cut short: its segment table reaches"},
        {"an object file", elfOfAnotherType, "not a shared object: an ELF file of another type"},
        {"a segment that wraps", wrappingSegment, "cut short: a segment reaches past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tree.Write("TestModules/Cut.so", c.content);
        std::string why;
        EXPECT_EQ(QERN::platform::LoadModule("TestModules/Cut.dll", &why), nullptr);
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
    }
    std::string why;
    EXPECT_EQ(QERN::platform::LoadModule("TestModules/NoSuchModule.dll", &why), nullptr);
    EXPECT_EQ(why, "No such file or directory");
    std::filesystem::create_directories(tree.Path() + "/TestModules/Folder.so");
    EXPECT_EQ(QERN::platform::LoadModule("TestModules/Folder.dll", &why), nullptr);
    EXPECT_EQ(why, "not a regular file");
}

TEST_F(LoadedProbe, FindsLoadedModuleByBaseNameInAnyCase) {
    // Holds only if earlier tests in the same process gave back every reference they took.
    EXPECT_EQ(QERN::platform::FindLoadedModule("PlatformProbe"), nullptr);
    QERN::platform::ModuleHandle module =
        QERN::platform::LoadModule("TestModules/PlatformProbe.dll");
    ASSERT_NE(module, nullptr);
    // Case is ignored and the name may carry either extension; each spelling must give the very
    // handle that the load returned.
    for (const char* name : {"PlatformProbe", "PLATFORMPROBE", "platformprobe", "PlatformProbe.dll",
                             "PlatformProbe.so"}) {
        EXPECT_EQ(QERN::platform::FindLoadedModule(name), module) << name;
    }
    // The whole base name has to match: neither a beginning of it nor a longer name will do.
    EXPECT_EQ(QERN::platform::FindLoadedModule("Platform"), nullptr);
    EXPECT_EQ(QERN::platform::FindLoadedModule("PlatformProbeX"), nullptr);
    EXPECT_EQ(QERN::platform::FindLoadedModule(""), nullptr);
    EXPECT_EQ(QERN::platform::FindLoadedModule(nullptr), nullptr);
    QERN::platform::ReleaseModule(module);
}

TEST_F(LoadedProbe, EveryLoadHoldsItsOwnReferenceAndFindingTakesNone) {
    QERN::platform::ModuleHandle first =
        QERN::platform::LoadModule("TestModules/PlatformProbe.dll");
    QERN::platform::ModuleHandle second =
        QERN::platform::LoadModule("TestModules/PlatformProbe.dll");
    ASSERT_NE(first, nullptr);
    // Both loads give one handle, yet each counts, so two releases are due.
    EXPECT_EQ(second, first);
    // Finding many times must not keep the module loaded after its users let go.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QERN::platform::FindLoadedModule("PlatformProbe"), first);
    }
    // Two loads make two references: the first release leaves one and the module is still found,
    // the second leaves none. Had the three finds above each kept a reference, the last lookup
    // would still succeed.
    QERN::platform::ReleaseModule(first);
    EXPECT_EQ(QERN::platform::FindLoadedModule("PlatformProbe"), second);
    QERN::platform::ReleaseModule(second);
    EXPECT_EQ(QERN::platform::FindLoadedModule("PlatformProbe"), nullptr);
}

}  // namespace
