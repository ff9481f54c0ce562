// The runner's api command: every operation by name with its arguments and printed result, one
// API per vessel kept for the run, and the errors that stop a script.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sim/commands/ApiCommand.h"
#include "sim/script/Session.h"
#include "tests/api/fixture/ApiFixture.h"

namespace {

// What one script run leaves behind: its exit status, its standard output cut into lines and its
// error text. The lines hold no newline, so tests compare them whole.
struct ScriptRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

// Runs scripts inside the test's own process, on the world the fixture has built. A script can
// therefore name the vessels a test made before it, and the test can look at those vessels
// afterwards.
class ApiCommandTest : public ApiFixture {
protected:
    // Feeds the text to the runner through string streams, with the fixture's tree as the root.
    // Each call is a run of its own, but the vessels outlast it, so a later call meets what an
    // earlier one left.
    ScriptRun Run(const std::string& script) {
        sim::Options options;
        options.root = tree.Path();
        std::istringstream in(script);
        std::ostringstream out, err;
        ScriptRun run;
        run.status = sim::RunScript(options, in, "script", out, err);
        std::istringstream printed(out.str());
        // An output of nothing gives no lines, and a last line without a newline would still
        // count.
        for (std::string line; std::getline(printed, line);) {
            run.lines.push_back(line);
        }
        run.err = err.str();
        return run;
    }
};

using Calls = std::vector<std::pair<std::string, std::string>>;

// Only the first half of each pair goes into the script: {"GetCargoMass 0", "350"} becomes the
// line "api Carrier GetCargoMass 0".
std::string Script(const Calls& calls) {
    std::string script;
    for (const auto& call : calls) {
        script += "api Carrier " + call.first + "\n";
    }
    return script;
}

std::vector<std::string> Expected(const Calls& calls) {
    std::vector<std::string> lines;
    for (const auto& call : calls) {
        // The runner prints the operation without its arguments, so {"GetCargoMass 0", "350"} is
        // expected as "api GetCargoMass 350". For a call without arguments find gives npos, and
        // substr then takes the whole text.
        lines.push_back("api " + call.first.substr(0, call.first.find(' ')) + " " + call.second);
    }
    return lines;
}

// The calls tell one continuous story: each answer rests on what the calls before it did, so a
// call moved or changed can alter the answers after it.
TEST_F(ApiCommandTest, EveryOperationAnswersForReal) {
    // The catalogue's one entry, a fuel tank; a habitat that unpacks, with air and oxygen, too
    // heavy to grapple and outside the catalogue's folder.
    CargoClass("QERN/Tank", "CargoType = RESOURCE\nResource = Fuel\nResourceMass = 300\n");
    // The habitat's 2000 stands against the 500 that SetMaxCargoMass sets below, while a full tank
    // weighs 350. That leaves Loose1 as the cargo GrappleCargo can take.
    CargoClass("QERNHab",
               "CargoType = PACKABLE_UNPACKABLE\nBreathable = true\nResource = Oxygen\n"
               "ResourceMass = 40\n",
               2000, 20);
    Build();
    // Held1 hangs from point 1, which the second of the calls gives to slot 0. Slot and point
    // numbers differ on purpose here: slot 0 has point 1, slot 1 has point 0 and slot 2 has point
    // 2.
    Hang("Held1", "QERN/Tank", 1);
    PlaceBeside("Loose1", "QERN/Tank", 10, 0);  // 6 m right of point 2
    PlaceBeside("Hab1", "QERNHab", 0, 8);       // the carrier stands inside it

    // These two stand apart because SetSlotAttachment may appear just once in the list below,
    // which is compared with the list of operation names.
    const Calls setup = {
        {"SetSlotAttachment 1 0 true", "true"},
        {"SetSlotAttachment 2 2 true", "true"},
    };
    // The order serves twice: it is the declaration order checked below, and it makes the state
    // each call needs. AddCargo creates Tank1 in slot 1, so once DeleteCargo has removed Held1
    // there is still a tank to drain, and the next free name for a Tank is Tank2.
    const Calls calls = {
        {"GetCargoModuleVersion", "2.0.3"},
        {"SetSlotAttachment 0 1 true", "true"},
        {"SetSlotDoor true -1", "done"},
        {"SetMaxCargoMass 500", "done"},
        {"SetMaxTotalCargoMass -1", "done"},
        {"SetInPlaceMode false", "done"},
        {"SetGrappleRange 20.5", "done"},
        {"SetReleaseVelocity 0.1", "done"},
        {"SetReleaseAreaLength 6", "done"},
        {"SetPackingRange 3", "done"},
        {"SetResourceRange 50", "done"},
        {"SetBreathableRange 200", "done"},
        {"GetAvailableCargoCount", "1"},
        {"GetAvailableCargoName 0", "Tank"},
        {"GetCargoInfo 0",
         "valid=true name=Held1 mass=350 type=RESOURCE resource=Fuel resourceMass=300 "
         "unpackingType=QERN_RESOURCE spawnCount=0 breathable=false spawnModule=- "
         "unpackingMode=LANDING unpackingDelay=0"},
        {"GetCargoMass 0", "350"},  // 50 kg dry and 300 kg of fuel
        {"GetTotalCargoMass", "350"},
        {"AddCargo 0 -1", "ADD_SUCCESS"},        // Tank1 into slot 1
        {"GrappleCargo -1", "GRAPPLE_SUCCESS"},  // Loose1 into slot 2
        {"ReleaseCargo 2", "RELEASE_SUCCESS"},   // and down on the ground again
        {"PackCargo", "false"},
        {"UnpackCargo", "true"},                     // the habitat
        {"DeleteCargo -1", "DELETE_SUCCESS"},        // Held1
        {"DrainGrappledResource Fuel 10 -1", "10"},  // from Tank1
        {"DrainNearbyResource Oxygen 10", "10"},     // from the unpacked habitat
        {"InBreathableArea", "true"},
        {"GetNearestBreathable", "Hab1"},
        {"GetUniqueVesselName Tank", "Tank2"},
        {"SetGroundRotation 1 0.5 2 0.81", "arot=-0.50593,0.717298,0.680531 vrot.x=0.81"},
    };
    ScriptRun run = Run(Script(setup) + Script(calls));
    EXPECT_EQ(run.status, sim::EXIT_OK) << run.err;
    // The script runs the setup first, so its lines come first here too.
    std::vector<std::string> expected = Expected(setup);
    for (const std::string& line : Expected(calls)) {
        expected.push_back(line);
    }
    EXPECT_EQ(run.lines, expected);

    std::vector<std::string> dispatched;
    for (const auto& call : calls) {
        dispatched.push_back(call.first.substr(0, call.first.find(' ')));
    }
    // An operation that is missing, repeated or out of order fails this, so a new operation needs
    // a call in the list above, at its place.
    EXPECT_EQ(dispatched, sim::ApiOperationNames()) << "every operation, in declaration order";
    // What the answers claim is what the host holds.
    EXPECT_EQ(ByName("Held1"), nullptr);
    // Tank1 came from AddCargo and was never released, so it still hangs on the carrier.
    EXPECT_EQ(Info(ByName("Tank1")).parent, "Carrier");
    EXPECT_TRUE(Info(ByName("Loose1")).landed);
    // Loose1 began at x = 10, which is 6 m right of point 2, so that point is at x = 4. The
    // release puts it in the nearest column of the release grid, 5 m right of the slot: 4 + 5 = 9.
    // An x of 10 would mean that it had never moved.
    EXPECT_NEAR(InCarrierFrame(ByName("Loose1")).x, 9.0, 1e-4);
    EXPECT_TRUE(DataOf(ByName("Hab1")).unpacked);
}

// Every result is printed under the name the API gives it; a closed door on AddCargo, which no
// other test meets, among them.
TEST(ApiResultNames, EachResultIsPrintedUnderItsOwnName) {
    // The first of each pair is what the function returns, the second what it must be. A result
    // added to the API is not covered until it gets a row here.
    const std::pair<const char*, const char*> names[] = {
        {sim::AddResultName(QERN::ADD_SUCCESS), "ADD_SUCCESS"},
        {sim::AddResultName(QERN::ADD_INVALID_INDEX), "ADD_INVALID_INDEX"},
        {sim::AddResultName(QERN::ADD_MAX_MASS_EXCEEDED), "ADD_MAX_MASS_EXCEEDED"},
        {sim::AddResultName(QERN::ADD_MAX_TOTAL_MASS_EXCEEDED), "ADD_MAX_TOTAL_MASS_EXCEEDED"},
        {sim::AddResultName(QERN::ADD_SLOT_OCCUPIED), "ADD_SLOT_OCCUPIED"},
        {sim::AddResultName(QERN::ADD_DOORS_CLOSED), "ADD_DOORS_CLOSED"},
        {sim::AddResultName(QERN::ADD_INVALID_SLOT), "ADD_INVALID_SLOT"},
        {sim::AddResultName(QERN::ADD_FAILED), "ADD_FAILED"},
        {sim::GrappleResultName(QERN::GRAPPLE_SUCCESS), "GRAPPLE_SUCCESS"},
        {sim::GrappleResultName(QERN::GRAPPLE_NOT_IN_RANGE), "GRAPPLE_NOT_IN_RANGE"},
        {sim::GrappleResultName(QERN::GRAPPLE_MAX_MASS_EXCEEDED), "GRAPPLE_MAX_MASS_EXCEEDED"},
        {sim::GrappleResultName(QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED),
         "GRAPPLE_MAX_TOTAL_MASS_EXCEEDED"},
        {sim::GrappleResultName(QERN::GRAPPLE_SLOT_OCCUPIED), "GRAPPLE_SLOT_OCCUPIED"},
        {sim::GrappleResultName(QERN::GRAPPLE_DOORS_CLOSED), "GRAPPLE_DOORS_CLOSED"},
        {sim::GrappleResultName(QERN::GRAPPLE_INVALID_SLOT), "GRAPPLE_INVALID_SLOT"},
        {sim::GrappleResultName(QERN::GRAPPLE_FAILED), "GRAPPLE_FAILED"},
        {sim::ReleaseResultName(QERN::RELEASE_SUCCESS), "RELEASE_SUCCESS"},
        {sim::ReleaseResultName(QERN::RELEASE_NO_EMPTY_POSITION), "RELEASE_NO_EMPTY_POSITION"},
        {sim::ReleaseResultName(QERN::RELEASE_SLOT_EMPTY), "RELEASE_SLOT_EMPTY"},
        {sim::ReleaseResultName(QERN::RELEASE_DOORS_CLOSED), "RELEASE_DOORS_CLOSED"},
        {sim::ReleaseResultName(QERN::RELEASE_INVALID_SLOT), "RELEASE_INVALID_SLOT"},
        {sim::ReleaseResultName(QERN::RELEASE_FAILED), "RELEASE_FAILED"},
        {sim::DeleteResultName(QERN::DELETE_SUCCESS), "DELETE_SUCCESS"},
        {sim::DeleteResultName(QERN::DELETE_SLOT_EMPTY), "DELETE_SLOT_EMPTY"},
        {sim::DeleteResultName(QERN::DELETE_DOORS_CLOSED), "DELETE_DOORS_CLOSED"},
        {sim::DeleteResultName(QERN::DELETE_INVALID_SLOT), "DELETE_INVALID_SLOT"},
        {sim::DeleteResultName(QERN::DELETE_FAILED), "DELETE_FAILED"},
    };
    for (const auto& name : names) {
        // The characters are compared; EXPECT_EQ on two char pointers would compare their
        // addresses.
        EXPECT_STREQ(name.first, name.second);
    }
}

// Through the runner: AddCargo into a slot whose door is closed.
TEST_F(ApiCommandTest, AddingBehindAClosedDoorIsNamedSo) {
    CargoClass("QERN/Tank", "CargoType = RESOURCE\nResource = Fuel\nResourceMass = 300\n");
    Build();
    // The last argument of SetSlotAttachment is the door's state, here closed. The refused cargo
    // is a result like others, so the run still ends with EXIT_OK.
    ScriptRun run = Run("api Carrier SetSlotAttachment 0 0 false\napi Carrier AddCargo 0 0\n");
    EXPECT_EQ(run.status, sim::EXIT_OK) << run.err;
    EXPECT_EQ(run.lines, (std::vector<std::string>{"api SetSlotAttachment true",
                                                   "api AddCargo ADD_DOORS_CLOSED"}));
}

// An API kept for a deleted vessel must not answer for a new one, even when the new one has both
// the name and the address of the old. The slot number 7 is the mark: only the first Reused1 is
// given it.
TEST_F(ApiCommandTest, ANewVesselAtAFreedAddressGetsAnApiOfItsOwn) {
    tree.Link("Modules/Tests/ApiSameAddress.so");
    tree.Write("Config/Vessels/QERN/Reused.cfg",
               "Module = Tests/ApiSameAddress\nSize = 1\nMass = 10\nBEGIN_ATTACHMENT\n"
               "P 0 0 0  0 -1 0  0 0 1  QERN\nC 0 1 0  0 1 0  0 0 1  TOP\nEND_ATTACHMENT\n");
    Build();
    // The module really puts the next vessel where the last one was.
    OBJHANDLE first = CreateLandedVessel("Probe", "QERN/Reused");
    ASSERT_NE(first, nullptr);
    // Kept only as an address to compare with; the object is gone by the time it is used.
    VESSEL* firstObject = oapiGetVesselInterface(first);
    oapiDeleteVessel(first);
    // The deletion has to be completed by the end of the frame before the next Probe can take the
    // address.
    host::EndFrame();
    OBJHANDLE second = CreateLandedVessel("Probe", "QERN/Reused");
    ASSERT_NE(second, nullptr);
    // An assertion that ends the test: if the address were not used again, the script below would
    // pass without proving anything.
    ASSERT_EQ(oapiGetVesselInterface(second), firstObject);
    // Frees the address once more, for the vessels the script makes.
    oapiDeleteVessel(second);
    host::EndFrame();

    // AddCargo makes Reused1, which gets a slot 7; DeleteCargo removes it, and the next AddCargo
    // makes another Reused1. Taking the attachment from slot 7 answers true where the slot exists,
    // so an API left over from the first would print true in the last line.
    ScriptRun run =
        Run("api Carrier SetSlotAttachment 0 0 true\n"
            "api Carrier AddCargo 0 0\n"
            "api Reused1 SetSlotAttachment 7 0 true\n"
            "api Carrier DeleteCargo 0\n"
            "api Carrier AddCargo 0 0\n"
            "api Reused1 SetSlotAttachment 7 - true\n");
    EXPECT_EQ(run.status, sim::EXIT_OK) << run.err;
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "api SetSlotAttachment true", "api AddCargo ADD_SUCCESS",
                             "api SetSlotAttachment true", "api DeleteCargo DELETE_SUCCESS",
                             "api AddCargo ADD_SUCCESS", "api SetSlotAttachment false"}))
        << "the new Reused1 has no slot 7";
}

// A "-" stands for null both ways, as an argument and in the printed result.
TEST_F(ApiCommandTest, NullFormsAndPointsOfTheCarrier) {
    Build();
    // Slot 0 was never set, so clearing it answers false; slot 2 is set first, so clearing it
    // answers true. An index of -1 yields no name, and an info whose other fields are still
    // printed, with the values they have when valid is false.
    ScriptRun run =
        Run("api Carrier SetSlotAttachment 0 - true\n"
            "api Carrier SetSlotAttachment 2 2 false\n"
            "api Carrier SetSlotAttachment 2 - false\n"
            "api Carrier GetUniqueVesselName -\n"
            "api Carrier GetAvailableCargoName -1\n"
            "api Carrier GetCargoInfo -1\n");
    EXPECT_EQ(run.status, sim::EXIT_OK) << run.err;
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{
                  "api SetSlotAttachment false", "api SetSlotAttachment true",
                  "api SetSlotAttachment true", "api GetUniqueVesselName -",
                  "api GetAvailableCargoName -",
                  "api GetCargoInfo valid=false name=- mass=0 type=STATIC resource=- "
                  "resourceMass=0 unpackingType=QERN_RESOURCE spawnCount=0 breathable=false "
                  "spawnModule=- unpackingMode=LANDING unpackingDelay=0"}));
}

TEST_F(ApiCommandTest, EachVesselKeepsOneApiForTheRun) {
    Build(false, true);
    ASSERT_NE(CreateLandedVessel("Second", "Carrier", 0.01), nullptr);
    // Each API made here logs one warning that the cargo API could not be loaded, so counting
    // warnings counts APIs. Three commands on two vessels must give 2: an API per command would
    // give 3, and one shared by both vessels 1.
    ScriptRun run =
        Run("api Carrier GetCargoModuleVersion\n"
            "api Carrier GetCargoModuleVersion\n"
            "api Second GetCargoModuleVersion\n"
            "log\n");
    EXPECT_EQ(run.status, sim::EXIT_OK) << run.err;
    int warnings = 0;
    for (const std::string& line : run.lines) {
        // The whole line has to match, with the "log " that the log command prints in front.
        warnings += line == "log QERN API Warning: Couldn't load the cargo API" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 2) << "one API per vessel, made once";
}

// A resource whose name holds a blank is given in quotes; the other words may be quoted too.
TEST_F(ApiCommandTest, QuotedArgumentsHoldBlanks) {
    CargoClass("QERN/Ramjet", "CargoType = RESOURCE\nResource = ramjet fuel\nResourceMass = 300\n");
    Build();
    Hang("Ramjet1", "QERN/Ramjet", 0);
    // The -1 and the 0 both reach Ramjet1, the one cargo held. The last line asks for "ramjet" and
    // drains 0, since a resource matches by its whole name and not by its first word.
    ScriptRun run =
        Run("api Carrier SetSlotAttachment 0 0 true\n"
            "api Carrier DrainGrappledResource \"ramjet fuel\" 10 -1\n"
            "api \"Carrier\" DrainGrappledResource \"ramjet fuel\" \"15\" 0\n"
            "api Carrier DrainGrappledResource ramjet 10 -1\n");
    EXPECT_EQ(run.status, sim::EXIT_OK) << run.err;
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "api SetSlotAttachment true", "api DrainGrappledResource 10",
                             "api DrainGrappledResource 15", "api DrainGrappledResource 0"}));
}

struct BadLine {
    const char* line;
    const char* message;  // part of the error
};

TEST_F(ApiCommandTest, BadInputStopsTheScriptWithItsLineNumber) {
    Build();
    // The usage errors cover both too few and too many arguments: without quotes, ramjet fuel
    // counts as two words. 99999999999 is made of digits but does not fit a 32-bit int, so it is
    // refused like a word.
    const BadLine cases[] = {
        {"api Carrier Fly", "unknown api operation"},
        {"api Carrier", "usage"},
        {"api Nobody GetTotalCargoMass", "no vessel \"Nobody\""},
        {"api Carrier GetCargoMass", "usage"},
        {"api Carrier GetCargoMass 1 2", "usage"},
        {"api Carrier GetCargoMass one", "whole number"},
        {"api Carrier GetCargoMass 99999999999", "whole number"},
        {"api Carrier SetSlotDoor open 0", "true or false"},
        {"api Carrier SetMaxCargoMass heavy", "number"},
        {"api Carrier SetSlotAttachment 0 3 true", "point index"},
        {"api Carrier SetSlotAttachment 0 -2 true", "point index"},
        {"api Carrier DrainNearbyResource \"ramjet fuel 10", "double quote is left open"},
        {"api Carrier DrainNearbyResource ramjet fuel 10", "usage"},
    };
    for (const BadLine& c : cases) {
        ScriptRun run = Run("echo before\n" + std::string(c.line) + "\necho after\n");
        EXPECT_EQ(run.status, sim::EXIT_BAD_INPUT) << c.line;
        EXPECT_NE(run.err.find("line 2"), std::string::npos) << c.line << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.line << ": " << run.err;
        // Output from before the error is kept, and nothing after it is run.
        EXPECT_EQ(run.lines, std::vector<std::string>{"echo before"}) << c.line;
    }
}

}  // namespace
