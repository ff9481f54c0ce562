// One line of a runner script: a command word and its arguments; '#' starts a comment.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace sim {

// The longest script line: far above what a script needs, so that a file without line ends
// ("/dev/zero") is refused at its first line instead of filling the memory.
constexpr size_t kMaxScriptLineLength = 65536;

struct ScriptLine {
    int number = 0;                 // line number in the script, from 1
    std::string command;            // first word
    std::vector<std::string> args;  // the following words
    std::string text;               // everything after the command word, blanks trimmed
};

// Splits a script line. False for a line without a command (blank or only a comment).
bool ParseScriptLine(const std::string& line, int number, ScriptLine& parsed);

// Reads the next line of a script into `line`, without its '\n'. False at the end of the script
// or when it cannot be read. A line longer than kMaxScriptLineLength sets `tooLong` and is read
// no further than the limit.
bool ReadScriptLine(std::istream& in, std::string& line, bool& tooLong);

}  // namespace sim
