// Module loading through the system's own module paths, export lookup, finding a loaded module
// by name and releasing it.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempTree.h"
#include "platform/Module.h"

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
