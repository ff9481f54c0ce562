// Vessels that go away under the API: a cargo deleted behind its back between two operations, and
// a custom cargo that deletes itself from inside the callback the API is calling.
#include <functional>
#include <ostream>
#include <string>

#include "tests/api/fixture/ApiFixture.h"

namespace {

class VesselLifeTest : public ApiFixture {
protected:
    void SetUp() override {
        tree.Link("Modules/Tests/SelfDeletingFreight.so");
        CargoClass("QERN/Tank", "CargoType = RESOURCE\nResource = fuel\nResourceMass = 50\n");
        Build();
        api = MakeApi();
        ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
        ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    }

    // The slots as the API sees them hold nothing, and no operation finds the vessel again.
    void ExpectNothingHeld() {
        EXPECT_EQ(api->GetTotalCargoMass(), 0.0);
        for (int slot : {0, 1}) {
            EXPECT_EQ(api->GetCargoMass(slot), -1.0) << slot;
            EXPECT_FALSE(api->GetCargoInfo(slot).valid) << slot;
        }
        EXPECT_EQ(api->ReleaseCargo(-1), QERN::RELEASE_SLOT_EMPTY);
        EXPECT_EQ(api->DeleteCargo(-1), QERN::DELETE_SLOT_EMPTY);
        EXPECT_EQ(api->DrainGrappledResource("fuel", 10, -1), 0.0);
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

TEST_F(VesselLifeTest, ACargoDeletedBetweenTwoOperationsLeavesItsSlotEmpty) {
    OBJHANDLE tank = Hang("Tank1", "QERN/Tank", 0);
    ASSERT_EQ(api->GetCargoMass(0), 100.0);
    ASSERT_TRUE(oapiDeleteVessel(tank));
    host::EndFrame();
    ExpectNothingHeld();
    // The slot takes a cargo again.
    ASSERT_EQ(api->GetAvailableCargoCount(), 1);
    EXPECT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
    EXPECT_EQ(api->GetCargoMass(0), 100.0);
}

struct SelfDeletion {
    const char* callback;  // where the freight deletes itself
    const char* items;     // its class items beside DeleteIn
    bool hung;             // it starts in slot 0, else loose beside the carrier
    // The operation that calls back, true when it answered as the operation succeeding.
    std::function<bool(QERN::Vessel&)> operation;
};

void PrintTo(const SelfDeletion& c, std::ostream* out) {
    *out << c.callback << (c.hung ? " held" : " loose");
}

class SelfDeletingCargo : public VesselLifeTest,
                          public ::testing::WithParamInterface<SelfDeletion> {};

// The API is mid-operation when the freight asks for its own deletion; the host deletes it at the
// end of the frame. The operation completes as the freight answered, and afterwards nothing of
// the freight is left: not in the list, not in the registry, not in a slot.
TEST_P(SelfDeletingCargo, IsGoneAtTheEndOfTheFrameAndTheApiGoesOn) {
    const SelfDeletion& c = GetParam();
    WriteClass("QERN/Quitter", "Tests/SelfDeletingFreight",
               std::string("DeleteIn = ") + c.callback + "\n" + c.items, 50, 1);
    OBJHANDLE quitter = c.hung ? Hang("Quitter1", "QERN/Quitter", 0)
                               : PlaceBeside("Quitter1", "QERN/Quitter", 0, 2);
    ASSERT_NE(quitter, nullptr);
    const DWORD count = oapiGetVesselCount();
    EXPECT_TRUE(c.operation(*api));
    host::EndFrame();
    EXPECT_EQ(ByName("Quitter1"), nullptr);
    EXPECT_EQ(oapiGetVesselCount(), count - 1);
    ExpectNothingHeld();
    EXPECT_EQ(api->GrappleCargo(1), QERN::GRAPPLE_NOT_IN_RANGE);
    EXPECT_FALSE(api->UnpackCargo());
}

const SelfDeletion kSelfDeletions[] = {
    {"GetFreightInfo", "FreightType = 0\n", false,
     [](QERN::Vessel& api) { return api.GrappleCargo(0) == QERN::GRAPPLE_SUCCESS; }},
    {"OnFreightGrappled", "FreightType = 0\n", false,
     [](QERN::Vessel& api) { return api.GrappleCargo(0) == QERN::GRAPPLE_SUCCESS; }},
    {"OnFreightReleased", "FreightType = 0\n", true,
     [](QERN::Vessel& api) { return api.ReleaseCargo(0) == QERN::RELEASE_SUCCESS; }},
    {"PackFreight", "FreightType = 2\nFreightUnpacked = true\n", false,
     [](QERN::Vessel& api) { return api.PackCargo(); }},
    {"UnpackFreight", "FreightType = 2\n", false,
     [](QERN::Vessel& api) { return api.UnpackCargo(); }},
    {"DrainFreightResource", "FreightType = 1\n", true,
     [](QERN::Vessel& api) { return api.DrainGrappledResource("fuel", 10, 0) == 10.0; }},
    {"DrainFreightResource", "FreightType = 2\n", false,
     [](QERN::Vessel& api) { return api.DrainNearbyResource("fuel", 10) == 10.0; }},
    {"clbkPreStep", "FreightType = 0\n", true,
     [](QERN::Vessel&) {
         host::Step(0.1);
         return true;
     }},
};

INSTANTIATE_TEST_SUITE_P(Callbacks, SelfDeletingCargo, ::testing::ValuesIn(kSelfDeletions),
                         [](const ::testing::TestParamInfo<SelfDeletion>& param) {
                             return std::string(param.param.callback) +
                                    (param.param.hung ? "Held" : "Loose");
                         });

TEST_F(VesselLifeTest, ACargoDeletingItselfWhileItLoadsIsGoneAfterTheFirstFrame) {
    WriteClass("QERN/Quitter", "Tests/SelfDeletingFreight", "DeleteIn = clbkLoadStateEx\n", 50, 1);
    tree.Write("Scenarios/Quit.scn",
               "BEGIN_SHIPS\n"
               "Quitter1:QERN/Quitter\n  STATUS Landed Earth\n  POS 0 0\nEND\n"
               "Tank1:QERN/Tank\n  STATUS Landed Earth\n  POS 0 0.001\nEND\n"
               "END_SHIPS\n");
    api.reset();
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Quit"));
    host::EndFrame();
    EXPECT_EQ(ByName("Quitter1"), nullptr);
    EXPECT_NE(ByName("Tank1"), nullptr);
    EXPECT_EQ(oapiGetVesselCount(), 1u);
}

}  // namespace
