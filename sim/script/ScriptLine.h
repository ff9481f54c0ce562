// One line of a runner script: a command word and its arguments; '#' starts a comment.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct ScriptLine {
    int number = 0;                 // line number in the script, from 1
    std::string command;            // first word
    std::vector<std::string> args;  // the following words
    std::string text;               // everything after the command word, blanks trimmed
};

// Splits a script line. False for a line without a command (blank or only a comment).
bool ParseScriptLine(const std::string& line, int number, ScriptLine& parsed);

}  // namespace sim
