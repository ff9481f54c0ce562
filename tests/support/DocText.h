// The documents as tests read them: the fenced blocks that a marker line "<!-- KIND: ARGUMENT -->"
// stands right above, and the relative links of a document that lead nowhere.
#pragma once

#include <string>
#include <vector>

// A fenced block with the marker above it.
struct MarkedBlock {
    std::string argument;            // the marker's ARGUMENT
    size_t line = 0;                 // the marker's line, from 1
    std::vector<std::string> lines;  // the block's lines between its fences
    bool complete = false;           // false when no fence follows the marker or none ends it
};

// The blocks of the document's TEXT marked "<!-- KIND: ARGUMENT -->", in document order.
std::vector<MarkedBlock> MarkedBlocks(const std::string& text, const std::string& kind);

// The fence line that opens each fenced block of the TEXT, with its line number from 1.
std::vector<std::pair<size_t, std::string>> FenceOpenings(const std::string& text);

// The relative links of the document at PATH that lead to no file, or to no heading of the same
// document, each as "LINK: why".
std::vector<std::string> BrokenLinks(const std::string& path);
