// Deleting the cargo of a slot: the host's deferred deletion, the first occupied slot for -1,
// and a refusal.
#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"

namespace {

// Tests deletion through an API built on the fixture's carrier, whose slots 0 to 2 are mapped to
// attachment points with the same numbers. Each test hangs crates, calls DeleteCargo and checks
// both the returned result and the host's own view of the vessels. A deleted vessel stays listed
// until host::EndFrame, so checks before and after that call mean different things.
class DeleteCargoTest : public ApiFixture {
protected:
    void SetUp() override {
        FreightClass("QERN/Crate", "");
        Build();
        api = MakeApi();
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_TRUE(api->SetSlotAttachment(slot, Point(slot), true));
        }
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

TEST_F(DeleteCargoTest, TheCargoLeavesTheHostsListAtTheEndOfTheFrame) {
    OBJHANDLE crate = Hang("Crate1", "QERN/Crate", 1);
    // Counted after the crate is hung, so the crate is included and the count must drop by exactly
    // one.
    const DWORD count = oapiGetVesselCount();
    TakeOperations("ApiTestFreight");
    EXPECT_EQ(api->DeleteCargo(1), QERN::DELETE_SUCCESS);
    EXPECT_TRUE(Info(crate).deleted);
    EXPECT_EQ(oapiGetVesselCount(), count) << "still listed during the frame";
    host::EndFrame();
    EXPECT_EQ(oapiGetVesselCount(), count - 1);
    EXPECT_EQ(ByName("Crate1"), nullptr);
    EXPECT_EQ(api->GetCargoMass(1), -1.0);
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty()) << "the freight is not told";
}

TEST_F(DeleteCargoTest, MinusOneDeletesTheFirstOccupiedSlot) {
    // Slot 0 stays empty, so -1 has to pass over it and settle on slot 1.
    OBJHANDLE second = Hang("Crate1", "QERN/Crate", 1);
    OBJHANDLE third = Hang("Crate2", "QERN/Crate", 2);
    EXPECT_EQ(api->DeleteCargo(-1), QERN::DELETE_SUCCESS);
    EXPECT_TRUE(Info(second).deleted);
    EXPECT_FALSE(Info(third).deleted);
}

TEST_F(DeleteCargoTest, ARefusedDeletionLeavesTheCargoInItsSlot) {
    OBJHANDLE crate = Hang("Crate1", "QERN/Crate", 0);
    host::Refuse(host::Refusal::DeleteVessel, "Crate1");
    EXPECT_EQ(api->DeleteCargo(0), QERN::DELETE_FAILED);
    // A deletion that was queued despite the refusal would take effect here and show in the checks
    // below.
    host::EndFrame();
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(0)), crate);
    EXPECT_FALSE(Info(crate).deleted);
}

}  // namespace
