// Binding of the cargo module and the plugin freight registry, and what an unbound API answers.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Module.h"
#include "tests/api/fixture/ApiFixture.h"

// Crosses the presence of the cargo module and of the registry, then checks which log lines
// construction leaves, which modules stay loaded and how the API answers. The ApiFixture tests
// first put files in the tree, then call Build, then MakeApi, because binding happens once, while
// the API is constructed. TakeLogLines empties the log as it reads, so a later empty result proves
// that nothing was written since. The VersionExport tests do without that fixture and call the
// exported version function directly, from this executable, from a carrier module and from the
// cargo module.
extern "C" char* GetQERNVersion();

namespace {

const std::string kCargoLine = "QERN API Warning: Couldn't load the cargo API";
const std::string kCustomLine = "QERN API Warning: Couldn't load the custom cargo API";

// One combination of present modules and the exact log lines it must give, in order. An empty list
// means that construction must stay silent.
struct BindingCase {
    const char* label;
    bool cargoModule;
    bool registry;
    std::vector<std::string> lines;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const BindingCase& row, std::ostream* out) {
    *out << row.label;
}

class BindingTest : public ApiFixture, public ::testing::WithParamInterface<BindingCase> {};

// Being bound takes both modules, but the registry's load state follows c.registry alone: in
// RegistryOnly the API is unbound and PluginFreight still stays loaded until the API is destroyed.
TEST_P(BindingTest, LogsItsMissingModulesInOrderAndBindsOnlyWithBoth) {
    const BindingCase& c = GetParam();
    Build(c.cargoModule, c.registry);
    // Written for every row, so that a count of 0 in an unbound row comes from the lack of binding
    // and not from an empty folder.
    tree.Write("Config/Vessels/QERN/Crate.cfg", "Size = 1\n");
    const bool bound = c.cargoModule && c.registry;

    auto api = MakeApi();
    EXPECT_EQ(TakeLogLines(), c.lines);
    // The cargo module is only read for its version; the registry stays while it was bound.
    EXPECT_EQ(QERN::platform::FindLoadedModule("Cargo"), nullptr);
    EXPECT_EQ(QERN::platform::FindLoadedModule("PluginFreight") != nullptr, c.registry);

    if (bound) {
        ASSERT_NE(api->GetCargoModuleVersion(), nullptr);
        EXPECT_STREQ(api->GetCargoModuleVersion(), "2.0.3");
        ASSERT_EQ(api->GetAvailableCargoCount(), 1);
        EXPECT_STREQ(api->GetAvailableCargoName(0), "Crate");
    } else {
        EXPECT_EQ(api->GetCargoModuleVersion(), nullptr);
        EXPECT_EQ(api->GetAvailableCargoCount(), 0);
        EXPECT_EQ(api->GetAvailableCargoName(0), nullptr);
    }
    // Point(0) exists in every row, so the result depends on binding alone.
    EXPECT_EQ(api->SetSlotAttachment(0, Point(0), true), bound);

    api.reset();
    // Destroying the API must drop its hold on the registry. A leaked handle would keep the module
    // loaded here.
    EXPECT_EQ(QERN::platform::FindLoadedModule("PluginFreight"), nullptr);
    EXPECT_TRUE(TakeLogLines().empty()) << "only construction writes to the log";
}

// The label becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores. Neither shows the order: the cargo line comes before the custom one.
INSTANTIATE_TEST_SUITE_P(
    Rows, BindingTest,
    ::testing::Values(BindingCase{"Both", true, true, {}},
                      BindingCase{"CargoOnly", true, false, {kCustomLine}},
                      BindingCase{"RegistryOnly", false, true, {kCargoLine}},
                      BindingCase{"Neither", false, false, {kCargoLine, kCustomLine}}),
    [](const ::testing::TestParamInfo<BindingCase>& row) { return row.param.label; });

class BindingEntryTest : public ApiFixture {};

// The registry file is there and loads, but lacks the expected export. That must log the same line
// as an absent file, and the useless module must not stay loaded.
TEST_F(BindingEntryTest, RegistryWithoutLookupIsReleasedAtConstruction) {
    // Build(true, false) follows so that the fixture adds no real registry and this empty module
    // is the one found under that name.
    tree.LinkAs("Modules/Tests/ApiEmptyModule.so", "Modules/QERN/PluginFreight.so");
    Build(true, false);
    auto api = MakeApi();
    EXPECT_EQ(TakeLogLines(), std::vector<std::string>{kCustomLine});
    EXPECT_EQ(QERN::platform::FindLoadedModule("PluginFreight"), nullptr);
    EXPECT_EQ(api->GetCargoModuleVersion(), nullptr);
    EXPECT_FALSE(api->SetSlotAttachment(0, Point(0), true));
}

// The mirror case: a cargo module without its version export counts as missing, yet the registry
// stays held until the API goes, as in the RegistryOnly row.
TEST_F(BindingEntryTest, CargoModuleWithoutVersionLeavesTheRegistryBound) {
    tree.LinkAs("Modules/Tests/ApiEmptyModule.so", "Modules/QERN/Cargo.so");
    Build(false, true);
    auto api = MakeApi();
    EXPECT_EQ(TakeLogLines(), std::vector<std::string>{kCargoLine});
    EXPECT_EQ(QERN::platform::FindLoadedModule("Cargo"), nullptr);
    EXPECT_NE(QERN::platform::FindLoadedModule("PluginFreight"), nullptr);
    EXPECT_EQ(api->GetCargoModuleVersion(), nullptr);
    api.reset();
    EXPECT_EQ(QERN::platform::FindLoadedModule("PluginFreight"), nullptr);
}

TEST_F(BindingEntryTest, UnboundApiAnswersEveryOperationAsUnbound) {
    Build(false, false);
    // Serves two checks below: its name uses up number 1, so the unique name for "Box" is "Box2",
    // and it must still hang at point 0 at the end.
    OBJHANDLE box = Hang("Box1", "Box", 0);
    ASSERT_NE(box, nullptr);
    auto api = MakeApi();

    EXPECT_EQ(api->GetCargoModuleVersion(), nullptr);
    EXPECT_FALSE(api->SetSlotAttachment(0, Point(0), true));
    // These two return nothing, so the test only shows that they can be called unbound, even with
    // a slot of -1 or a negative mass.
    api->SetSlotDoor(false, -1);
    api->SetMaxCargoMass(-2);
    EXPECT_EQ(api->GetAvailableCargoCount(), 0);
    EXPECT_EQ(api->GetAvailableCargoName(0), nullptr);
    QERN::CargoInfo info = api->GetCargoInfo(0);
    EXPECT_FALSE(info.valid);
    EXPECT_EQ(info.name, nullptr);
    // A single mass answers -1.0 when there is no cargo, while the total answers 0.0, so the
    // marker value never leaks into a sum.
    EXPECT_EQ(api->GetCargoMass(0), -1.0);
    EXPECT_EQ(api->GetCargoMass(-1), -1.0);
    EXPECT_EQ(api->GetTotalCargoMass(), 0.0);
    EXPECT_EQ(api->AddCargo(0, -1), QERN::ADD_INVALID_INDEX);
    EXPECT_EQ(api->GrappleCargo(-1), QERN::GRAPPLE_INVALID_SLOT);
    EXPECT_EQ(api->ReleaseCargo(-1), QERN::RELEASE_INVALID_SLOT);
    EXPECT_FALSE(api->PackCargo());
    EXPECT_FALSE(api->UnpackCargo());
    EXPECT_EQ(api->DeleteCargo(-1), QERN::DELETE_INVALID_SLOT);
    EXPECT_EQ(api->DrainGrappledResource("Fuel", 10.0, -1), 0.0);
    EXPECT_EQ(api->DrainNearbyResource("Fuel", 10.0), 0.0);
    EXPECT_FALSE(api->InBreathableArea());
    EXPECT_EQ(api->GetNearestBreathable(), nullptr);

    // The two helpers need no binding.
    char* name = api->GetUniqueVesselName("Box");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "Box2");
    std::free(name);
    // Zeroed first, so the values checked below can only come from the call. The 0.81 must arrive
    // unchanged, while the angle, a quarter turn in radians, is compared with a tolerance.
    VESSELSTATUS2 status = {};
    api->SetGroundRotation(&status, 0.81);
    EXPECT_EQ(status.vrot.x, 0.81);
    EXPECT_NEAR(status.arot.x, 1.570796, 1e-6);

    // Nothing was detached by any of it.
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(0)), box);
}

// The API only refers to the vessels in its slots. After it is gone the box still hangs at point 1
// and the host still counts two vessels, carrier and box.
TEST_F(BindingEntryTest, DestructionLeavesCargoAttached) {
    Build();
    OBJHANDLE box = Hang("Box1", "Box", 1);
    auto api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    api.reset();
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(1)), box);
    EXPECT_EQ(oapiGetVesselCount(), 2u);
}

// The version export's contract: "1.1.1" in a new block at every call, freed by the caller.
void ExpectVersionInNewBlocks(char* (*version)()) {
    char* first = version();
    // Called while the first block is still held, because a freed block could come back at the
    // same address and make the comparison below fail wrongly.
    char* second = version();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first, "1.1.1");
    EXPECT_STREQ(second, "1.1.1");
    EXPECT_NE(first, second);
    std::free(first);
    std::free(second);
}

TEST(VersionExport, GivesItsTextInANewBlockAtEveryCall) {
    ExpectVersionInNewBlocks(&GetQERNVersion);
}

// Creating the vessel loads the module named in its class file, and that module builds its own
// API. Cargo and PluginFreight must therefore be linked beforehand, or the log would not be empty.
TEST(VersionExport, ACarrierModuleLinkingTheApiExportsIt) {
    TempTree tree;
    tree.Link("Modules/QERN/Cargo.so");
    tree.Link("Modules/QERN/PluginFreight.so");
    tree.Link("Modules/Tests/ApiTestCarrier.so");
    tree.Write("Config/Vessels/TestCarrier.cfg", "Module = Tests/ApiTestCarrier\nSize = 5\n");
    tree.Open();
    ASSERT_NE(CreateLandedVessel("Carrier", "TestCarrier"), nullptr);
    EXPECT_TRUE(TakeLogLines().empty()) << "its API is bound";
    QERN::platform::ModuleHandle module = QERN::platform::FindLoadedModule("ApiTestCarrier");
    ASSERT_NE(module, nullptr);
    auto version =
        reinterpret_cast<char* (*)()>(QERN::platform::FindExport(module, "GetQERNVersion"));
    ASSERT_NE(version, nullptr);
    // If the lookup fell through to the executable's function of the same name, the text check
    // alone would still pass. Comparing addresses rules that out.
    ASSERT_NE(reinterpret_cast<void*>(version), reinterpret_cast<void*>(&GetQERNVersion))
        << "the module's own copy, not this executable's";
    ExpectVersionInNewBlocks(version);
}

// The cargo module exports a function of the same name with different text, so a lookup must go
// through the module's handle to get 2.0.3 rather than 1.1.1.
TEST(VersionExport, CargoModuleKeepsItsOwnVersion) {
    TempTree tree;
    tree.Link("Modules/QERN/Cargo.so");
    tree.Open();
    QERN::platform::ModuleHandle module = QERN::platform::LoadModule("Modules/QERN/Cargo.dll");
    ASSERT_NE(module, nullptr);
    auto version =
        reinterpret_cast<char* (*)()>(QERN::platform::FindExport(module, "GetQERNVersion"));
    ASSERT_NE(version, nullptr);
    char* text = version();
    EXPECT_STREQ(text, "2.0.3");
    EXPECT_STRNE(text, "1.1.1");
    std::free(text);
    // Balances LoadModule above. The version pointer leads into the module, so it must not be
    // called after this.
    QERN::platform::ReleaseModule(module);
}

}  // namespace
