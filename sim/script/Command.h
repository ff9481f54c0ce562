// What a runner command sees: the run's options, the output, and state kept for the run.
// A command reports bad input or a refused request by throwing CommandError; the session then
// stops the run naming the script line.
#pragma once

#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "script/CommandLine.h"
#include "script/ScriptLine.h"

namespace sim {

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// State a command keeps from one call to the next (e.g. objects made on first use). Destroyed
// at the end of the run, before the simulation ends.
class CommandState {
public:
    virtual ~CommandState() = default;
};

class CommandContext {
public:
    CommandContext(const Options& runOptions, std::ostream& output)
        : options(runOptions), out(output) {}
    ~CommandContext() { ClearStates(); }
    CommandContext(const CommandContext&) = delete;
    CommandContext& operator=(const CommandContext&) = delete;

    const Options& options;
    std::ostream& out;  // one line per printed item, ending in '\n'

    // The state of type T kept under `key`, default-constructed on first use.
    template <class T>
    T& State(const std::string& key) {
        std::unique_ptr<CommandState>& slot = states[key];
        if (!slot) {
            slot = std::make_unique<T>();
        }
        return static_cast<T&>(*slot);
    }

    // Destroys every kept state, in reverse order of the keys.
    void ClearStates() {
        while (!states.empty()) {
            states.erase(std::prev(states.end()));
        }
    }

private:
    std::map<std::string, std::unique_ptr<CommandState>> states;
};

using CommandFunction = void (*)(CommandContext& context, const ScriptLine& line);

struct Command {
    const char* name;
    const char* usage;  // shown in error messages: "step [N] [DT]"
    CommandFunction run;
};

// The commands of the runner, in the order of the usage text. Null when `name` is unknown.
const Command* FindCommand(const std::string& name);

// Every command, in the order of the usage text.
std::vector<const Command*> AllCommands();

// Throws CommandError "usage: ..." unless the line has between `least` and `most` arguments.
void RequireArgs(const ScriptLine& line, size_t least, size_t most);

// "usage: " and the usage of the line's command.
std::string UsageOf(const ScriptLine& line);

// The interface of the vessel NAME; throws CommandError "no vessel "NAME"" when there is none.
VESSEL* VesselNamed(const std::string& name);

}  // namespace sim
