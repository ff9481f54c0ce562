// The slot table: defining, changing and removing slots, doors, the searches with their
// remembered door state, and stale handles.
#include <ostream>

#include "tests/api/fixture/ApiFixture.h"

namespace {

// Enters the carrier's attachment points in the api's table under slot numbers and checks what
// searches and queries answer as doors, cargo and points change. Cargo is hung on a point, not on
// a slot, so a slot shows whatever its point carries at that moment. FindSlot(false) looks for an
// open, empty slot and FindSlot(true) for an open one with cargo; a miss gives slot -1 and the
// state of the last door walked. Points can vanish while their entries stay in the table, and such
// entries then count as invalid slots.
class SlotTableTest : public ApiFixture {
protected:
    // The scene comes first, so that the api is made for a carrier that exists.
    void SetUp() override {
        Build();
        api = MakeApi();
    }

    // A member of the derived class, so it is destroyed before the fixture's own members.
    std::unique_ptr<QERN::internal::VesselAPI> api;
};

// The result tells whether there was an entry to remove, so a second removal of the same slot
// gives false again.
TEST_F(SlotTableTest, NullHandleRemovesOnlyAnExistingSlot) {
    EXPECT_FALSE(api->SetSlotAttachment(3, nullptr, true));
    ASSERT_TRUE(api->SetSlotAttachment(3, Point(0), true));
    Hang("Box1", "Box", 0);
    // Slot 3 reports the box on point 0: slot numbers and point indices are independent.
    EXPECT_EQ(api->GetCargoMass(3), 100.0);

    EXPECT_TRUE(api->SetSlotAttachment(3, nullptr, true));
    // -1 marks a slot the table does not have, which no real mass can be mistaken for.
    EXPECT_EQ(api->GetCargoMass(3), -1.0);
    EXPECT_FALSE(api->SetSlotAttachment(3, nullptr, true));
}

// SetSlotDoor reads -1 as every slot, but setting a slot and asking its mass take it as a plain
// number.
TEST_F(SlotTableTest, MinusOneIsAnOrdinarySlotNumberHere) {
    ASSERT_TRUE(api->SetSlotAttachment(-1, Point(0), true));
    Hang("Box1", "Box", 0);
    EXPECT_EQ(api->GetCargoMass(-1), 100.0);
    EXPECT_EQ(api->FindSlot(true).slot, -1) << "found, but its number is -1";
    // A miss gives slot -1 too, so only the cargo tells this hit from one.
    EXPECT_NE(api->FindSlot(true).cargo, nullptr);
}

TEST_F(SlotTableTest, OverwriteChangesBothFieldsAndARefusalKeepsTheOldOnes) {
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), false));
    OBJHANDLE box = Hang("Box1", "Box", 1);
    // The search needs both new values: with the old point it would see no box, and with the old
    // door it would skip the slot.
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(1), true));
    QERN::internal::SlotSearch held = api->FindSlot(true);
    EXPECT_EQ(held.slot, 0);
    EXPECT_EQ(held.cargo, box);

    // A handle that no longer leads to a point is refused and slot 0 keeps point 1, door open.
    OBJHANDLE other = CreateLandedVessel("Other", "Carrier", 0.01, 0.0);
    ASSERT_NE(other, nullptr);
    // The handle must be taken while the vessel lives; the deletion takes effect only at the end
    // of the frame.
    ATTACHMENTHANDLE gone = oapiGetVesselInterface(other)->GetAttachmentHandle(false, 0);
    oapiDeleteVessel(other);
    host::EndFrame();
    // The refused call asks for a closed door, so a half-done change would show in the search
    // below as a miss.
    EXPECT_FALSE(api->SetSlotAttachment(0, gone, false));
    EXPECT_FALSE(api->SetSlotAttachment(5, gone, true));
    held = api->FindSlot(true);
    EXPECT_EQ(held.slot, 0);
    EXPECT_EQ(held.cargo, box);
    // Slot 0 is occupied, so the only free slot there could be is 5.
    EXPECT_EQ(api->FindSlot(false).slot, -1) << "slot 5 was not added";
}

TEST_F(SlotTableTest, DoorsChangeOnlyListedSlotsOrAllForMinusOne) {
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    for (int noSlot : {7, -2}) {  // only -1 means every slot
        api->SetSlotDoor(false, noSlot);
        // Had either number closed all doors, or slot 0's, slot 0 would no longer be found.
        EXPECT_EQ(api->FindSlot(false).slot, 0) << noSlot;
    }
    api->SetSlotDoor(false, 0);
    EXPECT_EQ(api->FindSlot(false).slot, 1);
    api->SetSlotDoor(false, -1);
    QERN::internal::SlotSearch none = api->FindSlot(false);
    EXPECT_EQ(none.slot, -1);
    EXPECT_FALSE(none.doorOpen);
    api->SetSlotDoor(true, -1);
    EXPECT_EQ(api->FindSlot(false).slot, 0);
}

// Each row sets up two slots and gives the answers of both searches. A door value is that of the
// slot found or, after a miss, of the last one walked.
struct SearchCase {
    const char* label;
    bool open0, held0, open1, held1;
    int freeSlot;
    bool freeDoor;
    int occupiedSlot;
    bool occupiedDoor;
    bool stale1 = false;  // slot 1's point no longer exists
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const SearchCase& row, std::ostream* out) {
    *out << row.label;
}

class SlotSearchTest : public ApiFixture, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SlotSearchTest, FindsTheFirstQualifyingSlotOrReportsTheLastDoorWalked) {
    const SearchCase& c = GetParam();
    Build();
    auto api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), c.open0));
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), c.open1));
    // Boxes are hung by point whatever the door says, so a row can have cargo behind a closed
    // door.
    OBJHANDLE cargo0 = c.held0 ? Hang("Box0", "Box", 0) : nullptr;
    OBJHANDLE cargo1 = c.held1 ? Hang("Box1", "Box", 1) : nullptr;
    if (c.stale1) {
        // This must follow the entry in the table, because SetSlotAttachment refuses a handle that
        // leads nowhere.
        ASSERT_TRUE(carrier->DelAttachment(Point(1)));
    }

    QERN::internal::SlotSearch free = api->FindSlot(false);
    EXPECT_EQ(free.slot, c.freeSlot);
    EXPECT_EQ(free.doorOpen, c.freeDoor);
    QERN::internal::SlotSearch occupied = api->FindSlot(true);
    EXPECT_EQ(occupied.slot, c.occupiedSlot);
    EXPECT_EQ(occupied.doorOpen, c.occupiedDoor);
    // A miss must give a null cargo, not that of a slot passed over.
    OBJHANDLE expected = c.occupiedSlot == 0 ? cargo0 : c.occupiedSlot == 1 ? cargo1 : nullptr;
    EXPECT_EQ(occupied.cargo, expected);
}

// A hit ends the walk, so in HeldThenClosed the occupied search reports slot 0's open door and
// never slot 1's. In HeldClosedThenEmpty slot 0 serves neither search because of its door; slot 1
// is free, and the occupied search ends there with -1 and an open door.
INSTANTIATE_TEST_SUITE_P(
    Doors, SlotSearchTest,
    ::testing::Values(
        // Open and held, then closed and empty: no free slot, and the last door is closed.
        SearchCase{"HeldThenClosed", true, true, false, false, -1, false, 0, true},
        // Closed, then open and held: no free slot, the last door is open.
        SearchCase{"ClosedThenHeld", false, false, true, true, -1, true, 1, true},
        SearchCase{"EmptyThenHeld", true, false, true, true, 0, true, 1, true},
        SearchCase{"BothHeldOpen", true, true, true, true, -1, true, 0, true},
        SearchCase{"BothEmptyClosed", false, false, false, false, -1, false, -1, false},
        SearchCase{"HeldClosedThenEmpty", false, true, true, false, 1, true, -1, true},
        // The last entry's door is remembered before its handle is tested.
        SearchCase{"HeldThenClosedStale", true, true, false, true, -1, false, 0, true, true},
        SearchCase{"HeldThenOpenStale", true, true, true, false, -1, true, 0, true, true}),
    [](const ::testing::TestParamInfo<SearchCase>& row) { return row.param.label; });

// With no door walked the state keeps its starting value, open, so a caller sees no slot rather
// than a closed door.
TEST_F(SlotTableTest, EmptyTableSearchesReportAnOpenDoor) {
    QERN::internal::SlotSearch free = api->FindSlot(false);
    EXPECT_EQ(free.slot, -1);
    EXPECT_TRUE(free.doorOpen);
    QERN::internal::SlotSearch occupied = api->FindSlot(true);
    EXPECT_EQ(occupied.slot, -1);
    EXPECT_TRUE(occupied.doorOpen);
    EXPECT_EQ(occupied.cargo, nullptr);
}

TEST_F(SlotTableTest, StaleHandleIsAnInvalidSlotWithoutACrash) {
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    Hang("Box1", "Box", 1);
    // Kept aside because the point can no longer be looked up by index once the attachments are
    // cleared.
    ATTACHMENTHANDLE stale = Point(0);
    EXPECT_TRUE(api->IsAttachmentValid(stale));
    carrier->ClearAttachments();

    EXPECT_FALSE(api->IsAttachmentValid(stale));
    EXPECT_FALSE(api->IsAttachmentValid(nullptr));
    EXPECT_EQ(api->GetCargoMass(0), -1.0);
    EXPECT_FALSE(api->GetCargoInfo(0).valid);
    // The total counts a stale slot as nothing, whereas asking for that slot alone gives -1.
    EXPECT_EQ(api->GetTotalCargoMass(), 0.0);
    EXPECT_EQ(api->FindSlot(false).slot, -1);
    EXPECT_EQ(api->FindSlot(true).slot, -1);
    // The table itself is unchanged: the stale entries can still be removed.
    EXPECT_TRUE(api->SetSlotAttachment(0, nullptr, true));
    EXPECT_TRUE(api->SetSlotAttachment(1, nullptr, true));
}

TEST_F(SlotTableTest, ASlotNotInTheTableHoldsNothingAndThrowsNothing) {
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    Hang("Box1", "Box", 0);
    EXPECT_NE(api->GetSlotCargo(0), nullptr);
    // An unknown number gives null, the same answer as for no cargo.
    EXPECT_EQ(api->GetSlotCargo(99), nullptr);
}

TEST_F(SlotTableTest, APointOfAnotherVesselIsNoSlot) {
    OBJHANDLE other = CreateLandedVessel("Other", "Carrier", 0.01, 0.0);
    ASSERT_NE(other, nullptr);
    // This handle is live, unlike a stale one, so it is refused only for belonging to another
    // vessel.
    ATTACHMENTHANDLE foreign = oapiGetVesselInterface(other)->GetAttachmentHandle(false, 0);
    EXPECT_FALSE(api->IsAttachmentValid(foreign));
    EXPECT_FALSE(api->SetSlotAttachment(0, foreign, true));
    EXPECT_TRUE(api->IsAttachmentValid(Point(2)));
}

TEST_F(SlotTableTest, NullCarrierRefusesEverySlot) {
    std::unique_ptr<QERN::Vessel> orphan(QERN::Vessel::CreateInstance(nullptr));
    // The point itself is a good one of the fixture's carrier; the missing carrier is what refuses
    // it.
    EXPECT_FALSE(orphan->SetSlotAttachment(0, Point(0), true));
    EXPECT_FALSE(orphan->GetCargoInfo(0).valid);
    EXPECT_EQ(orphan->GetTotalCargoMass(), 0.0);
}

TEST_F(SlotTableTest, ReadingQueriesIgnoreTheDoor) {
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), false));
    ASSERT_TRUE(api->SetSlotAttachment(2, Point(2), true));
    Hang("Box0", "Box", 0);
    Hang("Box2", "Box", 2);
    QERN::CargoInfo info = api->GetCargoInfo(0);
    EXPECT_TRUE(info.valid);
    EXPECT_STREQ(info.name, "Box0");
    EXPECT_EQ(api->GetCargoMass(0), 100.0);
    // 100 from behind slot 0's closed door and 100 from the open slot 2.
    EXPECT_EQ(api->GetTotalCargoMass(), 200.0);
    EXPECT_EQ(api->GetCargoMass(1), -1.0) << "never registered";
}

}  // namespace
