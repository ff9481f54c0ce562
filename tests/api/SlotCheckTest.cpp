// The free-slot check (adding, grappling) and the occupied-slot check (releasing, deleting):
// which slot they choose, and the code each operation gives for a slot that cannot serve it.
#include <ostream>

#include "tests/api/fixture/ApiFixture.h"

namespace {

using QERN::internal::SlotOutcome;

struct CheckCase {
    const char* label;
    bool open0, held0;
    bool open1, held1, stale1;
    int slot;
    SlotOutcome fill;   // the free-slot check
    int fillPoint;      // the chosen slot's point when READY
    SlotOutcome empty;  // the occupied-slot check
    int emptyPoint;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const CheckCase& row, std::ostream* out) {
    *out << row.label;
}

class SlotCheckTest : public ApiFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SlotCheckTest, ChoosesTheSlotOrGivesEachOperationItsOwnCode) {
    const CheckCase& c = GetParam();
    CargoClass("QERN/Container", "");
    Build();
    auto api = MakeApi();
    ATTACHMENTHANDLE points[] = {Point(0), Point(1)};
    ASSERT_TRUE(api->SetSlotAttachment(0, points[0], c.open0));
    ASSERT_TRUE(api->SetSlotAttachment(1, points[1], c.open1));
    if (c.held0) {
        Hang("Held0", "Box", 0);
    }
    if (c.held1) {
        Hang("Held1", "Box", 1);
    }
    if (c.stale1) {
        ASSERT_TRUE(carrier->DelAttachment(points[1]));
    }

    const QERN::internal::SlotCheck fill = api->CheckFreeSlot(c.slot);
    EXPECT_EQ(fill.outcome, c.fill);
    if (c.fill == SlotOutcome::READY) {
        EXPECT_EQ(fill.attachment, points[c.fillPoint]);
    }
    const QERN::internal::SlotCheck empty = api->CheckOccupiedSlot(c.slot);
    EXPECT_EQ(empty.outcome, c.empty);
    if (c.empty == SlotOutcome::READY) {
        EXPECT_EQ(empty.attachment, points[c.emptyPoint]);
        EXPECT_EQ(empty.cargo, carrier->GetAttachmentStatus(points[c.emptyPoint]));
    }

    // A slot that cannot serve gives the operation's own code and changes nothing.
    const DWORD vessels = oapiGetVesselCount();
    switch (c.fill) {
        case SlotOutcome::INVALID:
            EXPECT_EQ(api->AddCargo(0, c.slot), QERN::ADD_INVALID_SLOT);
            EXPECT_EQ(api->GrappleCargo(c.slot), QERN::GRAPPLE_INVALID_SLOT);
            break;
        case SlotOutcome::DOORS_CLOSED:
            EXPECT_EQ(api->AddCargo(0, c.slot), QERN::ADD_DOORS_CLOSED);
            EXPECT_EQ(api->GrappleCargo(c.slot), QERN::GRAPPLE_DOORS_CLOSED);
            break;
        case SlotOutcome::UNSUITABLE:
            EXPECT_EQ(api->AddCargo(0, c.slot), QERN::ADD_SLOT_OCCUPIED);
            EXPECT_EQ(api->GrappleCargo(c.slot), QERN::GRAPPLE_SLOT_OCCUPIED);
            break;
        case SlotOutcome::READY:
            break;
    }
    switch (c.empty) {
        case SlotOutcome::INVALID:
            EXPECT_EQ(api->ReleaseCargo(c.slot), QERN::RELEASE_INVALID_SLOT);
            EXPECT_EQ(api->DeleteCargo(c.slot), QERN::DELETE_INVALID_SLOT);
            break;
        case SlotOutcome::DOORS_CLOSED:
            EXPECT_EQ(api->ReleaseCargo(c.slot), QERN::RELEASE_DOORS_CLOSED);
            EXPECT_EQ(api->DeleteCargo(c.slot), QERN::DELETE_DOORS_CLOSED);
            break;
        case SlotOutcome::UNSUITABLE:
            EXPECT_EQ(api->ReleaseCargo(c.slot), QERN::RELEASE_SLOT_EMPTY);
            EXPECT_EQ(api->DeleteCargo(c.slot), QERN::DELETE_SLOT_EMPTY);
            break;
        case SlotOutcome::READY:
            break;
    }
    host::EndFrame();
    EXPECT_EQ(oapiGetVesselCount(), vessels);
}

const SlotOutcome kReady = SlotOutcome::READY, kInvalid = SlotOutcome::INVALID,
                  kClosed = SlotOutcome::DOORS_CLOSED, kUnsuitable = SlotOutcome::UNSUITABLE;

const CheckCase kCheckCases[] = {
    {
        "NoSuchSlot",  // label
        true,          // open0
        false,         // held0
        true,          // open1
        false,         // held1
        false,         // stale1
        5,             // slot
        kInvalid,      // fill
        0,             // fillPoint
        kInvalid,      // empty
        0,             // emptyPoint
    },
    {
        "StaleSlot",  // label
        true,         // open0
        false,        // held0
        true,         // open1
        false,        // held1
        true,         // stale1
        1,            // slot
        kInvalid,     // fill
        0,            // fillPoint
        kInvalid,     // empty
        0,            // emptyPoint
    },
    // The door is tested before the cargo, both ways.
    {
        "ClosedAndEmpty",  // label
        false,             // open0
        false,             // held0
        true,              // open1
        false,             // held1
        false,             // stale1
        0,                 // slot
        kClosed,           // fill
        0,                 // fillPoint
        kClosed,           // empty
        0,                 // emptyPoint
    },
    {
        "ClosedAndHeld",  // label
        false,            // open0
        true,             // held0
        true,             // open1
        false,            // held1
        false,            // stale1
        0,                // slot
        kClosed,          // fill
        0,                // fillPoint
        kClosed,          // empty
        0,                // emptyPoint
    },
    {
        "OpenAndHeld",  // label
        true,           // open0
        true,           // held0
        true,           // open1
        false,          // held1
        false,          // stale1
        0,              // slot
        kUnsuitable,    // fill
        0,              // fillPoint
        kReady,         // empty
        0,              // emptyPoint
    },
    {
        "OpenAndEmpty",  // label
        true,            // open0
        false,           // held0
        true,            // open1
        false,           // held1
        false,           // stale1
        0,               // slot
        kReady,          // fill
        0,               // fillPoint
        kUnsuitable,     // empty
        0,               // emptyPoint
    },
    // -1: the first qualifying slot, else the last door walked tells the reason.
    {
        "AnyHeldThenClosed",  // label
        true,                 // open0
        true,                 // held0
        false,                // open1
        false,                // held1
        false,                // stale1
        -1,                   // slot
        kClosed,              // fill
        0,                    // fillPoint
        kReady,               // empty
        0,                    // emptyPoint
    },
    {
        "AnyClosedThenHeld",  // label
        false,                // open0
        false,                // held0
        true,                 // open1
        true,                 // held1
        false,                // stale1
        -1,                   // slot
        kUnsuitable,          // fill
        0,                    // fillPoint
        kReady,               // empty
        1,                    // emptyPoint
    },
    {
        "AnyEmptyThenClosed",  // label
        true,                  // open0
        false,                 // held0
        false,                 // open1
        false,                 // held1
        false,                 // stale1
        -1,                    // slot
        kReady,                // fill
        0,                     // fillPoint
        kClosed,               // empty
        0,                     // emptyPoint
    },
    {
        "AnyBothEmpty",  // label
        true,            // open0
        false,           // held0
        true,            // open1
        false,           // held1
        false,           // stale1
        -1,              // slot
        kReady,          // fill
        0,               // fillPoint
        kUnsuitable,     // empty
        0,               // emptyPoint
    },
    // The last entry's door counts although its handle no longer leads to a point.
    {
        "AnyHeldThenClosedStale",  // label
        true,                      // open0
        true,                      // held0
        false,                     // open1
        false,                     // held1
        true,                      // stale1
        -1,                        // slot
        kClosed,                   // fill
        0,                         // fillPoint
        kReady,                    // empty
        0,                         // emptyPoint
    },
};

INSTANTIATE_TEST_SUITE_P(Slots, SlotCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& row) {
                             return row.param.label;
                         });

class SlotCheckEmptyTest : public ApiFixture {};

TEST_F(SlotCheckEmptyTest, EveryOperationGivesItsInvalidSlotCode) {
    CargoClass("QERN/Container", "");
    Build();
    auto api = MakeApi();
    for (int slot : {-1, 0}) {
        EXPECT_EQ(api->CheckFreeSlot(slot).outcome, kInvalid);
        EXPECT_EQ(api->CheckOccupiedSlot(slot).outcome, kInvalid);
        EXPECT_EQ(api->AddCargo(0, slot), QERN::ADD_INVALID_SLOT);
        EXPECT_EQ(api->GrappleCargo(slot), QERN::GRAPPLE_INVALID_SLOT);
        EXPECT_EQ(api->ReleaseCargo(slot), QERN::RELEASE_INVALID_SLOT);
        EXPECT_EQ(api->DeleteCargo(slot), QERN::DELETE_INVALID_SLOT);
    }
}

}  // namespace
