#include "sim/script/Session.h"

#include <exception>
#include <filesystem>

#include "host/Control.h"
#include "sim/script/Command.h"
#include "sim/script/CommandOptions.h"
#include "sim/script/Printable.h"
#include "sim/script/ScriptLine.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

void PrintEvents(std::ostream& out) {
    for (const std::string& event : host::TakeEvents()) {
        out << event << '\n';
    }
}

// A scenario file given by its path is read from where the user stands, not from the tree,
// which becomes the working folder.
std::string ScenarioFromHere(const std::string& scenario) {
    std::error_code ec;
    if (NamesScenarioFile(scenario) && fs::path(scenario).is_relative() &&
        fs::is_regular_file(scenario, ec)) {
        return fs::absolute(scenario, ec).string();
    }
    return scenario;
}

// In the tree (the working folder), a relative name written with its ".scn" that is no file as
// written is the scenario of that name below Scenarios/ ("QERN/Demo.scn" is "QERN/Demo").
std::string ScenarioInTree(const std::string& scenario) {
    std::error_code ec;
    if (EndsInScenarioSuffix(scenario) && fs::path(scenario).is_relative() &&
        !fs::is_regular_file(host::ScenarioPath(scenario), ec)) {
        return scenario.substr(0, scenario.size() - (sizeof kScenarioSuffix - 1));
    }
    return scenario;
}

}  // namespace

int RunScript(const Options& options, std::istream& script, const std::string& scriptName,
              std::ostream& out, std::ostream& err) {
    CommandContext context(options, out);
    std::string text;
    int number = 0;
    int status = EXIT_OK;
    bool tooLong = false;
    while (status == EXIT_OK && ReadScriptLine(script, text, tooLong)) {
        ++number;
        if (tooLong) {
            err << "qern-sim: " << Printable(scriptName) << " line " << number << ": longer than "
                << kMaxScriptLineLength << " characters\n";
            status = EXIT_BAD_INPUT;
            break;
        }
        ScriptLine line;
        if (!ParseScriptLine(text, number, line)) {
            continue;
        }
        const std::string where =
            "qern-sim: " + Printable(scriptName) + " line " + std::to_string(number);
        try {
            const Command* command = FindCommand(line.command);
            if (command == nullptr) {
                throw CommandError("unknown command \"" + line.command + "\"");
            }
            command->run(context, line);
            host::EndFrame();
            PrintEvents(out);
        } catch (const CommandError& e) {
            err << where << ": " << Printable(e.what()) << '\n';
            status = EXIT_BAD_INPUT;
        } catch (const std::exception& e) {
            err << where << ": the simulation failed: " << Printable(e.what()) << '\n';
            status = EXIT_FAILED;
        }
        out.flush();
    }
    if (status == EXIT_OK && script.bad()) {
        err << "qern-sim: cannot read " << Printable(scriptName) << '\n';
        status = EXIT_BAD_INPUT;
    }
    context.ClearStates();
    return status;
}

int StartSimulation(const Options& options, std::ostream& err) {
    std::string scenario = ScenarioFromHere(options.scenario);
    if (!host::OpenTree(options.root)) {
        err << "qern-sim: cannot open the simulator tree \"" << Printable(options.root) << "\"\n";
        return EXIT_BAD_INPUT;
    }
    scenario = ScenarioInTree(scenario);
    std::string why;
    if (!host::LoadScenario(scenario, &why)) {
        err << "qern-sim: cannot open the scenario \"" << Printable(host::ScenarioPath(scenario))
            << "\": " << why << "\n";
        host::Reset();
        return EXIT_BAD_INPUT;
    }
    host::EndFrame();
    // Opening the tree cleared the log: what it holds now, the loading wrote. The lines stay
    // in the log for the script's `log` or the interactive mode's event list.
    const size_t warnings = host::Log().size();
    if (warnings > 0) {
        err << "qern-sim: the scenario \"" << Printable(host::ScenarioPath(scenario))
            << "\" loaded with " << warnings << (warnings == 1 ? " warning" : " warnings")
            << " in the log\n";
    }
    return EXIT_OK;
}

int RunSession(const Options& options, std::istream& script, const std::string& scriptName,
               std::ostream& out, std::ostream& err) {
    const int started = StartSimulation(options, err);
    if (started != EXIT_OK) {
        return started;
    }
    PrintEvents(out);
    const int status = RunScript(options, script, scriptName, out, err);
    host::Reset();
    return status;
}

}  // namespace sim
