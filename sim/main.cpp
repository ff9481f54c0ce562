// qern-sim: runs a scenario of the headless host with a script of commands, or interactively
// on a terminal.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "sim/interactive/Interactive.h"
#include "sim/script/CommandLine.h"
#include "sim/script/DefaultRoot.h"
#include "sim/script/Printable.h"
#include "sim/script/Session.h"

int main(int argc, char** argv) {
    sim::Options options;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string defaultRoot = sim::DefaultRoot();
    if (!sim::ParseCommandLine(args, options, error)) {
        std::cerr << "qern-sim: " << sim::Printable(error) << '\n' << sim::UsageText(defaultRoot);
        return sim::EXIT_BAD_INPUT;
    }
    if (options.help) {
        std::cout << sim::HelpText(defaultRoot);
        return sim::EXIT_OK;
    }
    const bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    if (options.script.empty() && !onTerminal) {
        std::cerr << "qern-sim: no script given, and the interactive mode needs a terminal\n"
                  << sim::UsageText(defaultRoot);
        return sim::EXIT_BAD_INPUT;
    }
    if (options.root.empty()) {
        options.root = defaultRoot;
    }
    std::error_code ec;
    options.startFolder = std::filesystem::current_path(ec).string();
    if (options.script.empty()) {
        return sim::RunInteractive(options, std::cerr);
    }
    // The script is opened before the tree becomes the working folder, so that a relative
    // path means what it meant where the runner was started.
    if (options.script == "-") {
        return sim::RunSession(options, std::cin, "standard input", std::cout, std::cerr);
    }
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "qern-sim: cannot open the script \"" << sim::Printable(options.script)
                  << "\"\n";
        return sim::EXIT_BAD_INPUT;
    }
    return sim::RunSession(options, script, options.script, std::cout, std::cerr);
}
