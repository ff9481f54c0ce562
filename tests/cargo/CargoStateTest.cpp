// Packing, unpacking and draining a cargo: its record, size, mass, attachment point and height
// above the ground, what it refuses, and its state through a saved and reloaded scenario.
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cargo/CargoFixture.h"

namespace {

// Runs real cargo vessels through the host and compares what the cargo reports with what the host
// measures. Most tests create a vessel from a small class file, call Pack, Unpack or DrainResource
// on it and read CargoData and host::VesselInfo back afterwards; the scenario tests go through the
// host's save and load instead. SetUp has to run the base class first, as that links the module
// and opens the tree in which the class files are written. Log lines are taken away when read, so
// a check of the log covers what was logged since the previous one.
class CargoStateTest : public CargoFixture {
protected:
    void SetUp() override {
        CargoFixture::SetUp();
        // Depot's packed and unpacked values differ throughout, so a switch that forgets one of
        // them shows. The resource counts in both shapes: 300 + 100 = 400 packed, 250 + 100 = 350
        // unpacked.
        WriteClass("Depot",
                   "Size = 0.8\nMass = 300\nCargoType = PACKABLE_UNPACKABLE\nResource = fuel\n"
                   "ResourceMass = 100\nUnpackedSize = 3\nUnpackedMass = 250\n"
                   "UnpackedHeight = 1.75\n");
        // Plain leaves out the Unpacked items and the resource, so it shows what the module falls
        // back to.
        WriteClass("Plain", "Size = 1\nMass = 200\nCargoType = PACKABLE_UNPACKABLE\n");
    }
};

TEST_F(CargoStateTest, PackAndUnpackSwitchShapeAndHeightInPlace) {
    struct Shape {
        double size, mass, height;
    };
    struct Case {
        const char* className;
        Shape packed, unpacked;
        double created;  // landed without a pose: the packed height less the feet's compression
    };
    // The heavier cargo sinks further into its feet on creation: 0.65 - 0.649018 = 0.000982 m for
    // Depot, 0.000655 m for Plain.
    const Case cases[] = {
        {"Depot", {0.8, 400.0, 0.65}, {3.0, 350.0, 1.75}, 0.649018},
        // Without the unpacked items the packed values stay.
        {"Plain", {1.0, 200.0, 0.65}, {1.0, 200.0, 0.65}, 0.649345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        QERN::CargoVessel* cargo =
            Create(std::string(c.className) + "1", c.className, 0.3, 0.2, 1.0);
        ASSERT_NE(cargo, nullptr);
        const host::VesselInfo before = Info(cargo);
        EXPECT_NEAR(before.altitude, c.created, 1e-6);
        // Position and heading are compared with the state at creation, so drift over both
        // switches would add up and show. The height is compared with the exact shape height: a
        // switch seats the cargo without compression, so after Pack Depot stands at 0.65 and no
        // longer at 0.649018, a difference far above the tolerance of 1e-6.
        auto expect = [&](bool unpacked, const Shape& shape) {
            EXPECT_EQ(cargo->GetCargoData().unpacked, unpacked);
            host::VesselInfo info = Info(cargo);
            EXPECT_DOUBLE_EQ(info.size, shape.size);
            EXPECT_DOUBLE_EQ(info.mass, shape.mass);
            EXPECT_NEAR(info.altitude, shape.height, 1e-6);
            EXPECT_TRUE(info.landed);
            EXPECT_NEAR(info.longitude, before.longitude, 1e-12);
            EXPECT_NEAR(info.latitude, before.latitude, 1e-12);
            EXPECT_NEAR(info.heading, before.heading, 1e-9);
            // The attachment point lies one shape height below the vessel's origin, so it has to
            // move with every switch, for Depot from -0.65 to -1.75 and back.
            EXPECT_DOUBLE_EQ(AttachmentPosition(cargo).y, -shape.height);
        };
        EXPECT_TRUE(cargo->Unpack(0));
        expect(true, c.unpacked);
        EXPECT_TRUE(cargo->Pack());
        expect(false, c.packed);
    }
    EXPECT_TRUE(CargoLog().empty());
}

// The steps of a case run on one vessel, so their order matters. Plain refuses PACK while it is
// packed, takes UNPACK, refuses a second one, then does the same the other way round. Once differs
// only in the last step: after unpacking it never packs again.
TEST_F(CargoStateTest, EachTypePacksAndUnpacksOnlyAsItMay) {
    WriteClass("Static", "CargoType = STATIC\n");
    WriteClass("Tank", "CargoType = RESOURCE\nResource = fuel\nResourceMass = 10\n");
    WriteClass("Once", "CargoType = UNPACKABLE_ONLY\nUnpackedSize = 4\n");
    enum Op { PACK, UNPACK };
    struct Step {
        Op op;
        bool done;
    };
    struct Case {
        const char* className;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Static", {{PACK, false}, {UNPACK, false}}},
        {"Tank", {{PACK, false}, {UNPACK, false}}},
        {"Plain", {{PACK, false}, {UNPACK, true}, {UNPACK, false}, {PACK, true}, {PACK, false}}},
        {"Once", {{PACK, false}, {UNPACK, true}, {UNPACK, false}, {PACK, false}}},
    };
    for (const Case& c : cases) {
        QERN::CargoVessel* cargo = Create(std::string(c.className) + "1", c.className);
        ASSERT_NE(cargo, nullptr);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(std::string(c.className) + " step " + std::to_string(i));
            const bool unpackedBefore = cargo->GetCargoData().unpacked;
            const host::VesselInfo before = Info(cargo);
            const bool done = c.steps[i].op == PACK ? cargo->Pack() : cargo->Unpack(0);
            EXPECT_EQ(done, c.steps[i].done);
            // The expected state follows from the answer the call gave: true must have flipped the
            // flag, false must have left it alone. A wrong answer is thus reported above and not a
            // second time here, unless the state disagrees with it too.
            EXPECT_EQ(cargo->GetCargoData().unpacked, done ? !unpackedBefore : unpackedBefore);
            // A refusal may not re-seat the cargo either, so size and altitude are compared
            // without a tolerance.
            if (!done) {
                EXPECT_EQ(Info(cargo).size, before.size);
                EXPECT_EQ(Info(cargo).altitude, before.altitude);
            }
        }
    }
}

// Only a cargo resting on the ground by itself is re-seated; one hanging from a carrier or in
// flight stays where it is.
TEST_F(CargoStateTest, UnpackingMovesNoCargoThatIsNotLandedByItself) {
    // The carrier has one attachment point for a child, BAY, one metre above its origin. The cargo
    // hangs there by its own point 0, the one that moves when it unpacks.
    tree.Write("Config/Vessels/Carrier.cfg",
               "Size = 3\nMass = 5000\nBEGIN_ATTACHMENT\nC 0 1 0  0 1 0  0 0 1  BAY\n"
               "END_ATTACHMENT\n");
    OBJHANDLE carrierHandle = CreateLandedVessel("Carrier1", "Carrier");
    ASSERT_NE(carrierHandle, nullptr);
    VESSEL* carrier = oapiGetVesselInterface(carrierHandle);
    QERN::CargoVessel* hanging = Create("Hanging", "Depot");
    ASSERT_NE(hanging, nullptr);
    ASSERT_TRUE(carrier->AttachChild(hanging->GetHandle(), carrier->GetAttachmentHandle(false, 0),
                                     hanging->GetAttachmentHandle(true, 0)));

    // Zeroing the record makes its status free flight and leaves its flags clear, so no optional
    // lists are read. The version has to be set before the record is handed over, as it tells the
    // host the layout. The position is 7000 km from Earth's centre, well above the ground.
    VESSELSTATUS2 flight;
    std::memset(&flight, 0, sizeof flight);
    flight.version = 2;
    flight.rbody = oapiGetGbodyByName(const_cast<char*>("Earth"));
    flight.rpos = _V(0.0, 0.0, 7.0e6);
    flight.rvel = _V(7500.0, 0.0, 0.0);
    OBJHANDLE flyingHandle = oapiCreateVesselEx("Flying", "QERN/Depot", &flight);
    ASSERT_NE(flyingHandle, nullptr);
    QERN::CargoVessel* flying = AsCargo(flyingHandle);

    for (QERN::CargoVessel* cargo : {hanging, flying}) {
        SCOPED_TRACE(cargo->GetName());
        const host::VesselInfo before = Info(cargo);
        // Discards the lines from creating and attaching the vessels, so that the loop below sees
        // only what Unpack caused.
        host::TakeLog();
        EXPECT_TRUE(cargo->Unpack(0));
        // No state is set on it (the host would log ignoring it for the hanging one).
        for (const std::string& line : host::TakeLog()) {
            EXPECT_EQ(line.find("DefSetStateEx"), std::string::npos) << line;
        }
        const host::VesselInfo after = Info(cargo);
        EXPECT_DOUBLE_EQ(after.size, 3.0);
        EXPECT_EQ(after.landed, before.landed);
        EXPECT_EQ(after.parent, before.parent);
        // No step runs between the two readings, so the flying cargo's position must be equal to
        // the last bit. The hanging one is not compared, as its attachment point shifts with its
        // height.
        if (cargo == flying) {
            EXPECT_EQ(after.globalPos.x, before.globalPos.x);
            EXPECT_EQ(after.globalPos.y, before.globalPos.y);
            EXPECT_EQ(after.globalPos.z, before.globalPos.z);
        }
    }
    // The comparison in the loop would also hold for two empty parents; this makes sure that the
    // cargo really hung from the carrier.
    EXPECT_EQ(Info(hanging).parent, "Carrier1");
}

TEST_F(CargoStateTest, DrainGivesUpToWhatItHoldsAndLowersItsMass) {
    QERN::CargoVessel* cargo = Create("Depot1", "Depot");
    ASSERT_NE(cargo, nullptr);
    struct Step {
        double asked, given, held;
    };
    // NaN fails every comparison, so a check for "zero or less" alone would let it through and
    // spoil the held mass.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The steps share one cargo and each starts from what the last one left: 100 - 30 = 70, three
    // requests that give nothing, then 100 asked of the remaining 70 yields 70, and the empty
    // cargo gives 0.
    const Step steps[] = {
        {30.0, 30.0, 70.0}, {0.0, 0.0, 70.0},   {-5.0, 0.0, 70.0},
        {nan, 0.0, 70.0},   {100.0, 70.0, 0.0}, {10.0, 0.0, 0.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.asked);
        EXPECT_DOUBLE_EQ(cargo->DrainResource(s.asked), s.given);
        EXPECT_DOUBLE_EQ(cargo->GetCargoData().resourceMass, s.held);
        EXPECT_DOUBLE_EQ(Info(cargo).mass, 300.0 + s.held);
    }
    // Unpacked, the mass is the unpacked dry mass plus what is left.
    WriteClass("Full",
               "Mass = 300\nCargoType = PACKABLE_UNPACKABLE\nResourceMass = 40\n"
               "UnpackedMass = 250\n");
    QERN::CargoVessel* full = Create("Full1", "Full");
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(full->Unpack(0));
    EXPECT_DOUBLE_EQ(full->DrainResource(15.0), 15.0);
    // 250 unpacked dry mass + 40 - 15 = 275; counting from the packed mass would give 325.
    EXPECT_DOUBLE_EQ(Info(full).mass, 275.0);
}

// New touchdown points free a landed vessel, as in the simulator, yet cargo stands where it was
// put: set down at 0.65 m in a pose of its own it stays there, landed, while it drains (its
// points unchanged) and the steps run; one whose class's TouchdownPoints item stood it on other
// points at first stands on its own feet at 0.65 m once created.
TEST_F(CargoStateTest, CargoStandsWhereItWasPutWhateverItsPoints) {
    // These points lie 1 m below the origin, so a cargo left standing on them would be at about 1
    // m instead of 0.65 m.
    WriteClass("Tank",
               "Mass = 200\nCargoType = RESOURCE\nResource = fuel\nResourceMass = 10\n"
               "TouchdownPoints = 0 -1 1  -1 -1 -1  1 -1 -1\n");
    QERN::CargoVessel* tank = Create("Tank1", "Tank", 0.3, 0.2, 1.0);
    ASSERT_NE(tank, nullptr);
    auto expectStanding = [&](const char* when) {
        const host::VesselInfo info = Info(tank);
        EXPECT_TRUE(info.landed) << when;
        EXPECT_NEAR(info.altitude, 0.65, 1e-6) << when;
    };
    expectStanding("created");
    // GetStatusEx fills in the present place and heading, so that only the height changes. For a
    // landed vessel vrot.x holds that height above the ground.
    VESSELSTATUS2 status{};
    status.version = 2;
    tank->GetStatusEx(&status);
    status.vrot.x = 0.65;
    tank->DefSetStateEx(&status);
    expectStanding("set down");
    EXPECT_DOUBLE_EQ(tank->DrainResource(4.0), 4.0);
    expectStanding("drained");
    // 50 steps of 0.02 s make one second, time enough for a vessel freed by mistake to move or
    // lose its landed state.
    for (int i = 0; i < 50; ++i) {
        host::Step(0.02);
    }
    expectStanding("a second later");
    EXPECT_TRUE(CargoLog().empty());
}

// A file that can't be opened gives an empty string, which the caller then notices as a missing
// vessel block.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(CargoStateTest, StateSurvivesASavedAndReloadedScenario) {
    // The two cargoes end in opposite states: Depot1 unpacked with 100 - 12.25 = 87.75 left,
    // Depot2 packed and empty. 87.75 is exact in binary, so the saved text can be compared
    // literally.
    QERN::CargoVessel* unpacked = Create("Depot1", "Depot", 0.3, 0.2, 1.0);
    QERN::CargoVessel* packed = Create("Depot2", "Depot", 0.3, 0.2001, 2.0);
    ASSERT_NE(unpacked, nullptr);
    ASSERT_NE(packed, nullptr);
    ASSERT_TRUE(unpacked->Unpack(0));
    ASSERT_DOUBLE_EQ(unpacked->DrainResource(12.25), 12.25);
    ASSERT_DOUBLE_EQ(packed->DrainResource(100.0), 100.0);
    // Taken before the reset; afterwards the cargoes are looked up by name and the old pointers
    // are not used again.
    const host::VesselInfo before[] = {Info(unpacked), Info(packed)};
    ASSERT_TRUE(host::SaveScenario("Saved"));

    // The host's lines come first, the cargo's own after them.
    std::string text = ReadFile(tree.Path() + "/" + host::ScenarioPath("Saved"));
    size_t block = text.find("Depot1:QERN/Depot");
    ASSERT_NE(block, std::string::npos) << text;
    // A line that is not found gives npos, the largest size_t, so a missing STATUS, Unpacked or
    // ResourceMass line breaks one of the comparisons. The one with END keeps the lines inside
    // Depot1's block, since a match in Depot2's would lie beyond it.
    size_t status = text.find("STATUS", block);
    size_t unpackedLine = text.find("Unpacked 1", block);
    size_t massLine = text.find("ResourceMass 87.75", block);
    EXPECT_LT(status, unpackedLine) << text;
    EXPECT_LT(unpackedLine, massLine) << text;
    EXPECT_LT(massLine, text.find("END", block)) << text;

    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Saved"));
    const char* names[] = {"Depot1", "Depot2"};
    const bool unpackedState[] = {true, false};
    const double held[] = {87.75, 0.0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        OBJHANDLE handle = ByName(names[i]);
        ASSERT_NE(handle, nullptr);
        QERN::CargoVessel* cargo = AsCargo(handle);
        EXPECT_EQ(cargo->GetCargoData().unpacked, unpackedState[i]);
        EXPECT_DOUBLE_EQ(cargo->GetCargoData().resourceMass, held[i]);
        host::VesselInfo after = Info(cargo);
        // The mass comes out right only if both saved values are applied together: 250 + 87.75 =
        // 337.75 for Depot1, 300 + 0 for Depot2.
        EXPECT_DOUBLE_EQ(after.mass, before[i].mass);
        EXPECT_DOUBLE_EQ(after.size, before[i].size);
        EXPECT_TRUE(after.landed);
        EXPECT_NEAR(after.altitude, before[i].altitude, 1e-6);
        EXPECT_NEAR(after.longitude, before[i].longitude, 1e-9);
        EXPECT_NEAR(after.latitude, before[i].latitude, 1e-9);
        EXPECT_NEAR(after.heading, before[i].heading, 1e-6);
        EXPECT_DOUBLE_EQ(AttachmentPosition(cargo).y, unpackedState[i] ? -1.75 : -0.65);
    }
    EXPECT_TRUE(CargoLog().empty());
}

TEST_F(CargoStateTest, BadScenarioLinesAreLoggedAndChangeNothing) {
    WriteClass("Static", "Mass = 100\nResourceMass = 5\n");
    // Box1's "Unpacked 1" is well formed but refused for the cargo's type, Depot1's "UNPACKED 2"
    // for its value. The odd spellings show that the keywords are recognised in any case, while
    // the log quotes the line as it was written.
    tree.Write("Scenarios/Bad.scn",
               "BEGIN_SHIPS\n"
               "Box1:QERN/Static\n  STATUS Landed Earth\n  POS 0 0\n  HEADING 0\n"
               "  Unpacked 1\n  ResourceMass -3\nEND\n"
               "Depot1:QERN/Depot\n  STATUS Landed Earth\n  POS 0 0.001\n  HEADING 0\n"
               "  UNPACKED 2\n  resourcemass plenty\nEND\n"
               "END_SHIPS\n");
    // Bad lines don't stop the load; both vessels must exist afterwards.
    ASSERT_TRUE(host::LoadScenario("Bad"));
    EXPECT_EQ(CargoLog(),
              (std::vector<std::string>{
                  "QERN Cargo: vessel Box1: scenario line \"Unpacked 1\" is for a cargo that does "
                  "not unpack; ignored",
                  "QERN Cargo: vessel Box1: scenario line \"ResourceMass -3\" is not a mass of "
                  "zero or more; ignored",
                  "QERN Cargo: vessel Depot1: scenario line \"UNPACKED 2\" is not 0 or 1; ignored",
                  "QERN Cargo: vessel Depot1: scenario line \"resourcemass plenty\" is not a mass "
                  "of zero or more; ignored"}));
    QERN::CargoVessel* box = AsCargo(ByName("Box1"));
    QERN::CargoVessel* depot = AsCargo(ByName("Depot1"));
    EXPECT_FALSE(box->GetCargoData().unpacked);
    // The masses are those of the class files, 5 and 100, so a refused line neither clears nor
    // replaces the value already there.
    EXPECT_DOUBLE_EQ(box->GetCargoData().resourceMass, 5.0);
    EXPECT_FALSE(depot->GetCargoData().unpacked);
    EXPECT_DOUBLE_EQ(depot->GetCargoData().resourceMass, 100.0);
    EXPECT_DOUBLE_EQ(Info(depot).mass, 400.0);
}

}  // namespace
