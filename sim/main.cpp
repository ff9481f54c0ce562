// qern-sim: runs a scenario of the headless host with a script of commands.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Session.h"

int main(int argc, char** argv) {
    sim::Options options;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!sim::ParseCommandLine(args, options, error)) {
        std::cerr << "qern-sim: " << error << '\n' << sim::UsageText();
        return sim::EXIT_BAD_INPUT;
    }
    if (options.script.empty()) {
        std::cerr << "qern-sim: no script given (the interactive mode is not available)\n"
                  << sim::UsageText();
        return sim::EXIT_BAD_INPUT;
    }
    if (options.root.empty()) {
        options.root = QERN_DEFAULT_ROOT;
    }
    std::error_code ec;
    options.startFolder = std::filesystem::current_path(ec).string();
    // The script is opened before the tree becomes the working folder, so that a relative
    // path means what it meant where the runner was started.
    if (options.script == "-") {
        return sim::RunSession(options, std::cin, "standard input", std::cout, std::cerr);
    }
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "qern-sim: cannot open the script \"" << options.script << "\"\n";
        return sim::EXIT_BAD_INPUT;
    }
    return sim::RunSession(options, script, options.script, std::cout, std::cerr);
}
