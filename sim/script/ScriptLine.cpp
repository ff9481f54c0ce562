/*
 * Reads a script one bounded line at a time and splits a line into its command word, arguments and
 * remaining text.
 */
#include "sim/script/ScriptLine.h"

#include <sstream>

namespace sim {

namespace {

const char kBlanks[] = " \t\r\n\f\v";

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

bool ReadScriptLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    char c = 0;
    while (in.get(c)) {
        any = true;
        if (c == '\n') {
            return true;
        }
        // Tested before the push, so a line of exactly 65536 characters still passes; the
        // character after them is consumed but not stored.
        if (line.size() == kMaxScriptLineLength) {
            tooLong = true;
            return true;
        }
        line.push_back(c);
    }
    // A last line without '\n' still counts, while a script that ends right after one yields no
    // extra empty line.
    return any;
}

bool ParseScriptLine(const std::string& line, int number, ScriptLine& parsed) {
    // Without a '#', find returns npos and substr keeps the whole line.
    const std::string content = Trim(line.substr(0, line.find('#')));
    if (content.empty()) {
        return false;
    }
    parsed = ScriptLine();
    parsed.number = number;
    const size_t end = content.find_first_of(kBlanks);
    parsed.command = content.substr(0, end);
    parsed.text = end == std::string::npos ? std::string() : Trim(content.substr(end));
    std::istringstream words(parsed.text);
    std::string word;
    while (words >> word) {
        parsed.args.push_back(word);
    }
    return true;
}

}  // namespace sim
