// A rack resting loose on the ground is set landed in the step after it touches down; a rack in
// flight, one already landed and one hanging in a bay are left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/rack/world/RackWorld.h"

namespace {

class RackSettle : public RackWorld {
protected:
    static host::VesselInfo Info(const std::string& name) {
        host::VesselInfo info;
        EXPECT_TRUE(host::Inspect(Handle(name), info)) << name;
        return info;
    }
};

TEST_F(RackSettle, DroppedOntoTheGroundItIsSetLandedInTheNextStep) {
    LinkTree();
    Load(Landed("Rack:PayloadRack"));
    // Lifted 0.3 m, upright, at rest: it falls onto its support points.
    VESSEL* rack = Vessel("Rack");
    VESSELSTATUS2 status = {};
    status.version = 2;
    rack->GetStatusEx(&status);
    status.status = 0;
    rack->GetGlobalOrientation(status.arot);  // a landed status holds it in the body's axes
    // At rest over the ground: the surface's velocity, which grows with the distance from the axis.
    status.rvel *= 1.0 + 0.3 / length(status.rpos);
    status.rpos = status.rpos * (1.0 + 0.3 / length(status.rpos));
    rack->DefSetStateEx(&status);
    ASSERT_FALSE(Info("Rack").landed);

    int steps = 0;
    while (!Info("Rack").groundContact && steps < 100) {
        Step(1, 0.05);
        ++steps;
    }
    ASSERT_TRUE(Info("Rack").groundContact);
    EXPECT_FALSE(Info("Rack").landed);  // the host itself would wait 5 s

    Step(1, 0.05);
    const host::VesselInfo info = Info("Rack");
    EXPECT_TRUE(info.landed);
    EXPECT_NEAR(info.altitude, 0.81, 1e-8);  // to the rounding of the surface point
    // Falling, it kept its attitude in space while Earth turned under it.
    EXPECT_NEAR(info.heading, 90 * RAD, 1e-4);
    VECTOR3 up;
    rack->HorizonRot(_V(0, 1, 0), up);
    EXPECT_NEAR(up.y, 1.0, 1e-9);
}

TEST_F(RackSettle, InFlightLandedOrCarriedItIsLeftAlone) {
    LinkTree();
    Load(
        "Drifter:PayloadRack\n  STATUS Orbiting Earth\n  RPOS 7000000 0 0\n"
        "  RVEL 0 0 7546\nEND\n" +
        Landed("Rack:PayloadRack", -80.674, 28.52) + Xr2() + RackIn("XR2", "Riding"));
    Step(10);
    const host::VesselInfo drifter = Info("Drifter");
    EXPECT_FALSE(drifter.landed);
    EXPECT_FALSE(drifter.groundContact);
    EXPECT_GT(drifter.altitude, 600000.0);

    const host::VesselInfo standing = Info("Rack");
    EXPECT_TRUE(standing.landed);
    // Still on its gear, compressed under its weight as a landed state without a pose stands,
    // not set at 0.81.
    EXPECT_NEAR(standing.altitude, 0.726698, 1e-6);

    EXPECT_EQ(Info("Riding").parent, "XR2");
}

}  // namespace
