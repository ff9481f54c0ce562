// Hostile attachment handles: stale points of a slot (the carrier's points cleared, the vessel
// that owned them deleted), and a carrier's own point toward its parent offered as a slot.
#include "tests/api/fixture/ApiFixture.h"

namespace {

class AttachmentHandlesTest : public ApiFixture {
protected:
    void SetUp() override {
        tree.Write("Config/Vessels/Hooked.cfg",
                   "Size = 5\nMass = 1000\n"
                   "BEGIN_ATTACHMENT\n"
                   "C 0 0 0  0 1 0  0 0 1  S0\n"
                   "P 0 -2 0  0 -1 0  0 0 1  HOOK\n"
                   "END_ATTACHMENT\n");
        tree.Write("Config/Vessels/Stand.cfg",
                   "Size = 3\nMass = 8000\n"
                   "BEGIN_ATTACHMENT\nC 0 1 0  0 1 0  0 0 1  BED\nEND_ATTACHMENT\n");
        CargoClass("QERN/Crate", "CargoType = STATIC\n");
        Build();
        api = MakeApi();
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

TEST_F(AttachmentHandlesTest, ClearedSlotPointsAreInvalidSlotsAndHoldNoMass) {
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(api->SetSlotAttachment(slot, Point(slot), true));
    }
    Hang("Box1", "Box", 0);
    ATTACHMENTHANDLE stale = Point(1);
    carrier->ClearAttachments();
    host::EndFrame();
    host::TakeLog();

    // In the simulator a dead point is freed memory: only the validity test may name it, and
    // the sum never asks what hangs there.
    EXPECT_EQ(api->GetTotalCargoMass(), 0.0);
    for (const std::string& line : TakeLogLines("Host: ")) {
        EXPECT_EQ(line, "Host: GetAttachmentIndex: stale attachment handle");
    }
    EXPECT_EQ(api->GetCargoMass(0), -1.0);
    EXPECT_FALSE(api->GetCargoInfo(0).valid);
    EXPECT_EQ(api->AddCargo(0, 1), QERN::ADD_INVALID_SLOT);
    EXPECT_EQ(api->GrappleCargo(1), QERN::GRAPPLE_INVALID_SLOT);
    EXPECT_EQ(api->ReleaseCargo(0), QERN::RELEASE_INVALID_SLOT);
    EXPECT_EQ(api->DeleteCargo(0), QERN::DELETE_INVALID_SLOT);
    EXPECT_EQ(api->DrainGrappledResource("fuel", 10, -1), 0.0);
    // -1 walks past every stale slot to the last door, which is open.
    EXPECT_EQ(api->GrappleCargo(-1), QERN::GRAPPLE_SLOT_OCCUPIED);
    EXPECT_FALSE(api->SetSlotAttachment(4, stale, true));
    EXPECT_NE(ByName("Box1"), nullptr) << "the box only fell off";
}

TEST_F(AttachmentHandlesTest, APointOfADeletedVesselIsRefusedAndKeepsTheSlot) {
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    OBJHANDLE other = CreateLandedVessel("Other", "Carrier", 0.001, 0.0);
    ASSERT_NE(other, nullptr);
    ATTACHMENTHANDLE gone = oapiGetVesselInterface(other)->GetAttachmentHandle(false, 0);
    oapiDeleteVessel(other);
    host::EndFrame();
    EXPECT_FALSE(api->SetSlotAttachment(0, gone, true));
    EXPECT_TRUE(api->IsAttachmentValid(Point(0)));
    EXPECT_EQ(api->FindSlot(false).slot, 0);
}

// Found by the API operations fuzz target: a carrier hanging from a stand (as the rack hangs in
// an XR-2's bay) that registered its own point toward the stand had the stand taken for the
// slot's cargo, and DeleteCargo deleted the stand.
TEST_F(AttachmentHandlesTest, ACarriersPointTowardItsParentIsNoSlot) {
    OBJHANDLE stand = CreateLandedVessel("Stand", "Stand", 0.001, 0.0);
    OBJHANDLE hooked = CreateLandedVessel("Hooked", "Hooked", 0.001, 0.0);
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(hooked, nullptr);
    VESSEL* carrierOnStand = oapiGetVesselInterface(hooked);
    ATTACHMENTHANDLE hook = carrierOnStand->GetAttachmentHandle(true, 0);
    ASSERT_TRUE(oapiGetVesselInterface(stand)->AttachChild(
        hooked, oapiGetVesselInterface(stand)->GetAttachmentHandle(false, 0), hook));
    auto hookedApi = std::unique_ptr<QERN::internal::VesselAPI>(
        static_cast<QERN::internal::VesselAPI*>(QERN::Vessel::CreateInstance(carrierOnStand)));

    EXPECT_FALSE(hookedApi->IsAttachmentValid(hook));
    EXPECT_FALSE(hookedApi->SetSlotAttachment(0, hook, true));
    EXPECT_EQ(hookedApi->DeleteCargo(0), QERN::DELETE_INVALID_SLOT);
    EXPECT_FALSE(hookedApi->GetCargoInfo(0).valid);
    host::EndFrame();
    EXPECT_NE(ByName("Stand"), nullptr);
    EXPECT_TRUE(
        hookedApi->SetSlotAttachment(0, carrierOnStand->GetAttachmentHandle(false, 0), true));
}

}  // namespace
