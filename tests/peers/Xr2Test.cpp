// The XR-2 stand-in as a pilot and a carrier meet it: its engines, each group drawing on its
// tank and pushing or turning as its name says; the hover hold; the HUD page; and what the rack
// relies on (three tanks, the bay point first).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/Control.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kCapeLng = -80.675 * kPi / 180;
const double kCapeLat = 28.52 * kPi / 180;

class Xr2Test : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Link("Modules/XR2Ravenstar.so");
        tree.Link("Config/Vessels/XR2Ravenstar.cfg");
        tree.Open();
        handle = CreateLandedVessel("XR2", "XR2Ravenstar", kCapeLng, kCapeLat, kPi / 2);
        ASSERT_NE(handle, nullptr);
        xr2 = oapiGetVesselInterface(handle);
        for (DWORD tank = 0; tank < 3; ++tank) {
            PROPELLANT_HANDLE p = xr2->GetPropellantHandleByIndex(tank);
            xr2->SetPropellantMass(p, xr2->GetPropellantMaxMass(p) / 2);
        }
        ASSERT_TRUE(host::SetFocus("XR2"));
    }

    // The text the HUD page draws that begins with `start`, "" when none.
    static std::string HudLine(const std::string& start) {
        for (const host::HudText& text : host::DrawHud(1920, 1080)) {
            if (text.text.compare(0, start.size(), start) == 0) {
                return text.text;
            }
        }
        return "";
    }

    double VerticalSpeed() const {
        VECTOR3 pos, vel;
        xr2->GetRelativePos(xr2->GetSurfaceRef(), pos);
        xr2->GetRelativeVel(xr2->GetSurfaceRef(), vel);
        return dotp(pos, vel) / length(pos);
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            host::Step(0.1);
        }
    }

    TempTree tree;
    OBJHANDLE handle = nullptr;
    VESSEL* xr2 = nullptr;
};

struct GroupCase {
    THGROUP_TYPE group;
    DWORD tank;       // the tank its thrusters burn
    VECTOR3 force;    // the direction of its full push, or 0 when it only turns
    VECTOR3 turning;  // the sign of its moment about each axis
};

// The moments as the simulator sums them, M = F x r in the vessel's left-handed frame: pitching
// up turns about +x, yawing left about +y, banking left about -z.
TEST_F(Xr2Test, EachEngineGroupBurnsItsTankAndPushesOrTurnsAsNamed) {
    const GroupCase cases[] = {
        {THGROUP_MAIN, 0, {{0, 0, 1}}, {{0, 0, 0}}},
        {THGROUP_RETRO, 0, {{0, 0, -1}}, {{0, 0, 0}}},
        {THGROUP_HOVER, 0, {{0, 1, 0}}, {{0, 0, 0}}},
        {THGROUP_ATT_PITCHUP, 1, {{0, 0, 0}}, {{1, 0, 0}}},
        {THGROUP_ATT_PITCHDOWN, 1, {{0, 0, 0}}, {{-1, 0, 0}}},
        {THGROUP_ATT_YAWLEFT, 1, {{0, 0, 0}}, {{0, 1, 0}}},
        {THGROUP_ATT_YAWRIGHT, 1, {{0, 0, 0}}, {{0, -1, 0}}},
        {THGROUP_ATT_BANKLEFT, 1, {{0, 0, 0}}, {{0, 0, -1}}},
        {THGROUP_ATT_BANKRIGHT, 1, {{0, 0, 0}}, {{0, 0, 1}}},
        {THGROUP_ATT_UP, 1, {{0, 1, 0}}, {{0, 0, 0}}},
        {THGROUP_ATT_DOWN, 1, {{0, -1, 0}}, {{0, 0, 0}}},
        {THGROUP_ATT_LEFT, 1, {{-1, 0, 0}}, {{0, 0, 0}}},
        {THGROUP_ATT_RIGHT, 1, {{1, 0, 0}}, {{0, 0, 0}}},
        {THGROUP_ATT_FORWARD, 1, {{0, 0, 1}}, {{0, 0, 0}}},
        {THGROUP_ATT_BACK, 1, {{0, 0, -1}}, {{0, 0, 0}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.group);
        const DWORD count = xr2->GetGroupThrusterCount(c.group);
        ASSERT_GT(count, 0u);
        VECTOR3 force = _V(0, 0, 0), moment = _V(0, 0, 0);
        for (DWORD i = 0; i < count; ++i) {
            THRUSTER_HANDLE th = xr2->GetGroupThruster(c.group, i);
            EXPECT_EQ(xr2->GetThrusterResource(th), xr2->GetPropellantHandleByIndex(c.tank));
            VECTOR3 r, dir;
            xr2->GetThrusterRef(th, r);
            xr2->GetThrusterDir(th, dir);
            const VECTOR3 f = dir * xr2->GetThrusterMax0(th);
            force += f;
            moment += _V(f.y * r.z - f.z * r.y, f.z * r.x - f.x * r.z, f.x * r.y - f.y * r.x);
        }
        const double push = length(force);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(push > 0 ? force.data[axis] / push : 0.0, c.force.data[axis], 1e-9)
                << "force axis " << axis;
            const double m = moment.data[axis];
            EXPECT_EQ(m > 1e-6    ? 1
                      : m < -1e-6 ? -1
                                  : 0,
                      c.turning.data[axis])
                << "moment axis " << axis << ": " << m;
        }
    }
}

TEST_F(Xr2Test, TanksAndTheBayPointStayWhereTheRackFindsThem) {
    const double maxMass[] = {10400, 600, 4200};
    for (DWORD tank = 0; tank < 3; ++tank) {
        EXPECT_EQ(xr2->GetPropellantMaxMass(xr2->GetPropellantHandleByIndex(tank)), maxMass[tank]);
    }
    EXPECT_EQ(xr2->GetPropellantHandleByIndex(3), nullptr);
    ASSERT_EQ(xr2->AttachmentCount(false), 1u);
    EXPECT_STREQ(xr2->GetAttachmentId(xr2->GetAttachmentHandle(false, 0)), "XR2BAY");
    // It stands on its gear, the hull clear of the ground.
    EXPECT_GE(xr2->GetTouchdownPointCount(), 3u);
    EXPECT_NEAR(xr2->GetAltitude(), 2.6, 0.1);
}

// The hold climbs and sinks at the speed asked and hangs where it is at 0; its keys work only
// while it is on.
TEST_F(Xr2Test, HoverHoldClimbsHangsAndSinksAtTheSpeedAsked) {
    EXPECT_FALSE(host::PressKey(OAPI_KEY_U)) << "the hold is off";
    EXPECT_EQ(HudLine("Hover hold"), "Hover hold: off");
    ASSERT_TRUE(host::PressKey(OAPI_KEY_H));
    EXPECT_EQ(HudLine("Hover hold"), "Hover hold: +0.0 m/s");
    ASSERT_TRUE(host::PressKey(OAPI_KEY_U));
    ASSERT_TRUE(host::PressKey(OAPI_KEY_U));
    EXPECT_EQ(HudLine("Hover hold"), "Hover hold: +1.0 m/s");
    Steps(50);
    EXPECT_NEAR(VerticalSpeed(), 1.0, 0.1);
    const double climbed = xr2->GetAltitude();
    EXPECT_GT(climbed, 4.0);

    ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
    ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
    Steps(50);
    EXPECT_NEAR(VerticalSpeed(), 0.0, 0.1);
    const double hanging = xr2->GetAltitude();
    Steps(50);
    EXPECT_NEAR(xr2->GetAltitude(), hanging, 0.5) << "it hangs where it is";

    ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
    ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
    EXPECT_EQ(HudLine("Hover hold"), "Hover hold: -1.0 m/s");
    Steps(30);
    EXPECT_NEAR(VerticalSpeed(), -1.0, 0.1);
    ASSERT_TRUE(host::PressKey(OAPI_KEY_H));
    EXPECT_EQ(HudLine("Hover hold"), "Hover hold: off");
}

TEST_F(Xr2Test, HudPageShowsDoorsTanksAndEngineLevels) {
    EXPECT_EQ(HudLine("XR-2"), "XR-2 Ravenstar");
    EXPECT_EQ(HudLine("Bay doors"), "Bay doors: Open");
    EXPECT_EQ(HudLine("Main tank"), "Main tank: 5200 of 10400 kg");
    EXPECT_EQ(HudLine("RCS tank"), "RCS tank: 300 of 600 kg");
    EXPECT_EQ(HudLine("SCRAM tank"), "SCRAM tank: 2100 of 4200 kg");
    EXPECT_EQ(HudLine("Ctrl + B"), "Ctrl + B = Open or close the bay doors");

    ASSERT_TRUE(host::PressKey(OAPI_KEY_B, host::MOD_CTRL));
    Steps(20);  // 2 s of the 5 s swing
    EXPECT_EQ(HudLine("Bay doors"), "Bay doors: Closing, 60% open");
    Steps(30);
    EXPECT_EQ(HudLine("Bay doors"), "Bay doors: Closed");
    ASSERT_TRUE(host::PressKey(OAPI_KEY_B, host::MOD_CTRL));
    Steps(10);
    EXPECT_EQ(HudLine("Bay doors"), "Bay doors: Opening, 20% open");

    xr2->SetThrusterGroupLevel(THGROUP_MAIN, 0.3);
    xr2->SetThrusterGroupLevel(THGROUP_RETRO, 0.05);
    xr2->SetThrusterGroupLevel(THGROUP_HOVER, 0.25);
    EXPECT_EQ(HudLine("Main engines"), "Main engines: 30%");
    EXPECT_EQ(HudLine("Retro engines"), "Retro engines: 5%");
    EXPECT_EQ(HudLine("Hover engines"), "Hover engines: 25%");
    // The SCRAM engines are the XR-2's own: its bracket keys step them by a tenth.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(host::PressKey(OAPI_KEY_RBRACKET));
    }
    ASSERT_TRUE(host::PressKey(OAPI_KEY_LBRACKET));
    EXPECT_EQ(HudLine("SCRAM engines"), "SCRAM engines: 20%");
    EXPECT_EQ(HudLine("Attitude"), "Attitude: rotation");
}

}  // namespace
