// Words that may hold blanks: a part of a word in double quotes keeps its blanks ("ramjet fuel"),
// and "" is an empty word. There is no escape: a word cannot hold a double quote.
#pragma once

#include <string>
#include <vector>

namespace sim {

// The words of `text`; a CommandError for a quote left open.
std::vector<std::string> SplitQuotedWords(const std::string& text);

}  // namespace sim
