/*
 * Turns the runner's arguments into Options and builds the usage and help texts. Parsing first
 * looks for a help request, then walks the arguments once, storing option values as it meets them
 * and collecting the rest as positional words, which are judged after the walk. A failed parse may
 * therefore leave earlier options already stored. The texts take their limits from the shared
 * constants and their command lists from the command table and the api command, so they follow
 * changes there.
 */
#include "sim/script/CommandLine.h"

#include "sim/commands/ApiCommand.h"
#include "sim/interactive/InteractiveScreen.h"
#include "sim/script/Command.h"
#include "sim/script/Numbers.h"

namespace sim {

namespace {

bool ParseHudSize(const std::string& text, Options& options) {
    const size_t x = text.find_first_of("xX");
    // Without a separator the substr calls below would not split the text: x + 1 would wrap to 0.
    if (x == std::string::npos) {
        return false;
    }
    long width = 0;
    long height = 0;
    // Splits at the first x, so "1920x1080" gives 1920 and 1080, while "1920x1080x2" fails because
    // "1080x2" is no whole number.
    if (!ParseInteger(text.substr(0, x), width) || !ParseInteger(text.substr(x + 1), height)) {
        return false;
    }
    // Checked while still long, so the casts to int below cannot lose anything.
    if (width < 1 || height < 1 || width > kMaxHudSide || height > kMaxHudSide) {
        return false;
    }
    options.hudWidth = static_cast<int>(width);
    options.hudHeight = static_cast<int>(height);
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
    // Help is sought before anything is judged, so it wins over bad arguments and even over a
    // place where an option's value would stand.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
    }
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--root" || arg == "--hud" || arg == "--dt";
        if (takesValue) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // The next word is taken as the value whatever it looks like: "--dt -1" reaches the
            // number check and is refused there, not as an unknown option.
            const std::string& value = args[++i];
            if (arg == "--root") {
                if (value.empty()) {
                    error = "option --root needs a folder";
                    return false;
                }
                options.root = value;
            } else if (arg == "--hud") {
                if (!ParseHudSize(value, options)) {
                    error = "option --hud wants WIDTHxHEIGHT in pixels, each from 1 to " +
                            std::to_string(kMaxHudSide) + ", not \"" + value + "\"";
                    return false;
                }
            } else if (!ParsePositiveReal(value, options.dt)) {
                // QuotedReal adds the reason when the number is out of a double's range; "0" is
                // simply quoted.
                error =
                    "option --dt wants a step length in seconds above 0, not " + QuotedReal(value);
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            error = "unknown option " + arg;
            return false;
        } else {
            // A lone "-" and an empty argument also land here, and the checks after the loop
            // decide what they may mean.
            positional.push_back(arg);
        }
    }
    if (positional.empty()) {
        error = "no scenario given";
        return false;
    }
    // Counted after the walk, so options may stand before, between or after the positional words.
    if (positional.size() > 2) {
        error = "too many arguments: \"" + positional[2] + "\"";
        return false;
    }
    // Standard input can supply the script, not the scenario.
    if (positional[0] == "-" || positional[0].empty()) {
        error = "the scenario must be a name or a file";
        return false;
    }
    options.scenario = positional[0];
    options.script = positional.size() == 2 ? positional[1] : std::string();
    return true;
}

std::string UsageText(const std::string& defaultRoot) {
    return "usage: qern-sim [--root DIR] [--hud WxH] [--dt S] SCENARIO [SCRIPT|-]\n"
           "       qern-sim --help\n"
           "  DIR       the simulator tree to work in (default: " +
           defaultRoot +
           ")\n"
           "  WxH       HUD size in pixels, each side from 1 to " +
           std::to_string(kMaxHudSide) +
           " (default 1920x1080)\n"
           "  S         default step length in seconds (default 0.1)\n"
           "  SCENARIO  a scenario name below Scenarios/ (QERN/Demo), or a .scn file\n"
           "  SCRIPT    a script file of runner commands, or - for standard input; without it,\n"
           "            on a terminal of at least " +
           std::to_string(kMinColumns) + "x" + std::to_string(kMinRows) +
           ", the run is interactive\n";
}

std::string HelpText(const std::string& defaultRoot) {
    std::string text =
        UsageText(defaultRoot) + "\nScript commands, one a line (# starts a comment):\n";
    // Command usages come in table order, so a new table entry shows up here by itself.
    for (const Command* command : AllCommands()) {
        text += std::string("  ") + command->usage + "\n";
    }
    text +=
        "\nThe api command's operations, OP ARGS... (runner.md, \"The api command\", tells\n"
        "what each argument is):\n";
    for (const std::string& usage : ApiOperationUsages()) {
        text += "  " + usage + "\n";
    }
    text +=
        "\nInteractive keys: a letter is the focus vessel's key, an uppercase letter Shift with\n"
        "it, Ctrl+letter Ctrl with it, Esc then a key Alt with it; F3 passes the focus to the\n"
        "next vessel, Ctrl+F3 back to the one before; q, Esc or Ctrl+C quits. A key the focus\n"
        "vessel does not take goes to the simulator's flight keys of the numeric keypad: + - *\n"
        "main and retro engines, 0 . hover engines, / rotation or translation, the digits the\n"
        "attitude thrusters.\n"
        "\nExit status: 0 done, 1 the simulation failed, 2 bad input.\n";
    return text;
}

}  // namespace sim
