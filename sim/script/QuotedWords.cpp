/*
 * Splits text in one pass from left to right, where quoted and bare pieces that touch join into
 * one word.
 */
#include "sim/script/QuotedWords.h"

#include <cstring>

#include "sim/script/Command.h"

namespace sim {

namespace {

const char kBlanks[] = " \t\r\n\f\v";

bool IsBlank(char c) {
    // strchr also finds the terminating null, so without the first test a null byte would count as
    // a blank.
    return c != '\0' && std::strchr(kBlanks, c) != nullptr;
}

}  // namespace

std::vector<std::string> SplitQuotedWords(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        if (IsBlank(text[at])) {
            ++at;
            continue;
        }
        std::string word;
        // The pieces of a"b c"d are a, b c and d, which give the single word ab cd.
        while (at < text.size() && !IsBlank(text[at])) {
            if (text[at] != '"') {
                word += text[at++];
                continue;
            }
            const size_t close = text.find('"', at + 1);
            if (close == std::string::npos) {
                throw CommandError("a double quote is left open: " + text.substr(at));
            }
            word += text.substr(at + 1, close - at - 1);
            at = close + 1;
        }
        words.push_back(word);
    }
    return words;
}

}  // namespace sim
