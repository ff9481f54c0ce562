// The rack coming up: its version line, its points, and an unbound cargo API.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Module.h"
#include "tests/rack/world/RackWorld.h"
#include "tests/support/TestVessels.h"

namespace {

using RackSetup = RackWorld;

// The cargo module's own version text, as the rack's API reads it.
std::string CargoModuleVersion() {
    QERN::platform::ModuleHandle module = QERN::platform::LoadModule("Modules/QERN/Cargo.dll");
    using VersionFunction = char* (*)();
    auto version =
        reinterpret_cast<VersionFunction>(QERN::platform::FindExport(module, "GetQERNVersion"));
    std::string text;
    if (version != nullptr) {
        char* copy = version();
        text = copy;
        std::free(copy);
    }
    QERN::platform::ReleaseModule(module);
    return text;
}

TEST_F(RackSetup, VersionLineShowsForTheFirstFiveSeconds) {
    LinkTree();
    Load(Landed("Rack:PayloadRack"));
    const std::string version = CargoModuleVersion();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(Message(), "QERN version: " + version);
    Step(9);  // 4.5 s
    EXPECT_EQ(Message(), "QERN version: " + version);
    Step(1);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(HudAt(kMessageY), "Cargoes information");
}

TEST_F(RackSetup, StandsOnItsSupportPointsWithSixSlotPoints) {
    LinkTree();
    Load(Landed("Rack:PayloadRack"));
    VESSEL* rack = Vessel("Rack");
    ASSERT_NE(rack, nullptr);
    host::VesselInfo info;
    ASSERT_TRUE(host::Inspect(rack->GetHandle(), info));
    EXPECT_TRUE(info.landed);
    EXPECT_NEAR(info.altitude, 0.726698, 1e-6);  // its gear compressed under its weight
    EXPECT_EQ(rack->GetTouchdownPointCount(), 11u);

    ASSERT_EQ(rack->AttachmentCount(false), 6u);
    const double x[6] = {0.7, 0.7, 0.7, -0.7, -0.7, -0.7};
    const double z[6] = {1.6, 0.0, -1.6, 1.6, 0.0, -1.6};
    for (DWORD i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ATTACHMENTHANDLE point = rack->GetAttachmentHandle(false, i);
        EXPECT_EQ(std::string(rack->GetAttachmentId(point)), "QERN" + std::to_string(i + 1));
        VECTOR3 pos, dir, rot;
        rack->GetAttachmentParams(point, pos, dir, rot);
        EXPECT_DOUBLE_EQ(pos.x, x[i]);
        EXPECT_DOUBLE_EQ(pos.y, -0.6096);
        EXPECT_DOUBLE_EQ(pos.z, z[i]);
        EXPECT_DOUBLE_EQ(dir.y, 1.0);
        EXPECT_DOUBLE_EQ(rot.z, 1.0);
    }
    // The class file's point is the one the rack hangs by.
    ASSERT_EQ(rack->AttachmentCount(true), 1u);
    EXPECT_EQ(std::string(rack->GetAttachmentId(rack->GetAttachmentHandle(true, 0))), "XR2BAY");
}

TEST_F(RackSetup, WithoutTheCargoModuleTheRackRunsUnboundAndResultsWithoutARowKeepTheMessage) {
    Without without;
    without.cargoModule = true;
    LinkTree(without);
    Load(Landed("Rack:PayloadRack"));
    EXPECT_EQ(TakeLogLines("QERN API Warning: "),
              std::vector<std::string>{"QERN API Warning: Couldn't load the cargo API"});
    EXPECT_EQ(Message(), "QERN version: unknown (the cargo API is not loaded)");
    EXPECT_EQ(HudAt(kHudTop + 20), "Selected cargo to add: (none)");
    EXPECT_TRUE(Press(OAPI_KEY_S, host::MOD_SHIFT));  // an empty catalogue: nothing to cycle
    EXPECT_EQ(HudAt(kHudTop + 20), "Selected cargo to add: (none)");

    EXPECT_TRUE(Press(OAPI_KEY_A, host::MOD_SHIFT));
    const std::string invalid = "Couldn't add the selected cargo: the index is invalid.";
    EXPECT_EQ(Message(), invalid);
    Step(10);
    ASSERT_EQ(Message(), "");
    // The unbound API refused the six slots: grapple, release and delete answer invalid slots,
    // which have no message of their own; the last one shows again for five seconds.
    for (DWORD key : {OAPI_KEY_G, OAPI_KEY_R, OAPI_KEY_D}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Press(key, host::MOD_SHIFT));
        EXPECT_EQ(Message(), invalid);
        Step(9);
        EXPECT_EQ(Message(), invalid);
        Step(1);
        EXPECT_EQ(Message(), "");
    }
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
