// Adding cargo: a new vessel of a catalogue type in a slot, its names, the mass limits measured
// on the created vessel (and read only when a limit needs it), and what is left behind when the
// host refuses.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"

namespace {

// How often the host's oapiGetMass was called: the definition below stands in front of the
// host's for the whole test executable, counts, and hands each call on.
int massReads = 0;

}  // namespace

double oapiGetMass(OBJHANDLE hObj) {
    using GetMass = double (*)(OBJHANDLE);
    static const GetMass host = reinterpret_cast<GetMass>(dlsym(RTLD_NEXT, "_Z11oapiGetMassPv"));
    ++massReads;
    return host != nullptr ? host(hObj) : 0.0;
}

namespace {

// Gives each test an API for the carrier whose slots 0 to 2 are tied to the attachment points of
// the same number, with their doors open.
class AddCargoTest : public ApiFixture {
protected:
    // The catalogue holds "Container" (50 kg), "Light" (400 kg), "Heavy" (401 kg), a freight
    // "Crate" and a sub-folder "Textures" that names no class.
    void SetUp() override {
        CargoClass("QERN/Container", "");
        CargoClass("QERN/Light", "", 400);
        CargoClass("QERN/Heavy", "", 401);
        FreightClass("QERN/Crate", "");
        tree.Write("Config/Vessels/QERN/Textures/Inner.cfg", "");
        // Stands outside the QERN folder and is not among the catalogue entries listed above; it
        // serves as 600 kg of cargo already on board.
        CargoClass("Ballast", "", 600);
        Build();
        api = MakeApi();
        for (int slot = 0; slot < 3; ++slot) {
            // A fatal failure in SetUp keeps googletest from running the test body, so no test
            // works with a half-prepared API.
            ASSERT_TRUE(api->SetSlotAttachment(slot, Point(slot), true));
        }
    }

    // Finds an entry by name, so the tests do not depend on the order of the catalogue. A missing
    // name marks the test as failed but lets it go on with -1, which AddCargo is expected to
    // answer with ADD_INVALID_INDEX.
    int Index(const std::string& name) {
        for (int i = 0; i < api->GetAvailableCargoCount(); ++i) {
            if (name == api->GetAvailableCargoName(i)) {
                return i;
            }
        }
        ADD_FAILURE() << "no catalogue entry " << name;
        return -1;
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

// With slot 0 closed, two adds must take slots 1 and 2, and a third finds no room. That third
// answer is expected to be ADD_SLOT_OCCUPIED, although slot 0 is empty and merely closed.
TEST_F(AddCargoTest, MinusOneFillsTheLowestFreeOpenSlotWithUniqueNames) {
    api->SetSlotDoor(false, 0);
    const int container = Index("Container");
    ASSERT_EQ(api->AddCargo(container, -1), QERN::ADD_SUCCESS);
    ASSERT_EQ(api->AddCargo(container, -1), QERN::ADD_SUCCESS);

    // No frame ends between the adds and these look-ups: names, attachments and parents must hold
    // at once.
    OBJHANDLE first = ByName("Container1");
    OBJHANDLE second = ByName("Container2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(1)), first);
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(2)), second);
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(0)), nullptr) << "its door is closed";
    // The class is the entry itself; the number only goes into the name.
    EXPECT_EQ(Info(first).className, "QERN/Container");
    EXPECT_EQ(Info(second).className, "QERN/Container");
    EXPECT_EQ(Info(first).parent, "Carrier");
    EXPECT_EQ(api->AddCargo(container, -1), QERN::ADD_SLOT_OCCUPIED) << "the last door is open";
}

// An add has to attach the freight to the slot's point without the call that a grapple would make
// to the freight itself.
TEST_F(AddCargoTest, AFreightHangsByItsOwnPointAndIsNotTold) {
    ASSERT_EQ(api->AddCargo(Index("Crate"), 2), QERN::ADD_SUCCESS);
    OBJHANDLE crate = ByName("Crate1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(2)), crate);
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty()) << "no OnFreightGrappled for an add";
}

// Pairs a bad index with a good slot, a slot that does not exist and an API without slots; the
// index answer must win each time. The count is the first index past the end. Only the last call
// has a valid index, and there the missing slots show as ADD_INVALID_SLOT.
TEST_F(AddCargoTest, IndexOutsideTheCatalogueComesBeforeAnySlotTest) {
    const int count = api->GetAvailableCargoCount();
    EXPECT_EQ(api->AddCargo(count, 0), QERN::ADD_INVALID_INDEX);
    EXPECT_EQ(api->AddCargo(-1, 0), QERN::ADD_INVALID_INDEX);
    EXPECT_EQ(api->AddCargo(count, 9), QERN::ADD_INVALID_INDEX) << "a slot that does not exist";
    // SetSlotAttachment is not called on this second API, so it has no slots.
    std::unique_ptr<QERN::internal::VesselAPI> noSlots = MakeApi();
    EXPECT_EQ(noSlots->AddCargo(count, -1), QERN::ADD_INVALID_INDEX);
    EXPECT_EQ(noSlots->AddCargo(0, -1), QERN::ADD_INVALID_SLOT);
}

// One row of the limit test, with masses in kilograms. In these rows -1 lifts a limit, while -2
// does not and refuses the cargo.
struct LimitCase {
    const char* entry;
    double maxMass;
    double maxTotal;
    QERN::AddResult expected;
};

TEST_F(AddCargoTest, MassLimitsHoldAtEqualityAndRefuseOneKilogramMore) {
    // 600 kg held in slot 0, the cargo added into slot 1.
    ASSERT_NE(Hang("Ballast1", "Ballast", 0), nullptr);
    const LimitCase cases[] = {
        {"Light", 400, -1, QERN::ADD_SUCCESS},
        {"Heavy", 400, -1, QERN::ADD_MAX_MASS_EXCEEDED},
        {"Heavy", -2, -1, QERN::ADD_MAX_MASS_EXCEEDED},
        {"Light", -1, 1000, QERN::ADD_SUCCESS},
        {"Heavy", -1, 1000, QERN::ADD_MAX_TOTAL_MASS_EXCEEDED},
        {"Heavy", -1, -1, QERN::ADD_SUCCESS},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " max " + std::to_string(c.maxMass) + " total " +
                     std::to_string(c.maxTotal));
        api->SetMaxCargoMass(c.maxMass);
        api->SetMaxTotalCargoMass(c.maxTotal);
        const DWORD before = oapiGetVesselCount();
        massReads = 0;
        EXPECT_EQ(api->AddCargo(Index(c.entry), 1), c.expected);
        const bool limited = c.maxMass != -1 || c.maxTotal != -1;
        EXPECT_EQ(massReads > 0, limited) << "the mass is read only for a limit";
        host::EndFrame();
        const std::string name = std::string(c.entry) + "1";
        OBJHANDLE added = ByName(name.c_str());
        if (c.expected == QERN::ADD_SUCCESS) {
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(carrier->GetAttachmentStatus(Point(1)), added);
            oapiDeleteVessel(added);
            host::EndFrame();
        } else {
            EXPECT_EQ(added, nullptr) << "the refused vessel is gone";
            EXPECT_EQ(oapiGetVesselCount(), before);
        }
    }
}

// Fails in two ways: an entry that names no class, and a class the host is told to refuse. Under
// the limit of -2 a vessel that got as far as the mass test would give ADD_MAX_MASS_EXCEEDED, so
// ADD_FAILED shows that none did.
TEST_F(AddCargoTest, AClassTheHostCannotCreateLeavesNoVessel) {
    const DWORD before = oapiGetVesselCount();
    api->SetMaxCargoMass(-2);  // would refuse any vessel that existed
    EXPECT_EQ(api->AddCargo(Index("Textures"), 0), QERN::ADD_FAILED);
    host::Refuse(host::Refusal::CreateVessel, "QERN/Container");
    EXPECT_EQ(api->AddCargo(Index("Container"), 0), QERN::ADD_FAILED);
    host::EndFrame();
    EXPECT_EQ(oapiGetVesselCount(), before);
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(0)), nullptr);
}

// The host makes the vessel and then refuses to attach it. AddCargo reports failure but does not
// remove it: it stays as a free vessel without a parent, and the slot stays empty.
TEST_F(AddCargoTest, ARefusedAttachmentLeavesTheVesselWhereItWasMade) {
    host::Refuse(host::Refusal::AttachChild, "Container1");
    EXPECT_EQ(api->AddCargo(Index("Container"), 0), QERN::ADD_FAILED);
    host::EndFrame();
    OBJHANDLE left = ByName("Container1");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(Info(left).parent, "");
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(0)), nullptr);
    // It stands where the carrier's state put it.
    EXPECT_LT(length(InCarrierFrame(left)), 1e-6);
}

}  // namespace
