// Ground capture: a crate or lamp falling onto the ground is set down level at the height of its
// configuration on the first step with contact; a landed one is left as it is.
#include "tests/lamp/LampFixture.h"

namespace {

class LampGroundCaptureTest : public LampFixture {
protected:
    // Steps until the host reports ground contact; false when it never comes.
    static bool StepUntilContact(OBJHANDLE vessel) {
        for (int i = 0; i < 200; ++i) {
            host::Step(0.1);
            if (Info(vessel).groundContact) {
                return true;
            }
        }
        return false;
    }
};

struct FallCase {
    bool unpacked;
    double height;  // m, where the capture sets it down
};

class LampFallTest : public LampGroundCaptureTest,
                     public ::testing::WithParamInterface<FallCase> {};

TEST_P(LampFallTest, FallingVesselIsLandedLevelOnTheFirstStepWithContact) {
    Open();
    const double hdg = 1.2;
    OBJHANDLE crate = NewCrate("Crate", 0.5, 0.25, hdg);
    if (GetParam().unpacked) {
        ASSERT_TRUE(Freight(crate)->UnpackFreight());
    }
    Lift(crate, 20.0, 0.3);
    ASSERT_FALSE(Info(crate).groundContact);

    ASSERT_TRUE(StepUntilContact(crate));
    // The host's ground pushes a vessel up on its touchdown points' springs and lands it only
    // after 5 s of rest: in its first step of contact the vessel is still tilted and flying.
    host::VesselInfo touching = Info(crate);
    EXPECT_FALSE(touching.landed);
    EXPECT_LT(UpInHorizon(crate).y, 1.0 - 1e-6);

    host::Step(0.1);
    host::VesselInfo info = Info(crate);
    EXPECT_TRUE(info.landed);
    EXPECT_NEAR(info.altitude, GetParam().height, 1e-6);
    EXPECT_NEAR(UpInHorizon(crate).y, 1.0, 1e-9);
    EXPECT_NEAR(info.longitude, touching.longitude, 1e-9);
    EXPECT_NEAR(info.latitude, touching.latitude, 1e-9);
    EXPECT_NEAR(info.heading, touching.heading, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Configurations, LampFallTest,
                         ::testing::Values(FallCase{false, 0.65}, FallCase{true, 2.9}),
                         [](const ::testing::TestParamInfo<FallCase>& row) {
                             return std::string(row.param.unpacked ? "Lamp" : "Crate");
                         });

TEST_F(LampGroundCaptureTest, LandedVesselIsNotSetAgain) {
    Open();
    OBJHANDLE crate = NewCrate("Crate", 0.1, 0.1, 0.0);
    // Landed at a pose the capture would never choose: 1.5 m high and tilted.
    VESSELSTATUS2 status = StatusOf(crate);
    status.vrot.x = 1.5;
    status.arot.z -= 0.3;  // rolled
    oapiGetVesselInterface(crate)->DefSetStateEx(&status);
    host::VesselInfo before = Info(crate);
    ASSERT_TRUE(before.landed);
    const double tilt = UpInHorizon(crate).y;
    ASSERT_LT(tilt, 0.99);

    for (int i = 0; i < 10; ++i) {
        host::Step(0.1);
    }
    EXPECT_NEAR(Info(crate).altitude, 1.5, 1e-9);
    EXPECT_NEAR(UpInHorizon(crate).y, tilt, 1e-12);
}

TEST_F(LampGroundCaptureTest, VesselInFlightIsLeftToFall) {
    Open();
    OBJHANDLE crate = NewCrate("Crate");
    Lift(crate, 50.0);
    host::Step(0.1);
    host::VesselInfo info = Info(crate);
    EXPECT_FALSE(info.landed);
    EXPECT_GT(info.altitude, 40.0);
}

}  // namespace
