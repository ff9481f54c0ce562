// A cargo class's items as the module reads them: every field of the record, the defaults of
// missing items, values it refuses (logged, defaulted), and size and mass whichever way round the
// simulator applies the class file's own Mass and Size.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Module.h"
#include "tests/cargo/CargoFixture.h"

namespace {

// Writes small class files, creates a vessel from them and compares what the module made of them
// with hand-worked values. WriteClass has to come before Create, because the vessel takes its
// items from that file. The tests then look from two sides: GetCargoData gives the module's own
// record, while Info gives the mass, size and altitude the host holds. CargoLog hands over the
// lines since its last call, so an empty or exact match also proves that nothing else was logged
// in between.
class CargoClassTest : public CargoFixture {};

TEST_F(CargoClassTest, EveryItemReachesTheRecordAndTheVessel) {
    WriteClass("Full",
               "Size = 0.8\nMass = 300\nCargoType = PACKABLE_UNPACKABLE\nResource = ramjet fuel\n"
               "ResourceMass = 120.5\nUnpackingType = ORBITER_VESSEL\nSpawnCount = 4\n"
               "Breathable = TRUE\nUnpackedHeight = 1.75\nSpawnModule = WeatherProbe\n"
               "UnpackingMode = MANUAL\nUnpackingDelay = 30\nUnpackedSize = 3\n"
               "UnpackedMass = 250\n");
    QERN::CargoVessel* cargo = Create("Full1", "Full");
    ASSERT_NE(cargo, nullptr);
    QERN::CargoData expected;
    expected.type = QERN::PACKABLE_UNPACKABLE;
    expected.resource = "ramjet fuel";
    expected.resourceMass = 120.5;
    expected.unpackingType = QERN::ORBITER_VESSEL;
    expected.spawnCount = 4;
    expected.breathable = true;
    expected.unpackedHeight = 1.75;
    expected.spawnModule = "WeatherProbe";
    expected.unpackingMode = QERN::MANUAL;
    expected.unpackingDelay = 30;
    ExpectData(cargo->GetCargoData(), expected);

    // Packed: the dry mass plus the resource, the packed size, standing at the packed height
    // less its feet's compression under its weight (landed without a pose).
    host::VesselInfo info = Info(cargo);
    EXPECT_DOUBLE_EQ(info.mass, 420.5);
    EXPECT_DOUBLE_EQ(info.size, 0.8);
    EXPECT_NEAR(info.altitude, 0.649018, 1e-6);
    // One parent-side point, "QERN", below the centre at that height and pointing down.
    ASSERT_EQ(cargo->AttachmentCount(true), 1u);
    ATTACHMENTHANDLE point = cargo->GetAttachmentHandle(true, 0);
    EXPECT_STREQ(cargo->GetAttachmentId(point), "QERN");
    VECTOR3 pos{}, dir{}, rot{};
    cargo->GetAttachmentParams(point, pos, dir, rot);
    EXPECT_DOUBLE_EQ(pos.y, -0.65);
    EXPECT_DOUBLE_EQ(dir.y, -1.0);
    EXPECT_TRUE(CargoLog().empty());
}

TEST_F(CargoClassTest, MissingItemsTakeTheirDefaults) {
    // The file then holds nothing but the module line that WriteClass adds.
    WriteClass("Bare", "");
    // These are the highest numbers the three enumerations take; the next test shows CargoType 4
    // being refused.
    WriteClass("Numbers", "CargoType = 3\nUnpackingType = 3\nUnpackingMode = 2\n");
    QERN::CargoVessel* bare = Create("Bare1", "Bare");
    QERN::CargoVessel* numbers = Create("Numbers1", "Numbers");
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(numbers, nullptr);

    // The record's own zero values, but the unpacked height: the packed height.
    QERN::CargoData expected;
    expected.unpackedHeight = 0.65;
    ExpectData(bare->GetCargoData(), expected);
    // The simulator's own defaults for a class without Size and Mass.
    EXPECT_DOUBLE_EQ(Info(bare).mass, 1000.0);
    EXPECT_DOUBLE_EQ(Info(bare).size, 10.0);

    // Enumerations by number.
    QERN::CargoData n = numbers->GetCargoData();
    EXPECT_EQ(n.type, QERN::UNPACKABLE_ONLY);
    EXPECT_EQ(n.unpackingType, QERN::PLUGIN_FREIGHT);
    EXPECT_EQ(n.unpackingMode, QERN::MANUAL);
    // A missing item is not an error, so it must be defaulted without a log line.
    EXPECT_TRUE(CargoLog().empty());
}

// A class is read once a session: every vessel of it still logs what the file gets wrong, and the
// next session reads the file as it stands then, also while the module stays loaded (a carrier's
// cargo API holds it).
TEST_F(CargoClassTest, EveryVesselOfAClassLogsItsRefusalsAndTheNextSessionReadsItAgain) {
    WriteClass("Twice", "Mass = -1\nCargoType = RESOURCE\n");
    const std::vector<std::string> refused = {
        "QERN Cargo: class QERN/Twice: Mass \"-1\" is negative; 1000 used"};
    ASSERT_NE(Create("Twice1", "Twice"), nullptr);
    EXPECT_EQ(CargoLog(), refused);
    QERN::CargoVessel* second = Create("Twice2", "Twice");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CargoLog(), refused);
    EXPECT_EQ(second->GetCargoData().type, QERN::RESOURCE);

    QERN::platform::ModuleHandle held = QERN::platform::LoadModule("Modules/QERN/Cargo.dll");
    ASSERT_NE(held, nullptr);
    host::Reset();
    tree.Open();
    WriteClass("Twice", "Mass = 300\nCargoType = STATIC\n");
    QERN::CargoVessel* later = Create("Twice1", "Twice");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(CargoLog().empty());
    EXPECT_EQ(later->GetCargoData().type, QERN::STATIC);
    EXPECT_DOUBLE_EQ(Info(later).mass, 300.0);
    QERN::platform::ReleaseModule(held);
}

TEST_F(CargoClassTest, ValuesItCannotTakeAreLoggedAndDefaulted) {
    using Check = std::function<void(QERN::CargoVessel*)>;
    struct Case {
        std::string items;
        std::string logged;  // the expected line after "QERN Cargo: class QERN/BadN: "
        Check check;
    };
    // The inner lambda holds t by value because it is stored in the table and runs long after this
    // call has returned.
    auto type = [](QERN::CargoType t) {
        return [t](QERN::CargoVessel* c) { EXPECT_EQ(c->GetCargoData().type, t); };
    };
    // The lower-case "resource" row shows that enumeration names are matched with their case, and
    // the rows with an unpacked item name a type that can unpack, because the default STATIC would
    // refuse.
    const std::vector<Case> cases = {
        {"CargoType = CRATE", "CargoType \"CRATE\" is not a known value; STATIC (0) used",
         type(QERN::STATIC)},
        {"CargoType = resource", "CargoType \"resource\" is not a known value; STATIC (0) used",
         type(QERN::STATIC)},
        {"CargoType = 4", "CargoType \"4\" is not a known value; STATIC (0) used",
         type(QERN::STATIC)},
        {"UnpackingType = MODULE",
         "UnpackingType \"MODULE\" is not a known value; QERN_RESOURCE (0) used",
         [](QERN::CargoVessel* c) {
             EXPECT_EQ(c->GetCargoData().unpackingType, QERN::QERN_RESOURCE);
         }},
        {"UnpackingMode = LATER", "UnpackingMode \"LATER\" is not a known value; LANDING (0) used",
         [](QERN::CargoVessel* c) { EXPECT_EQ(c->GetCargoData().unpackingMode, QERN::LANDING); }},
        {"Mass = 400\nResourceMass = -20", "ResourceMass \"-20\" is negative; 0 used",
         [](QERN::CargoVessel* c) {
             EXPECT_EQ(c->GetCargoData().resourceMass, 0.0);
             // Adding the refused -20 would give 380, so 400 shows that it counts as zero.
             EXPECT_DOUBLE_EQ(Info(c).mass, 400.0);
         }},
        {"Mass = 400\nResourceMass = lots", "ResourceMass \"lots\" is not a number; 0 used",
         [](QERN::CargoVessel* c) { EXPECT_DOUBLE_EQ(Info(c).mass, 400.0); }},
        {"Mass = -100", "Mass \"-100\" is negative; 1000 used",
         [](QERN::CargoVessel* c) { EXPECT_DOUBLE_EQ(Info(c).mass, 1000.0); }},
        {"Size = 0", "Size \"0\" is not above zero; 10 used",
         [](QERN::CargoVessel* c) { EXPECT_DOUBLE_EQ(Info(c).size, 10.0); }},
        {"CargoType = UNPACKABLE_ONLY\nSize = 2\nUnpackedSize = -1",
         "UnpackedSize \"-1\" is not above zero; 2 used",
         [](QERN::CargoVessel* c) {
             // The unpacked size is not in the record, so it shows only after unpacking. The
             // fallback is the class's own Size of 2, not the host's default of 10.
             EXPECT_TRUE(c->Unpack(0));
             EXPECT_DOUBLE_EQ(Info(c).size, 2.0);
         }},
        {"CargoType = UNPACKABLE_ONLY\nMass = 200\nUnpackedMass = heavy",
         "UnpackedMass \"heavy\" is not a number; 200 used",
         [](QERN::CargoVessel* c) {
             // As with the size, the fallback is this class's own dry mass of 200, not 1000.
             EXPECT_TRUE(c->Unpack(0));
             EXPECT_DOUBLE_EQ(Info(c).mass, 200.0);
         }},
        {"UnpackedHeight = -2", "UnpackedHeight \"-2\" is negative; 0.65 used",
         [](QERN::CargoVessel* c) { EXPECT_DOUBLE_EQ(c->GetCargoData().unpackedHeight, 0.65); }},
        {"SpawnCount = -3", "SpawnCount \"-3\" is negative; 0 used",
         [](QERN::CargoVessel* c) { EXPECT_EQ(c->GetCargoData().spawnCount, 0); }},
        {"UnpackingDelay = soon", "UnpackingDelay \"soon\" is not a whole number; 0 used",
         [](QERN::CargoVessel* c) { EXPECT_EQ(c->GetCargoData().unpackingDelay, 0); }},
        {"Breathable = yes", "Breathable \"yes\" is neither true nor false; false used",
         [](QERN::CargoVessel* c) { EXPECT_FALSE(c->GetCargoData().breathable); }},
    };
    // The index gives each row a class file and vessel of its own: row 0 uses class Bad0 and
    // vessel Bad0_1.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.items);
        std::string name = "Bad" + std::to_string(i);
        WriteClass(name, c.items + "\n");
        QERN::CargoVessel* cargo = Create(name + "_1", name);
        ASSERT_NE(cargo, nullptr);
        // Comparing the whole list demands exactly one line, and taking it leaves the log empty
        // for the next row.
        EXPECT_EQ(CargoLog(),
                  std::vector<std::string>{"QERN Cargo: class QERN/" + name + ": " + c.logged});
        // An empty std::function throws when called, so a row without a check has to be skipped.
        if (c.check) {
            c.check(cargo);
        }
    }
}

// The simulator sets the class file's Mass and Size over what the module's set-up gave; the module
// sets its own again when the vessel is complete, packed or (from a scenario) unpacked.
TEST_F(CargoClassTest, ClassFileMassAndSizeAfterSetUpDoNotStay) {
    WriteClass("Depot",
               "Size = 0.8\nMass = 300\nCargoType = PACKABLE_UNPACKABLE\nResource = fuel\n"
               "ResourceMass = 100\nUnpackedSize = 3\nUnpackedMass = 250\n");
    // Depot2 arrives already unpacked through its scenario line, with no call to Unpack.
    tree.Write("Scenarios/Unpacked.scn",
               "BEGIN_SHIPS\nDepot2:QERN/Depot\n  STATUS Landed Earth\n  POS 0 0\n  HEADING 0\n"
               "  Unpacked 1\nEND\nEND_SHIPS\n");
    ASSERT_TRUE(host::LoadScenario("Unpacked"));
    QERN::CargoVessel* unpacked = AsCargo(ByName("Depot2"));
    QERN::CargoVessel* packed = Create("Depot1", "Depot");
    ASSERT_NE(packed, nullptr);
    ASSERT_NE(unpacked, nullptr);

    struct Case {
        QERN::CargoVessel* cargo;
        double mass;
        double size;
    };
    // Both still hold the 100 of fuel: packed 300 + 100 = 400, unpacked 250 + 100 = 350.
    for (const Case& c : {Case{packed, 400.0, 0.8}, Case{unpacked, 350.0, 3.0}}) {
        SCOPED_TRACE(c.cargo->GetName());
        EXPECT_DOUBLE_EQ(Info(c.cargo).mass, c.mass);
        EXPECT_DOUBLE_EQ(Info(c.cargo).size, c.size);
        // Puts the raw class values back by hand, then repeats the completion call that must
        // replace them. For the packed cargo the size is 0.8 either way, so there the mass alone
        // tells whether the module acted; for the unpacked one both values do.
        c.cargo->SetEmptyMass(300.0);
        c.cargo->SetSize(0.8);
        c.cargo->clbkPostCreation();
        EXPECT_DOUBLE_EQ(Info(c.cargo).mass, c.mass);
        EXPECT_DOUBLE_EQ(Info(c.cargo).size, c.size);
    }
}

// Two masses near the limits of a double make an infinite one: taken as it is, and said.
TEST_F(CargoClassTest, AMassThatAddsUpToInfinityIsSaid) {
    WriteClass("Heavy", "Mass = 1e308\nResourceMass = 1e308\nCargoType = RESOURCE\n");
    host::TakeLog();
    QERN::CargoVessel* cargo = Create("Heavy1", "Heavy");
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(Info(cargo).mass, INFINITY);
    const std::vector<std::string> log = host::TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Host: SetEmptyMass of Heavy1: the mass inf is not finite; taken as it is"),
              log.end());
}

}  // namespace
