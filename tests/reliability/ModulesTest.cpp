// Modules that lack their exports, and the plugin freight registry unloaded with its last user
// and loaded again.
#include <string>

#include "tests/api/fixture/ApiFixture.h"

namespace {

class ModulesTest : public ApiFixture {};

// The lamp crate's and the rack's modules replaced by one without ovcInit and ovcExit: the host
// makes plain vessels of both classes, and a plain "QERN" vessel is no cargo to the API.
TEST_F(ModulesTest, VesselModulesWithoutTheirEntryPointsGivePlainVessels) {
    for (const char* module : {"Modules/LumenCrate.so", "Modules/PayloadRack.so"}) {
        tree.LinkAs("Modules/Tests/ApiEmptyModule.so", module);
    }
    tree.Link("Config/Vessels/QERN/LumenCrate.cfg");
    tree.Link("Config/Vessels/PayloadRack.cfg");
    tree.Write("Scenarios/Stubs.scn",
               "BEGIN_SHIPS\n"
               "Crate1:QERN/LumenCrate\n  STATUS Landed Earth\n  POS 0.00002 0\n  Unpacked 1\nEND\n"
               "Rack1:PayloadRack\n  STATUS Landed Earth\n  POS 0 0.00002\nEND\n"
               "END_SHIPS\n");
    Build();
    ASSERT_TRUE(host::LoadScenario("Stubs"));
    host::EndFrame();
    for (const char* name : {"Crate1", "Rack1"}) {
        OBJHANDLE vessel = ByName(name);
        ASSERT_NE(vessel, nullptr) << name;
        EXPECT_EQ(oapiGetVesselInterface(vessel)->Version(), 0) << name;
    }
    int missingEntries = 0;
    for (const std::string& line : host::TakeLog()) {
        missingEntries += line.find("has no ovcInit; a plain vessel is made") != std::string::npos;
    }
    EXPECT_EQ(missingEntries, 2);

    auto api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_NOT_IN_RANGE);
    EXPECT_FALSE(api->UnpackCargo());
    EXPECT_TRUE(host::SaveScenario("Saved"));
    host::Reset();
    EXPECT_TRUE(host::LoadScenario("Saved"));
}

// The registry lives while an API or a freight holds it. Once the last lets go it unloads, and
// the next user loads it afresh and finds the freight made since.
TEST_F(ModulesTest, TheRegistryUnloadedWithItsLastUserServesTheNextAfresh) {
    FreightClass("QERN/Crate", "FreightType = 0\n");
    Build();
    {
        auto api = MakeApi();
        OBJHANDLE first = PlaceBeside("Crate1", "QERN/Crate", 0, 2);
        EXPECT_NE(api->GetCargoRef(oapiGetVesselInterface(first)).freight, nullptr);
        oapiDeleteVessel(first);
        host::EndFrame();
        EXPECT_NE(QERN::platform::FindLoadedModule("PluginFreight"), nullptr) << "the API holds it";
    }
    EXPECT_EQ(QERN::platform::FindLoadedModule("PluginFreight"), nullptr);

    OBJHANDLE second = PlaceBeside("Crate2", "QERN/Crate", 0, 2);
    auto api = MakeApi();
    ASSERT_NE(QERN::platform::FindLoadedModule("PluginFreight"), nullptr);
    EXPECT_NE(api->GetCargoRef(oapiGetVesselInterface(second)).freight, nullptr);
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    TakeOperations("ApiTestFreight");
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_SUCCESS);
    EXPECT_EQ(TakeOperations("ApiTestFreight"),
              std::vector<std::string>{"OnFreightGrappled Crate2"});
}

}  // namespace
