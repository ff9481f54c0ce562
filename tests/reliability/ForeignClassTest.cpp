// Vessels whose class begins "QERN" but which are no cargo: a plain vessel without a module, and
// a vessel of a module of another kind (a carrier linking the API). Loose, no operation takes
// them for cargo; hung in a slot, they are held as cargo of no kind.
#include <ostream>
#include <string>

#include "tests/api/fixture/ApiFixture.h"

namespace {

struct Foreign {
    const char* label;
    const char* module;  // "" for none
};

void PrintTo(const Foreign& f, std::ostream* out) {
    *out << f.label;
}

class ForeignClassTest : public ApiFixture, public ::testing::WithParamInterface<Foreign> {
protected:
    void SetUp() override {
        tree.Link("Modules/Tests/ApiTestCarrier.so");
        const std::string module = GetParam().module;
        // A parent-side point to hang by, and what would make it a resource station.
        tree.Write("Config/Vessels/QERN/Stranger.cfg",
                   (module.empty() ? "" : "Module = " + module + "\n") +
                       "Size = 1\nMass = 70\nQERN_Resources = fuel\n"
                       "BEGIN_ATTACHMENT\nP 0 -1 0  0 -1 0  0 0 1  QERN_ST\nEND_ATTACHMENT\n");
        Build();
        api = MakeApi();
        ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

TEST_P(ForeignClassTest, LooseItIsNoCargoAndNoStation) {
    OBJHANDLE stranger = PlaceBeside("Stranger1", "QERN/Stranger", 0, 2);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_NOT_IN_RANGE);
    EXPECT_FALSE(api->PackCargo());
    EXPECT_FALSE(api->UnpackCargo());
    EXPECT_EQ(api->DrainNearbyResource("fuel", 10), 0.0);
    EXPECT_EQ(api->GetNearestBreathable(), nullptr);
    EXPECT_TRUE(api->GetCargoRef(oapiGetVesselInterface(stranger)).vessel != nullptr);
    EXPECT_FALSE(api->GetCargoRef(oapiGetVesselInterface(stranger)).IsCargo());
}

TEST_P(ForeignClassTest, HeldInASlotItIsCargoOfNoKind) {
    ASSERT_EQ(api->GetAvailableCargoCount(), 1);
    ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
    QERN::CargoInfo info = api->GetCargoInfo(0);
    EXPECT_TRUE(info.valid);
    EXPECT_STREQ(info.name, "Stranger1");
    EXPECT_EQ(info.mass, 70.0);
    EXPECT_EQ(info.type, QERN::STATIC);
    EXPECT_EQ(info.resource, nullptr);
    EXPECT_EQ(info.spawnModule, nullptr);
    EXPECT_EQ(api->DrainGrappledResource("fuel", 10, 0), 0.0);
    EXPECT_EQ(api->DrainGrappledResource("fuel", 10, -1), 0.0);
    EXPECT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    EXPECT_TRUE(Info(ByName("Stranger1")).landed);
    Hang("Stranger2", "QERN/Stranger", 0);
    EXPECT_EQ(api->DeleteCargo(0), QERN::DELETE_SUCCESS);
    host::EndFrame();
    EXPECT_EQ(ByName("Stranger2"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignClassTest,
                         ::testing::Values(Foreign{"PlainVessel", ""},
                                           Foreign{"CarrierModule", "Tests/ApiTestCarrier"}),
                         [](const ::testing::TestParamInfo<Foreign>& param) {
                             return std::string(param.param.label);
                         });

}  // namespace
