// Unpacking a crate through its freight object: on the ground and in flight, the names of the
// spawned lamps, and the ways a further lamp can fail to come about.
#include <ostream>
#include <string>
#include <vector>

#include "tests/lamp/LampFixture.h"
#include "tests/support/TreeFiles.h"

namespace {

// Names a row of a case table in test listings.
template <typename Case>
std::string Label(const ::testing::TestParamInfo<Case>& row) {
    // Serves as googletest's name generator for any row type with a label. The labels become part
    // of the test names, so within a suite they must be unique, non-empty and made of letters,
    // digits and underscores.
    return row.param.label;
}

class LampUnpackingTest : public LampFixture {
protected:
    // Every lamp of the unpacking stands where the crate stands, unpacked and lit.
    void ExpectLitLampBeside(const char* name, OBJHANDLE crate) {
        OBJHANDLE lamp = ByName(name);
        ASSERT_NE(lamp, nullptr) << name;
        // Both are read now, after unpacking, so the lamp is compared with the crate's new pose
        // and not with the one it had when packed.
        host::VesselInfo lampInfo = Info(lamp), crateInfo = Info(crate);
        EXPECT_EQ(lampInfo.className, kLampClass);
        EXPECT_TRUE(Unpacked(lamp)) << name;
        EXPECT_EQ(host::Meshes(lamp), std::vector<std::string>{"QERN/Lamp"});
        EXPECT_TRUE(host::Lights(lamp).at(0)->IsActive()) << name;
        EXPECT_TRUE(host::Beacons(lamp).at(0)->active) << name;
        // Compared with the crate instead of with true, so the check serves on the ground and in
        // flight.
        EXPECT_EQ(lampInfo.landed, crateInfo.landed) << name;
        EXPECT_NEAR(dist(lampInfo.globalPos, crateInfo.globalPos), 0.0, 1e-6) << name;
        EXPECT_NEAR(lampInfo.heading, crateInfo.heading, 1e-9) << name;
    }

    // Names in the host's index order, which the test below expects to be the order of creation:
    // the crate, then lamps 1 to 4.
    std::vector<std::string> VesselNames() {
        std::vector<std::string> names;
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
            names.push_back(Info(oapiGetVesselByIndex(static_cast<int>(i))).name);
        }
        return names;
    }
};

TEST_F(LampUnpackingTest, LandedCrateStandsUpAsFiveLamps) {
    Open();
    // None of these is zero, so a pose that was reset or lost on the way would show.
    const double lng = 0.4, lat = -0.3, hdg = 2.0;
    OBJHANDLE crate = NewCrate("Crate", lng, lat, hdg);
    EXPECT_NEAR(Info(crate).altitude, 0.649517, 1e-6);  // its feet compressed under its weight

    EXPECT_TRUE(Freight(crate)->UnpackFreight());

    host::VesselInfo info = Info(crate);
    EXPECT_TRUE(info.landed);
    // Set at the configuration's height, not settled on its springs: three feet sharing the weight
    // at about 1000 weights per metre would give about 2.89967, well outside the tolerance.
    EXPECT_NEAR(info.altitude, 2.9, 1e-6);
    EXPECT_NEAR(info.longitude, lng, 1e-9);
    EXPECT_NEAR(info.latitude, lat, 1e-9);
    EXPECT_NEAR(info.heading, hdg, 1e-9);
    VECTOR3 up = UpInHorizon(crate);
    EXPECT_NEAR(up.y, 1.0, 1e-9) << "standing level";
    // The feet are where the ground is.
    TOUCHDOWNVTX foot;
    ASSERT_TRUE(oapiGetVesselInterface(crate)->GetTouchdownPoint(foot, 0));
    // The foot is given relative to the vessel's origin, so on a level vessel y = -2.9 at altitude
    // 2.9 puts it on the surface.
    EXPECT_NEAR(foot.pos.y, -info.altitude, 1e-6);

    EXPECT_EQ(VesselNames(),
              (std::vector<std::string>{"Crate", "CargoCustomLamp1", "CargoCustomLamp2",
                                        "CargoCustomLamp3", "CargoCustomLamp4"}));
    for (const char* name :
         {"CargoCustomLamp1", "CargoCustomLamp2", "CargoCustomLamp3", "CargoCustomLamp4"}) {
        ExpectLitLampBeside(name, crate);
        EXPECT_NEAR(Info(ByName(name)).altitude, 2.9, 1e-6);
    }
    host::Step(0.1);
    EXPECT_NEAR(Info(crate).altitude, 2.9, 1e-6) << "the lamp stays standing";
    EXPECT_TRUE(TakeLogLines("").empty());
}

TEST_F(LampUnpackingTest, LampsSpawnedBesideACrateOnAPadBookNoPad) {
    tree.Write("Config/Earth/Base/Field.cfg", tree_files::kOnePadBaseFile);
    tree.Write("Scenarios/OnPad.scn",
               "BEGIN_SHIPS\nCrate:QERN/LumenCrate\n  STATUS Landed Earth\n  BASE Field:1\n"
               "  HEADING 40\nEND\nEND_SHIPS\n");
    Open();
    ASSERT_TRUE(host::LoadScenario("OnPad"));
    OBJHANDLE crate = ByName("Crate");
    ASSERT_NE(crate, nullptr);
    const VESSELSTATUS2 onPad = StatusOf(crate);
    ASSERT_NE(onPad.base, nullptr);
    // The scenario's pad 1 is port 0 here, and the -1 below stands for no pad.
    ASSERT_EQ(onPad.port, 0);

    ASSERT_TRUE(Freight(crate)->UnpackFreight());

    for (const char* name :
         {"CargoCustomLamp1", "CargoCustomLamp2", "CargoCustomLamp3", "CargoCustomLamp4"}) {
        SCOPED_TRACE(name);
        ExpectLitLampBeside(name, crate);
        const VESSELSTATUS2 lamp = StatusOf(ByName(name));
        // The lamps stand on the crate's spot, so a landed state copied whole would carry its base
        // and port along.
        EXPECT_EQ(lamp.base, nullptr);
        EXPECT_EQ(lamp.port, -1);
    }
    const VESSELSTATUS2 after = StatusOf(crate);
    EXPECT_EQ(after.base, onPad.base) << "the crate keeps its pad";
    EXPECT_EQ(after.port, onPad.port);
}

struct NamingCase {
    const char* label;
    std::vector<const char*> existing;  // vessels already bearing lamp names
    std::vector<const char*> spawned;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// NamingCase; without it a failure would print the row's raw bytes.
void PrintTo(const NamingCase& c, std::ostream* out) {
    *out << c.label;
}

class LampNamingTest : public LampUnpackingTest,
                       public ::testing::WithParamInterface<NamingCase> {};

TEST_P(LampNamingTest, SpawnedLampsTakeTheFirstFreeNumbers) {
    const NamingCase& c = GetParam();
    tree.Write("Config/Vessels/Plain.cfg", "Size = 1\nMass = 10\n");
    Open();
    for (const char* name : c.existing) {
        ASSERT_NE(CreateLandedVessel(name, "Plain", 1.0), nullptr);
    }
    OBJHANDLE crate = NewCrate("Crate");
    ASSERT_TRUE(Freight(crate)->UnpackFreight());
    for (const char* name : c.spawned) {
        ExpectLitLampBeside(name, crate);
    }
    // For FirstTwo this is 2 + 1 + 4 = 7, so no vessel is created beyond the four named.
    EXPECT_EQ(oapiGetVesselCount(), c.existing.size() + 1 + c.spawned.size());
}

// In Gap the numbering starts at 1, steps over the taken 2 and goes on: 1, 3, 4, 5. In FirstTwo it
// begins with 3.
INSTANTIATE_TEST_SUITE_P(Worlds, LampNamingTest,
                         ::testing::Values(NamingCase{"None",
                                                      {},
                                                      {"CargoCustomLamp1", "CargoCustomLamp2",
                                                       "CargoCustomLamp3", "CargoCustomLamp4"}},
                                           NamingCase{"FirstTwo",
                                                      {"CargoCustomLamp1", "CargoCustomLamp2"},
                                                      {"CargoCustomLamp3", "CargoCustomLamp4",
                                                       "CargoCustomLamp5", "CargoCustomLamp6"}},
                                           NamingCase{"Gap",
                                                      {"CargoCustomLamp2"},
                                                      {"CargoCustomLamp1", "CargoCustomLamp3",
                                                       "CargoCustomLamp4", "CargoCustomLamp5"}}),
                         Label<NamingCase>);

TEST_F(LampUnpackingTest, CrateInFlightIsNotReseatedAndLampsTakeItsFlightState) {
    Open();
    OBJHANDLE crate = NewCrate("Crate", 0.2, 0.1, 0.5);
    // Rolled, so that levelling it would show.
    Lift(crate, 100.0, 0.4);
    // Read after the lift, with only the velocity replaced, so before.arot holds the rolled
    // attitude that crate and lamps are compared with below.
    VESSELSTATUS2 before = StatusOf(crate);
    before.rvel = _V(3.0, -1.0, 2.0);
    oapiGetVesselInterface(crate)->DefSetStateEx(&before);
    host::VesselInfo flying = Info(crate);
    ASSERT_FALSE(flying.landed);
    // A roll of 0.4 rad moves the tip of the up vector by 2 * sin(0.2) = 0.397. Without this check
    // the test could pass on a level crate.
    ASSERT_GT(dist(UpInHorizon(crate), _V(0, 1, 0)), 0.1) << "the crate is tilted";

    EXPECT_TRUE(Freight(crate)->UnpackFreight());

    host::VesselInfo after = Info(crate);
    EXPECT_FALSE(after.landed);
    EXPECT_NEAR(dist(after.globalPos, flying.globalPos), 0.0, 1e-9) << "not moved";
    EXPECT_NEAR(dist(StatusOf(crate).arot, before.arot), 0.0, 1e-9) << "not levelled";
    for (const char* name :
         {"CargoCustomLamp1", "CargoCustomLamp2", "CargoCustomLamp3", "CargoCustomLamp4"}) {
        ExpectLitLampBeside(name, crate);
        VESSELSTATUS2 lamp = StatusOf(ByName(name));
        // 0 is free flight, the value Lift sets.
        EXPECT_EQ(lamp.status, 0) << name;
        EXPECT_NEAR(dist(lamp.rvel, before.rvel), 0.0, 1e-9) << name;
        EXPECT_NEAR(dist(lamp.arot, before.arot), 0.0, 1e-9) << name;
    }
}

TEST_F(LampUnpackingTest, RefusedLampEndsUnpackingAndKeepsWhatWasMade) {
    Open();
    OBJHANDLE crate = NewCrate("Crate");
    // Refuses one name, so lamps 1 and 2 are made before the failure and lamp 4 would still be
    // possible after it.
    host::Refuse(host::Refusal::CreateVessel, "CargoCustomLamp3");

    EXPECT_FALSE(Freight(crate)->UnpackFreight());

    // False does not mean that nothing happened: the crate has already become a lamp and stays
    // one, so a caller must not take it for still packed.
    EXPECT_TRUE(Unpacked(crate));
    EXPECT_NEAR(Info(crate).altitude, 2.9, 1e-6);
    ExpectLitLampBeside("CargoCustomLamp1", crate);
    ExpectLitLampBeside("CargoCustomLamp2", crate);
    EXPECT_EQ(ByName("CargoCustomLamp3"), nullptr);
    EXPECT_EQ(ByName("CargoCustomLamp4"), nullptr) << "no lamp after the refused one";
    EXPECT_EQ(oapiGetVesselCount(), 3u);
}

// The class file changed under the running crate: what the host makes of the lamp's class is
// no lamp of this module.
struct StrangerCase {
    const char* label;
    const char* classFile;
};

void PrintTo(const StrangerCase& c, std::ostream* out) {
    *out << c.label;
}

class LampStrangerTest : public LampUnpackingTest,
                         public ::testing::WithParamInterface<StrangerCase> {};

TEST_P(LampStrangerTest, VesselThatIsNoLampCountsAsAFailedLamp) {
    // Needed by the OtherModule row, whose class file names this module; the other row does not
    // use it.
    tree.Link("Modules/Tests/ApiTestFreight.so");
    Open();
    OBJHANDLE crate = NewCrate("Crate");
    // Written after the crate exists, so the crate keeps running the lamp's module and the changed
    // class affects the vessels created from now on.
    tree.Write(kLampClassFile, GetParam().classFile);

    EXPECT_FALSE(Freight(crate)->UnpackFreight());

    EXPECT_TRUE(Unpacked(crate));
    EXPECT_NEAR(Info(crate).altitude, 2.9, 1e-6);
    // The stranger is not left standing as a "QERN" vessel that is not what its class says.
    host::EndFrame();
    // The stranger is gone once the frame has ended, hence the lookup after EndFrame.
    EXPECT_EQ(ByName("CargoCustomLamp1"), nullptr);
    // Unpacking stops at the first failure, so a second lamp is not expected either.
    EXPECT_EQ(ByName("CargoCustomLamp2"), nullptr);
    EXPECT_EQ(oapiGetVesselCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Classes, LampStrangerTest,
                         ::testing::Values(
                             // A VESSEL4 and plugin freight, but of another module.
                             StrangerCase{"OtherModule", "Module = Tests/ApiTestFreight\n"},
                             // The host hands a plain VESSEL.
                             StrangerCase{"PlainVessel", "Size = 1\nMass = 10\n"}),
                         Label<StrangerCase>);

}  // namespace
