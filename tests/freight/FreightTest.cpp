// The plugin freight base class: registration for the object's lifetime, the fatal line when the
// registry cannot be bound, the base bodies and the two helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QernVessel.h"
#include "tests/support/RegistryExports.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

namespace {

// The tests set up a module tree with a whole, partial, empty or absent registry, construct
// freights against it and compare what the registry's lookup returns with the objects themselves.
// Freights come from two sides: MinimalFreight is built inside the test program, while vessels of
// class QERN/TestFreight get theirs from a module. The log is the second witness: taking its lines
// empties it, so a later check for no lines covers only what happened since.
const std::string kFatalLine = "QERN Fatal Error: Couldn't load the custom cargo API";

// Provides only the three operations without a base body. Its handle is a value of its own, so
// that the handle can still be asked for once the object is gone.
class MinimalFreight : public QERN::PluginFreight {
public:
    QERN::FreightInfo GetFreightInfo() override { return QERN::FreightInfo(); }
    // The base constructor runs before the handle member is set and cannot reach this override, so
    // the handle can be asked for only once the object is complete.
    OBJHANDLE GetFreightHandle() override { return handle; }
    ATTACHMENTHANDLE GetFreightAttachment() override { return nullptr; }

private:
    // Never a vessel of the host, and distinct for every object.
    static OBJHANDLE NextHandle() {
        // The counter is static, so values keep rising across the tests of one run: the first
        // object gets 0x10010, the next 0x10020.
        static std::uintptr_t next = 0x10000;
        next += 0x10;
        return reinterpret_cast<OBJHANDLE>(next);
    }
    OBJHANDLE handle = NextHandle();
};

class FreightTest : public ::testing::Test {
protected:
    // Must run before a TestFreight vessel is created. The type 2 is expected back as
    // PACKABLE_UNPACKABLE and the mass of 40 is checked again after a refused drain. Plain names
    // no module, so its vessels have no freight to find.
    void WriteFreightClass() {
        tree.Link("Modules/Tests/ApiTestFreight.so");
        tree.Write("Config/Vessels/QERN/TestFreight.cfg",
                   "Module = Tests/ApiTestFreight\nSize = 1\nMass = 40\nFreightType = 2\n");
        tree.Write("Config/Vessels/Plain.cfg", "Size = 1\nMass = 10\n");
    }

    TempTree tree;
};

TEST_F(FreightTest, IsRegisteredExactlyForItsLifetime) {
    tree.Link("Modules/QERN/PluginFreight.so");
    tree.Open();
    RegistryExports registry;
    ASSERT_TRUE(registry.Load());
    OBJHANDLE handle = nullptr;
    {
        MinimalFreight freight;
        handle = freight.GetFreightHandle();
        EXPECT_EQ(registry.lookup(handle), &freight);
    }
    // The destructor has run, so the lookup must give null and not a dangling pointer.
    EXPECT_EQ(registry.lookup(handle), nullptr);
    EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(FreightTest, TwoFreightsOfOneModuleAreFoundByTheirOwnHandles) {
    tree.Link("Modules/QERN/PluginFreight.so");
    WriteFreightClass();
    tree.Open();
    RegistryExports registry;
    ASSERT_TRUE(registry.Load());
    OBJHANDLE first = CreateLandedVessel("Freight1", "QERN/TestFreight");
    OBJHANDLE second = CreateLandedVessel("Freight2", "QERN/TestFreight", 0.001);
    OBJHANDLE plain = CreateLandedVessel("Plain1", "Plain");
    ASSERT_TRUE(first && second && plain);

    QERN::PluginFreight* firstFreight = registry.lookup(first);
    QERN::PluginFreight* secondFreight = registry.lookup(second);
    ASSERT_NE(firstFreight, nullptr);
    ASSERT_NE(secondFreight, nullptr);
    // One module serves both vessels, so this shows that each vessel has a freight object of its
    // own.
    EXPECT_NE(firstFreight, secondFreight);
    EXPECT_EQ(firstFreight->GetFreightHandle(), first);
    EXPECT_EQ(secondFreight->GetFreightHandle(), second);
    EXPECT_EQ(secondFreight->GetFreightInfo().type, QERN::PACKABLE_UNPACKABLE);
    EXPECT_EQ(registry.lookup(plain), nullptr);

    // The lookups wait until the frame has ended after the deletion. Removing the first entry must
    // leave the second one pointing at the same object as before.
    oapiDeleteVessel(first);
    host::EndFrame();
    EXPECT_EQ(registry.lookup(first), nullptr);
    EXPECT_EQ(registry.lookup(second), secondFreight);
}

TEST_F(FreightTest, BaseBodiesReportNoSupport) {
    tree.Link("Modules/QERN/PluginFreight.so");
    WriteFreightClass();
    tree.Open();
    RegistryExports registry;
    ASSERT_TRUE(registry.Load());
    OBJHANDLE vessel = CreateLandedVessel("Freight1", "QERN/TestFreight");
    ASSERT_NE(vessel, nullptr);
    QERN::PluginFreight* freight = registry.lookup(vessel);
    ASSERT_NE(freight, nullptr);
    // These run the base bodies compiled into the freight's own module.
    freight->OnFreightGrappled();
    freight->OnFreightReleased();
    EXPECT_FALSE(freight->PackFreight());
    EXPECT_FALSE(freight->UnpackFreight());
    // Asked for 25, the base body yields 0, and the vessel still has its configured mass of 40, so
    // the refusals changed nothing.
    EXPECT_EQ(freight->DrainFreightResource(25.0), 0.0);
    EXPECT_EQ(oapiGetMass(vessel), 40.0);
}

TEST_F(FreightTest, MissingRegistryWritesTheFatalLineAndRegistersNothing) {
    WriteFreightClass();
    tree.Open();
    OBJHANDLE vessel = CreateLandedVessel("Freight1", "QERN/TestFreight");
    ASSERT_NE(vessel, nullptr) << "the vessel lives on as an ordinary one";
    auto fake = std::make_unique<MinimalFreight>();
    // The line is expected twice: once for the freight the module made with the vessel, once for
    // the one built here.
    EXPECT_EQ(TakeLogLines(), (std::vector<std::string>{kFatalLine, kFatalLine}));

    // A registry that appears later knows neither of them.
    tree.Link("Modules/QERN/PluginFreight.so");
    RegistryExports registry;
    ASSERT_TRUE(registry.Load());
    EXPECT_EQ(registry.lookup(vessel), nullptr);
    EXPECT_EQ(registry.lookup(fake->GetFreightHandle()), nullptr);
    // Registration is tried at construction and not again, so both freights are destroyed
    // unregistered although a registry is now loaded. That must pass without another log line.
    fake.reset();
    oapiDeleteVessel(vessel);
    host::EndFrame();
    EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(FreightTest, RegistryWithoutItsFunctionsIsReleased) {
    // A module is found under the registry's name but lacks its functions, so binding fails after
    // the load and not at it.
    tree.LinkAs("Modules/Tests/ApiEmptyModule.so", "Modules/QERN/PluginFreight.so");
    tree.Open();
    {
        MinimalFreight freight;
        EXPECT_EQ(TakeLogLines(), std::vector<std::string>{kFatalLine});
        // Checked while the freight still lives: the reference taken for the failed binding must
        // already have been given back, not kept until destruction.
        EXPECT_EQ(QERN::platform::FindLoadedModule("PluginFreight"), nullptr);
    }
    EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(FreightTest, RegistryWithoutDeletePluginFreightRegistersNothing) {
    tree.LinkAs("Modules/Tests/ApiHalfRegistry.so", "Modules/QERN/PluginFreight.so");
    tree.Open();
    // The test's own reference keeps the module, and what was added to it, loaded.
    QERN::platform::ModuleHandle half =
        QERN::platform::LoadModule("Modules/QERN/PluginFreight.dll");
    auto lookup = reinterpret_cast<RegistryExports::LookupFunction>(
        QERN::platform::FindExport(half, "GetPluginFreight"));
    ASSERT_NE(lookup, nullptr);
    ASSERT_NE(QERN::platform::FindExport(half, "AddPluginFreight"), nullptr);
    // Confirms the premise of the test: adding would work here, only removing would not.
    ASSERT_EQ(QERN::platform::FindExport(half, "DeletePluginFreight"), nullptr);
    {
        MinimalFreight freight;
        EXPECT_EQ(TakeLogLines(), std::vector<std::string>{kFatalLine});
        // An entry that could not be removed would outlive its object, so nothing may be added
        // unless the delete function is there too.
        EXPECT_EQ(lookup(freight.GetFreightHandle()), nullptr);
    }
    EXPECT_TRUE(TakeLogLines().empty());
    // Comes last because lookup points into this module and must not be called once it is
    // released.
    QERN::platform::ReleaseModule(half);
}

TEST_F(FreightTest, HelpersAnswerAsTheVesselCargoApi) {
    tree.Link("Modules/QERN/PluginFreight.so");
    tree.Link("Modules/QERN/Cargo.so");
    tree.Write("Config/Vessels/Plain.cfg", "Size = 1\nMass = 10\n");
    tree.Open();
    OBJHANDLE carrier = CreateLandedVessel("X", "Plain");
    ASSERT_NE(carrier, nullptr);
    std::unique_ptr<QERN::Vessel> api(
        QERN::Vessel::CreateInstance(oapiGetVesselInterface(carrier)));
    MinimalFreight freight;

    // The worlds build on each other, as no vessel is removed between them. With only X present
    // the first free name is X1; once X1 and X2 exist it is X3.
    const std::vector<std::vector<const char*>> worlds = {{}, {"X1", "X2"}};
    for (const auto& names : worlds) {
        for (const char* name : names) {
            ASSERT_NE(CreateLandedVessel(name, "Plain"), nullptr);
        }
        char* fromFreight = freight.GetUniqueVesselName("X");
        char* fromApi = api->GetUniqueVesselName("X");
        ASSERT_NE(fromFreight, nullptr);
        ASSERT_NE(fromApi, nullptr);
        EXPECT_STREQ(fromFreight, names.empty() ? "X1" : "X3");
        EXPECT_STREQ(fromFreight, fromApi);
        // Each returned name belongs to the caller and is released with free, not delete.
        std::free(fromFreight);
        std::free(fromApi);
    }
    EXPECT_EQ(freight.GetUniqueVesselName(nullptr), nullptr);

    VESSELSTATUS2 a, b;
    // Zeroes the fields not set below as well, since memcmp later compares every byte of the two
    // structs.
    std::memset(&a, 0, sizeof a);
    a.surf_lng = 1.0;
    a.surf_lat = 0.5;
    a.surf_hdg = 2.0;
    a.vrot.y = 4.0;
    b = a;
    freight.SetGroundRotation(&a, 0.65);
    api->SetGroundRotation(&b, 0.65);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // Fixed angles are needed besides the comparison, which would also pass if both helpers were
    // wrong in the same way.
    EXPECT_NEAR(a.arot.x, -0.505930, 5e-7);
    EXPECT_NEAR(a.arot.y, 0.717298, 5e-7);
    EXPECT_NEAR(a.arot.z, 0.680531, 5e-7);
    // The second argument lands in vrot.x, while the 4.0 put into vrot.y beforehand must stay
    // untouched.
    EXPECT_EQ(a.vrot.x, 0.65);
    EXPECT_EQ(a.vrot.y, 4.0);
    // A null status must be ignored; getting past this call is the whole check.
    freight.SetGroundRotation(nullptr, 1.0);
}

}  // namespace
