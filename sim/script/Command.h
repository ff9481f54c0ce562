// What a runner command sees: the run's options, the output, and state kept for the run.
// A command reports bad input or a refused request by throwing CommandError; the session then
// stops the run naming the script line.
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Orbitersdk.h"
#include "sim/script/CommandLine.h"
#include "sim/script/ScriptLine.h"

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

    // The one state of type T, default-constructed on first use.
    template <class T>
    T& State() {
        static_assert(std::is_base_of<CommandState, T>::value,
                      "a command's state is a CommandState");
        const std::type_index type(typeid(T));
        for (auto& kept : states) {
            if (kept.first == type) {
                return static_cast<T&>(*kept.second);  // kept under T's own type
            }
        }
        states.emplace_back(type, std::make_unique<T>());
        return static_cast<T&>(*states.back().second);
    }

    // Destroys every kept state, the last made first.
    void ClearStates() {
        while (!states.empty()) {
            states.pop_back();
        }
    }

private:
    // A run keeps a state or two: a list is all the lookup needs.
    std::vector<std::pair<std::type_index, std::unique_ptr<CommandState>>> states;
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
