// The runner's command line: qern-sim [--root DIR] [--hud WxH] [--dt S] SCENARIO [SCRIPT|-],
// or qern-sim --help
#pragma once

#include <string>
#include <vector>

namespace sim {

// The largest HUD side in pixels: an 8K screen, and a picture that fits in memory.
const int kMaxHudSide = 8192;

struct Options {
    bool help = false;  // --help: the help text is wanted, nothing else is run
    std::string root;   // the simulator tree; empty: the default tree (DefaultRoot)
    int hudWidth = 1920;
    int hudHeight = 1080;
    double dt = 0.1;          // default step length, s
    std::string scenario;     // named as the simulator names it, or a path
    std::string script;       // a file, "-" for standard input, empty when not given
    std::string startFolder;  // where the runner was started; empty: relative paths stay as given
};

// Parses the arguments after the program name. False with a message in `error` on bad input.
// With --help (or -h) anywhere only `help` is set.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

// The usage text, several lines ending in a newline; `defaultRoot` is the tree used without
// --root.
std::string UsageText(const std::string& defaultRoot);

// The usage text followed by the script commands and the keys of the interactive mode: what
// --help prints.
std::string HelpText(const std::string& defaultRoot);

}  // namespace sim
