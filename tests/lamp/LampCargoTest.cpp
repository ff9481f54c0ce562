// The lamp as cargo of a carrier's vessel cargo API: added, carried, released, grappled and
// unpacked like any cargo; never packed, no resource to drain.
#include <cstring>
#include <memory>
#include <string>

#include "QernVessel.h"
#include "tests/lamp/LampFixture.h"

namespace {

// The vessels that unpacking creates besides the crate itself. They are looked up by exact name,
// so the spelling and the numbering from 1 must match what the unpacking gives them.
const char* const kLampNames[] = {"CargoCustomLamp1", "CargoCustomLamp2", "CargoCustomLamp3",
                                  "CargoCustomLamp4"};

// Each test calls OpenWithCarrier first, as the handles and the API object are null until then. It
// then acts through the API and reads the outcome from the host's own state: attachments,
// altitudes and vessels found by name.
class LampCargoTest : public LampFixture {
protected:
    // Opens the tree with the cargo module and a landed carrier with one slot (number 0) at its
    // child-side point, its door open. Its centre stands 2 m high, so a crate set down on the
    // nearest point of the release grid is within packing reach.
    void OpenWithCarrier() {
        // The module and the carrier's class file go into the tree before Open, and the class must
        // be there before a vessel of it is created.
        tree.Link("Modules/QERN/Cargo.so");
        tree.Write("Config/Vessels/Carrier.cfg",
                   "Size = 2\nMass = 1000\n"
                   "BEGIN_ATTACHMENT\n"
                   "C 0 0 0  0 1 0  0 0 1  SLOT\n"
                   "END_ATTACHMENT\n");
        Open();
        carrierHandle = CreateLandedVessel("Carrier", "Carrier");
        ASSERT_NE(carrierHandle, nullptr);
        carrier = oapiGetVesselInterface(carrierHandle);
        api.reset(QERN::Vessel::CreateInstance(carrier));
        ASSERT_NE(api->GetCargoModuleVersion(), nullptr) << "the API is bound";
        ASSERT_TRUE(api->SetSlotAttachment(0, Slot(), true));
    }

    // False asks for the child side, and index 0 is the single attachment that the class file
    // above declares there.
    ATTACHMENTHANDLE Slot() const { return carrier->GetAttachmentHandle(false, 0); }

    // Looks the entry up by name, so that no test depends on the order of the catalogue. Fatal
    // assertions need a void function, so a missing entry is recorded as a failure and -1 is
    // returned.
    int CatalogueIndex(const char* entry) {
        for (int i = 0; i < api->GetAvailableCargoCount(); ++i) {
            if (std::strcmp(api->GetAvailableCargoName(i), entry) == 0) {
                return i;
            }
        }
        ADD_FAILURE() << "no catalogue entry " << entry;
        return -1;
    }

    // A crate landed 3 m east of the carrier: within packing and grappling reach.
    OBJHANDLE NearbyCrate() { return NewCrate("Crate", 3.0 / 6371010.0); }

    // The crate's state is read after the unpacking, so the lamps are compared with where it
    // stands now, not with its packed place. Each lamp must share its position and its landed
    // state, with light and beacon on.
    void ExpectUnpackedInto(OBJHANDLE crate) {
        EXPECT_TRUE(Unpacked(crate));
        host::VesselInfo info = Info(crate);
        for (const char* name : kLampNames) {
            OBJHANDLE lamp = ByName(name);
            ASSERT_NE(lamp, nullptr) << name;
            EXPECT_TRUE(Unpacked(lamp)) << name;
            EXPECT_TRUE(host::Lights(lamp).at(0)->IsActive()) << name;
            EXPECT_TRUE(host::Beacons(lamp).at(0)->active) << name;
            host::VesselInfo lampInfo = Info(lamp);
            EXPECT_EQ(lampInfo.landed, info.landed) << name;
            EXPECT_NEAR(dist(lampInfo.globalPos, info.globalPos), 0.0, 1e-6) << name;
        }
    }

    // The vessel pointer is borrowed from the host through the handle; only the API object is
    // owned here.
    OBJHANDLE carrierHandle = nullptr;
    VESSEL* carrier = nullptr;
    std::unique_ptr<QERN::Vessel> api;
};

TEST_F(LampCargoTest, AddedCrateShowsAsCustomCargoOfFiveLamps) {
    OpenWithCarrier();
    ASSERT_EQ(api->AddCargo(CatalogueIndex("LumenCrate"), 0), QERN::ADD_SUCCESS);
    OBJHANDLE crate = ByName("LumenCrate1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(Info(crate).className, kLampClass);
    EXPECT_EQ(carrier->GetAttachmentStatus(Slot()), crate);
    // The attachment is checked from both ends: the carrier's slot holds the crate, and the
    // crate's freight point holds the carrier.
    EXPECT_EQ(
        oapiGetVesselInterface(crate)->GetAttachmentStatus(Freight(crate)->GetFreightAttachment()),
        carrierHandle)
        << "hung by its own point";

    QERN::CargoInfo info = api->GetCargoInfo(0);
    EXPECT_TRUE(info.valid);
    EXPECT_STREQ(info.name, "LumenCrate1");
    EXPECT_EQ(info.mass, 325.0);
    EXPECT_EQ(info.type, QERN::UNPACKABLE_ONLY);
    EXPECT_EQ(info.unpackingType, QERN::PLUGIN_FREIGHT);
    // Five counts the crate, which becomes a lamp itself, and the four new vessels of kLampNames.
    EXPECT_EQ(info.spawnCount, 5);
    EXPECT_FALSE(info.breathable);
    EXPECT_EQ(info.resource, nullptr);
    EXPECT_EQ(info.spawnModule, nullptr);
    // This comes after the last check that reads a text of the info.
    QERN::FreeCargoInfoTexts(info);
    EXPECT_EQ(api->GetTotalCargoMass(), 325.0);

    // Hanging in a slot, it is neither unpacked nor packed, and it holds no resource.
    EXPECT_FALSE(api->UnpackCargo());
    EXPECT_FALSE(api->PackCargo());
    EXPECT_FALSE(Unpacked(crate));
    EXPECT_EQ(api->DrainGrappledResource("fuel", 10.0, 0), 0.0);
    EXPECT_EQ(api->DrainGrappledResource("fuel", 10.0, -1), 0.0);
    EXPECT_EQ(api->DrainNearbyResource("fuel", 10.0), 0.0);
}

TEST_F(LampCargoTest, CrateIsCarriedReleasedGrappledAndUnpackedBesideTheCarrier) {
    OpenWithCarrier();
    ASSERT_EQ(api->AddCargo(CatalogueIndex("LumenCrate"), 0), QERN::ADD_SUCCESS);
    OBJHANDLE crate = ByName("LumenCrate1");
    ASSERT_NE(crate, nullptr);

    // Carried: it goes where the carrier goes.
    const VECTOR3 offset = Info(crate).globalPos - Info(carrierHandle).globalPos;
    Lift(carrierHandle, 100.0);
    EXPECT_NEAR(dist(Info(crate).globalPos - Info(carrierHandle).globalPos, offset), 0.0, 1e-6);
    EXPECT_GT(Info(crate).altitude, 90.0);
    // A whole frame must also leave the hanging crate off the ground, not just the moment after
    // the lift.
    host::Step(0.1);
    EXPECT_FALSE(Info(crate).groundContact);
    // Starting from the carrier's current state keeps its place on the body; only the fields set
    // below change.
    VESSELSTATUS2 down = StatusOf(carrierHandle);
    down.status = 1;
    down.arot.x = 10.0;  // stand level
    carrier->DefSetStateEx(&down);
    ASSERT_TRUE(Info(carrierHandle).landed);

    // Released on the ground: set down beside the carrier at its packed height, and loose.
    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    EXPECT_EQ(carrier->GetAttachmentStatus(Slot()), nullptr);
    host::VesselInfo released = Info(crate);
    EXPECT_TRUE(released.landed);
    EXPECT_NEAR(released.altitude, 0.65, 1e-6);

    // Grappled back, then let go once more.
    ASSERT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_SUCCESS);
    EXPECT_EQ(carrier->GetAttachmentStatus(Slot()), crate);
    // The crate has to be loose again before the unpacking below, since one hanging in a slot is
    // not unpacked.
    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);

    EXPECT_FALSE(api->PackCargo()) << "packing never selects the lamp";
    EXPECT_TRUE(api->UnpackCargo());
    // Unpacking seats the crate anew: its centre rises from 0.65 m packed to 2.9 m.
    EXPECT_NEAR(Info(crate).altitude, 2.9, 1e-6);
    ExpectUnpackedInto(crate);
    EXPECT_FALSE(api->UnpackCargo()) << "nothing packed is left";
    EXPECT_FALSE(api->PackCargo());
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_NOT_IN_RANGE) << "unpacked: left standing";
    EXPECT_EQ(api->DrainNearbyResource("fuel", 10.0), 0.0);
}

// A fall of 30 m takes sqrt(2 * 30 / 9.8), about 2.5 s or 25 steps. The loop stops after 40 steps,
// 4 s, which is too short for the host's rule of 5 s at rest, so a landing seen here cannot come
// from that rule.
TEST_F(LampCargoTest, CrateReleasedInFlightFallsAndIsCaughtByTheGround) {
    OpenWithCarrier();
    OBJHANDLE crate = NearbyCrate();
    ASSERT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_SUCCESS);
    Lift(carrierHandle, 30.0);
    ASSERT_FALSE(Info(crate).landed);

    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    EXPECT_EQ(carrier->GetAttachmentStatus(Slot()), nullptr);
    // About 2.5 s of fall; the host alone would land it only after 5 s at rest.
    for (int i = 0; i < 40 && !Info(crate).landed; ++i) {
        host::Step(0.1);
    }
    host::VesselInfo info = Info(crate);
    EXPECT_TRUE(info.landed);
    EXPECT_NEAR(info.altitude, 0.65, 1e-6);
    // The y part of the crate's up direction is the cosine of its tilt, so 1 means it stands
    // upright.
    EXPECT_NEAR(UpInHorizon(crate).y, 1.0, 1e-9);
}

// The label becomes the last part of the test's name, so it must be unique and hold only letters
// and digits.
struct UnpackCase {
    const char* label;
    bool inFlight;
};

// The fixture is already a test class, so only the parameter interface is added to it.
class LampUnpackCargoTest : public LampCargoTest,
                            public ::testing::WithParamInterface<UnpackCase> {};

TEST_P(LampUnpackCargoTest, CarrierUnpacksTheLooseCrateNearby) {
    OpenWithCarrier();
    OBJHANDLE crate = NearbyCrate();
    // Both are lifted by the same 500 m, which keeps the crate within reach of the carrier.
    if (GetParam().inFlight) {
        Lift(carrierHandle, 500.0);
        Lift(crate, 500.0);
    }
    // Taken after the lift, so that any difference later is due to the unpacking alone; no step
    // runs in between.
    host::VesselInfo before = Info(crate);

    EXPECT_TRUE(api->UnpackCargo());

    ExpectUnpackedInto(crate);
    host::VesselInfo after = Info(crate);
    if (GetParam().inFlight) {
        EXPECT_FALSE(after.landed);
        EXPECT_NEAR(dist(after.globalPos, before.globalPos), 0.0, 1e-9) << "not re-seated";
        for (const char* name : kLampNames) {
            // Status 0 is free flight: lamps unpacked in the air must not be created as landed.
            EXPECT_EQ(StatusOf(ByName(name)).status, 0) << name;
        }
    } else {
        EXPECT_TRUE(after.landed);
        EXPECT_NEAR(after.altitude, 2.9, 1e-6);
        EXPECT_NEAR(after.heading, before.heading, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(States, LampUnpackCargoTest,
                         ::testing::Values(UnpackCase{"Landed", false},
                                           UnpackCase{"InFlight", true}),
                         [](const ::testing::TestParamInfo<UnpackCase>& row) {
                             return std::string(row.param.label);
                         });

// The host refuses the second lamp alone. The call reports failure, yet what was done before the
// refusal stays: the crate is unpacked and the first lamp exists.
TEST_F(LampCargoTest, RefusedLampMakesTheUnpackingFail) {
    OpenWithCarrier();
    OBJHANDLE crate = NearbyCrate();
    host::Refuse(host::Refusal::CreateVessel, "CargoCustomLamp2");

    EXPECT_FALSE(api->UnpackCargo());

    EXPECT_TRUE(Unpacked(crate));
    EXPECT_TRUE(Unpacked(ByName("CargoCustomLamp1")));
    EXPECT_EQ(ByName("CargoCustomLamp2"), nullptr);
    EXPECT_FALSE(api->UnpackCargo()) << "the crate is unpacked and not tried again";
}

}  // namespace
