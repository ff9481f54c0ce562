// Vessels whose class begins "QERN" but that are neither registered plugin freight nor cargo
// vessels of the cargo module: never called through a cargo interface, skipped by every search
// for cargo, in the way of the release grid like any landed "QERN" vessel, described by name and
// mass only.
#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"

namespace {

class CargoRecognitionTest : public ApiFixture {
protected:
    // "Stray": freight made while the registry was absent, so never registered; it would answer
    // every search if it were asked. Stray1 stands beside slot 2, Stray2 hangs at point 1.
    // "Bare": a class without a module, a plain VESSEL.
    void SetUp() override {
        FreightClass("QERN/Stray",
                     "FreightType = 2\nFreightUnpacked = true\nFreightBreathable = true\n"
                     "FreightResource = Fuel\nFreightResourceMass = 50\nFreightWorks = true\n",
                     50, 20);
        tree.Write("Config/Vessels/QERN/Bare.cfg",
                   "Size = 1\nMass = 70\nBEGIN_ATTACHMENT\nP 0 0 0  0 -1 0  0 0 1  QERN\n"
                   "END_ATTACHMENT\n");
        CargoClass("QERN/Box", "");
        Build(true, false);
        PlaceBeside("Stray1", "QERN/Stray", 4.0, 8.0);
        Hang("Stray2", "QERN/Stray", 1);
        tree.Link("Modules/QERN/PluginFreight.so");
        api = MakeApi();
        ASSERT_NE(api->GetCargoModuleVersion(), nullptr);
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_TRUE(api->SetSlotAttachment(slot, Point(slot), true));
        }
        TakeOperations("ApiTestFreight");
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

TEST_F(CargoRecognitionTest, NeitherKindIsCargoToAnySearch) {
    PlaceBeside("Bare1", "QERN/Bare", 4.0, 3.0);
    EXPECT_FALSE(api->GetCargoRef(oapiGetVesselInterface(ByName("Stray1"))).IsCargo());
    EXPECT_EQ(api->GrappleCargo(2), QERN::GRAPPLE_NOT_IN_RANGE);
    EXPECT_FALSE(api->PackCargo());
    EXPECT_FALSE(api->UnpackCargo());
    EXPECT_EQ(api->GetNearestBreathable(), nullptr);
    EXPECT_FALSE(api->InBreathableArea());
    EXPECT_EQ(api->DrainNearbyResource("Fuel", 10.0), 0.0);
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty());
}

TEST_F(CargoRecognitionTest, EitherKindIsAnObstacleOnTheReleaseGridAndIsAskedNothing) {
    // Standing on the first two grid points of slot 0, 5 and 6.5 m to its right.
    PlaceBeside("Bare1", "QERN/Bare", 5.0, 0.0);
    PlaceBeside("Stray3", "QERN/Stray", 6.5, 0.0);
    Hang("Box1", "QERN/Box", 0);
    TakeOperations("ApiTestFreight");
    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    EXPECT_NEAR(InCarrierFrame(ByName("Box1")).x, 8.0, 1e-4);
    EXPECT_NEAR(InCarrierFrame(ByName("Box1")).z, 0.0, 1e-4);
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty());
}

TEST_F(CargoRecognitionTest, HeldInASlotItGivesOnlyItsNameAndMass) {
    Hang("Bare1", "QERN/Bare", 2);
    const struct {
        int slot;
        const char* name;
        double mass;
    } cases[] = {{1, "Stray2", 50.0}, {2, "Bare1", 70.0}};
    for (const auto& c : cases) {
        QERN::CargoInfo info = api->GetCargoInfo(c.slot);
        EXPECT_TRUE(info.valid);
        EXPECT_STREQ(info.name, c.name);
        EXPECT_EQ(info.mass, c.mass);
        EXPECT_EQ(info.type, QERN::STATIC);
        EXPECT_EQ(info.resource, nullptr);
        EXPECT_EQ(info.unpackingType, QERN::QERN_RESOURCE);
        EXPECT_FALSE(info.breathable);
        EXPECT_EQ(api->DrainGrappledResource("Fuel", 10.0, c.slot), 0.0);
    }
    EXPECT_EQ(api->DrainGrappledResource("Fuel", 10.0, -1), 0.0);
    // Slot operations still work on them: they hang at the carrier's points.
    EXPECT_EQ(api->ReleaseCargo(1), QERN::RELEASE_SUCCESS);
    EXPECT_EQ(api->DeleteCargo(2), QERN::DELETE_SUCCESS);
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty());
}

}  // namespace
