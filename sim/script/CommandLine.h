// The runner's command line: qern-sim [--root DIR] [--hud WxH] [--dt S] SCENARIO [SCRIPT|-]
#pragma once

#include <string>
#include <vector>

namespace sim {

// The largest HUD side in pixels: an 8K screen, and a picture that fits in memory.
const int kMaxHudSide = 8192;

struct Options {
    std::string root;  // the simulator tree; empty: the build's tree
    int hudWidth = 1920;
    int hudHeight = 1080;
    double dt = 0.1;          // default step length, s
    std::string scenario;     // named as the simulator names it, or a path
    std::string script;       // a file, "-" for standard input, empty when not given
    std::string startFolder;  // where the runner was started; empty: relative paths stay as given
};

// Parses the arguments after the program name. False with a message in `error` on bad input.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

// The usage text, several lines ending in a newline.
std::string UsageText();

}  // namespace sim
