/*
 * Holds the table that ties each command's name and usage to its function, with the helpers
 * commands use to check arguments and find vessels. Lookup, listing and error messages all read
 * this one table.
 */
#include "sim/script/CommandTable.h"

namespace sim {

namespace {

const Command kCommands[] = {
    {"step", "step [N] [DT]", RunStep},
    {"key", "key [Shift+][Ctrl+][Alt+]KEY", RunKey},
    {"focus", "focus NAME", RunFocus},
    {"thrust", "thrust GROUP LEVEL", RunThrust},
    {"hud", "hud [--png FILE]", RunHud},
    {"map", "map [--slot N] [--range M] --png FILE", RunMap},
    {"vessels", "vessels", RunVessels},
    {"state", "state NAME", RunState},
    {"pos", "pos NAME X Z", RunPos},
    {"save", "save FILE", RunSave},
    {"log", "log", RunLog},
    {"echo", "echo TEXT", RunEcho},
    {"api", "api NAME OP ARGS...", RunApi},
};

}  // namespace

const Command* FindCommand(const std::string& name) {
    // The match is exact, case included. The pointers handed out stay valid because the table is
    // static.
    for (const Command& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

std::vector<const Command*> AllCommands() {
    std::vector<const Command*> all;
    for (const Command& command : kCommands) {
        all.push_back(&command);
    }
    return all;
}

std::string UsageOf(const ScriptLine& line) {
    const Command* command = FindCommand(line.command);
    // A name missing from the table stands in for its own usage.
    return std::string("usage: ") + (command ? command->usage : line.command);
}

VESSEL* VesselNamed(const std::string& name) {
    // The Orbiter call takes a non-const char pointer, so it gets a copy's buffer.
    std::string key = name;
    OBJHANDLE handle = oapiGetVesselByName(key.data());
    // The interface is asked for only with a found handle; either null ends in the same error.
    VESSEL* vessel = handle != nullptr ? oapiGetVesselInterface(handle) : nullptr;
    if (vessel == nullptr) {
        throw CommandError("no vessel \"" + name + "\"");
    }
    return vessel;
}

void RequireArgs(const ScriptLine& line, size_t least, size_t most) {
    // Both bounds are inclusive: 1 and 2 accept one or two arguments.
    if (line.args.size() < least || line.args.size() > most) {
        throw CommandError(UsageOf(line));
    }
}

}  // namespace sim
