// The runner's api command: every operation by name with its arguments and printed result, one
// API per vessel kept for the run, and the errors that stop a script.
#include <sstream>
#include <string>
#include <vector>

#include "ApiCommand.h"
#include "ApiFixture.h"
#include "Session.h"

namespace {

// What one script left behind: its exit status, its output cut into lines and its messages as one
// text. The status starts at -1, which is none of the exit statuses, so a value that was not set
// cannot pass for a result.
struct ScriptRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

class ApiCommandTest : public ApiFixture {
protected:
    // Calls RunScript and not RunSession, so the commands work on the scene the test has built: no
    // scenario is loaded first and the simulation is not reset afterwards. A test can therefore
    // call Run several times on one scene, each time with a new command context.
    ScriptRun Run(const std::string& script) {
        sim::Options options;
        options.root = tree.Path();
        std::istringstream in(script);
        std::ostringstream out, err;
        ScriptRun run;
        run.status = sim::RunScript(options, in, "script", out, err);
        std::istringstream printed(out.str());
        for (std::string line; std::getline(printed, line);) {
            run.lines.push_back(line);
        }
        run.err = err.str();
        return run;
    }
};

// Runs all operations in one script, where each prints one line, so output line i belongs to call
// i. The names used are compared with ApiOperationNames at the end: an operation added there
// without a row here, or a row out of order, fails the test.
TEST_F(ApiCommandTest, EveryOperationIsReachableByItsName) {
    tree.Write("Config/Vessels/QERN/Crate.cfg", "Size = 1\n");
    Build();
    // The second call ties point 1 to slot 0. That is why slot 0 reports Box1 with a mass of 100,
    // and why the next unique name for Box is Box2.
    Hang("Box1", "Box", 1);
    // Each pair is a call and the result it must print; an empty result leaves the text open. The
    // rows share one API, so an earlier one can affect a later one: the slot has to be attached
    // before its cargo is read.
    const std::vector<std::pair<std::string, std::string>> calls = {
        {"GetCargoModuleVersion", "2.0.3"},
        {"SetSlotAttachment 0 1 true", "true"},
        {"SetSlotDoor false -1", "done"},
        {"SetMaxCargoMass 500", "done"},
        {"SetMaxTotalCargoMass -1", "done"},
        {"SetInPlaceMode true", "done"},
        {"SetGrappleRange 20.5", "done"},
        {"SetReleaseVelocity 0.1", "done"},
        {"SetReleaseAreaLength 6", "done"},
        {"SetPackingRange 3", "done"},
        {"SetResourceRange 50", "done"},
        {"SetBreathableRange 200", "done"},
        {"GetAvailableCargoCount", "1"},
        {"GetAvailableCargoName 0", "Crate"},
        {"GetCargoInfo 0",
         "valid=true name=Box1 mass=100 type=STATIC resource=- resourceMass=0 "
         "unpackingType=QERN_RESOURCE spawnCount=0 breathable=false spawnModule=- "
         "unpackingMode=LANDING unpackingDelay=0"},
        {"GetCargoMass 0", "100"},
        {"GetTotalCargoMass", "100"},
        {"AddCargo 0 -1", ""},
        {"GrappleCargo -1", ""},
        {"ReleaseCargo 2", ""},
        {"PackCargo", ""},
        {"UnpackCargo", ""},
        {"DeleteCargo 5", ""},
        {"DrainGrappledResource Fuel 10 -1", ""},
        {"DrainNearbyResource - 10", ""},
        {"InBreathableArea", ""},
        {"GetNearestBreathable", ""},
        {"GetUniqueVesselName Box", "Box2"},
        {"SetGroundRotation 1 0.5 2 0.81", "arot=-0.50593,0.717298,0.680531 vrot.x=0.81"},
    };
    std::string script;
    for (const auto& call : calls) {
        script += "api Carrier " + call.first + "\n";
    }
    ScriptRun run = Run(script);
    EXPECT_EQ(run.status, sim::EXIT_OK) << run.err;
    // Must be fatal, since the loop below indexes the output by the number of calls.
    ASSERT_EQ(run.lines.size(), calls.size()) << run.err;
    std::vector<std::string> dispatched;
    for (size_t i = 0; i < calls.size(); ++i) {
        // For a call without arguments the search gives npos, and substr then takes the whole
        // text.
        const std::string op = calls[i].first.substr(0, calls[i].first.find(' '));
        dispatched.push_back(op);
        // Operations still to be built are only held to answering under their own name.
        const std::string expected = "api " + op + " " + calls[i].second;
        // The first check is a starts-with test. The expected text ends in a blank here, so the
        // second check asks for at least one character after it.
        if (calls[i].second.empty()) {
            EXPECT_EQ(run.lines[i].compare(0, expected.size(), expected), 0) << run.lines[i];
            EXPECT_GT(run.lines[i].size(), expected.size()) << run.lines[i];
        } else {
            EXPECT_EQ(run.lines[i], expected);
        }
    }
    EXPECT_EQ(dispatched, sim::ApiOperationNames()) << "every operation, in declaration order";
}

// A "-" stands for "none" both as an argument and in the output. Tying slot 0 to no point with
// true as the last argument is refused, while the same with false succeeds, even for slot 2, which
// had just been given a point. An index of -1 yields an empty result, not an error that would stop
// the script.
TEST_F(ApiCommandTest, NullFormsAndPointsOfTheCarrier) {
    Build();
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

// Counts the APIs by a side effect: making one in this scene logs a warning. Three calls on two
// vessels must leave two warnings; three would mean a new API for each call, and one would mean
// that the vessels share it.
TEST_F(ApiCommandTest, EachVesselKeepsOneApiForTheRun) {
    Build(false, true);
    ASSERT_NE(CreateLandedVessel("Second", "Carrier", 0.01), nullptr);
    // All lines belong to one script, because the command context is made and cleared within a
    // single Run.
    ScriptRun run =
        Run("api Carrier GetCargoModuleVersion\n"
            "api Carrier GetCargoModuleVersion\n"
            "api Second GetCargoModuleVersion\n"
            "log\n");
    EXPECT_EQ(run.status, sim::EXIT_OK) << run.err;
    int warnings = 0;
    for (const std::string& line : run.lines) {
        warnings += line == "log QERN API Warning: Couldn't load the cargo API" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 2) << "one API per vessel, made once";
}

// A line that must stop the script, with a fragment of its message, so that the wording around the
// fragment may change.
struct BadLine {
    const char* line;
    const char* message;  // part of the error
};

TEST_F(ApiCommandTest, BadInputStopsTheScriptWithItsLineNumber) {
    Build();
    // 99999999999 does not fit in 32 bits. Where long has 64 bits it parses as a number, so the
    // command itself has to refuse it and not cut it down to some other index. Points 3 and -2 lie
    // on either side of the accepted range.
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
    };
    // The scene is built once and shared, but each case gets its own Run, so the error in one does
    // not end the next.
    for (const BadLine& c : cases) {
        ScriptRun run = Run("echo before\n" + std::string(c.line) + "\necho after\n");
        EXPECT_EQ(run.status, sim::EXIT_BAD_INPUT) << c.line;
        EXPECT_NE(run.err.find("line 2"), std::string::npos) << c.line << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.line << ": " << run.err;
        EXPECT_EQ(run.lines, std::vector<std::string>{"echo before"}) << c.line;
    }
}

}  // namespace
