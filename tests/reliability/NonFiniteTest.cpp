// Positions and masses that are no number or infinite, as a module may set them: such cargo lies
// in no reach and passes no mass limit, and nothing else stops working.
#include <cmath>

#include "ApiFixture.h"

namespace {

class NonFiniteTest : public ApiFixture {
protected:
    void SetUp() override {
        FreightClass("QERN/Crate", "FreightType = 0\n");
        FreightClass("QERN/Tent",
                     "FreightType = 2\nFreightUnpacked = true\nFreightBreathable = true\n"
                     "FreightWorks = true\n");
        FreightClass("QERN/Tank",
                     "FreightType = 1\nFreightResource = fuel\nFreightResourceMass = 100\n"
                     "FreightWorks = true\n");
        Build();
        api = MakeApi();
        ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
        ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    }

    // A vessel of the class flying at a position whose x is `x`.
    static OBJHANDLE FlungTo(const char* name, const char* className, double x) {
        OBJHANDLE vessel = CreateFlying(name, className, _V(x, 0, 0), _V(0, 0, 0));
        EXPECT_NE(vessel, nullptr) << name;
        return vessel;
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

TEST_F(NonFiniteTest, CargoAtAPositionThatIsNoNumberOrInfiniteIsInNoReach) {
    for (double x : {NAN, INFINITY, -INFINITY}) {
        SCOPED_TRACE(x);
        OBJHANDLE crate = FlungTo("Crate1", "QERN/Crate", x);
        OBJHANDLE tent = FlungTo("Tent1", "QERN/Tent", x);
        OBJHANDLE tank = FlungTo("Tank1", "QERN/Tank", x);
        EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_NOT_IN_RANGE);
        EXPECT_FALSE(api->PackCargo());
        EXPECT_EQ(api->DrainNearbyResource("fuel", 10), 0.0);
        EXPECT_EQ(api->GetNearestBreathable(), nullptr);
        EXPECT_FALSE(api->InBreathableArea());
        for (OBJHANDLE vessel : {crate, tent, tank}) {
            oapiDeleteVessel(vessel);
        }
        host::EndFrame();
    }
    // A cargo within reach after one that is nowhere is still found.
    FlungTo("Tent1", "QERN/Tent", NAN);
    OBJHANDLE near = PlaceBeside("Tent2", "QERN/Tent", 5, 0);
    EXPECT_EQ(api->GetNearestBreathable(), oapiGetVesselInterface(near));
}

TEST_F(NonFiniteTest, ACargoOfNoNumberOrInfiniteMassPassesNoMassLimit) {
    OBJHANDLE crate = PlaceBeside("Crate1", "QERN/Crate", 0, 2);
    for (double mass : {NAN, INFINITY}) {
        SCOPED_TRACE(mass);
        oapiGetVesselInterface(crate)->SetEmptyMass(mass);
        api->SetMaxTotalCargoMass(-1);
        api->SetMaxCargoMass(1e12);
        EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_MAX_MASS_EXCEEDED);
        api->SetMaxCargoMass(-1);
        api->SetMaxTotalCargoMass(1e12);
        EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED);
    }
    // Without limits it is taken, and its mass is reported as it is.
    api->SetMaxTotalCargoMass(-1);
    ASSERT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_SUCCESS);
    EXPECT_TRUE(std::isinf(api->GetCargoMass(0)));
    oapiGetVesselInterface(crate)->SetEmptyMass(NAN);
    EXPECT_TRUE(std::isnan(api->GetTotalCargoMass()));
    // The total it makes is no number: no further cargo passes a total limit.
    PlaceBeside("Crate2", "QERN/Crate", 2, 2);
    api->SetMaxTotalCargoMass(1e12);
    EXPECT_EQ(api->GrappleCargo(1), QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED);
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(1)), nullptr);
}

TEST_F(NonFiniteTest, LimitsAndReachesThatAreNoNumberAdmitNothing) {
    PlaceBeside("Crate1", "QERN/Crate", 0, 2);
    api->SetMaxCargoMass(NAN);
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_MAX_MASS_EXCEEDED);
    api->SetMaxCargoMass(-1);
    api->SetGrappleRange(NAN);
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_NOT_IN_RANGE);
    api->SetGrappleRange(INFINITY);
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_SUCCESS);
}

TEST_F(NonFiniteTest, LandedCargoAtNoPositionDoesNotBlockTheReleaseGrid) {
    Hang("Crate1", "QERN/Crate", 0);
    OBJHANDLE lost = PlaceBeside("Crate2", "QERN/Crate", 5, 0);
    VESSELSTATUS2 status;
    std::memset(&status, 0, sizeof status);
    status.version = 2;
    oapiGetVesselInterface(lost)->GetStatusEx(&status);
    status.surf_lng = NAN;
    oapiGetVesselInterface(lost)->DefSetStateEx(&status);
    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    const VECTOR3 at = InCarrierFrame(ByName("Crate1"));
    EXPECT_NEAR(at.x, 5.0, 1e-3) << "the first grid point";
    EXPECT_NEAR(at.z, 0.0, 1e-3);
}

}  // namespace
