// Whole files as text, for tests that read what a program wrote.
#pragma once

#include <string>
#include <vector>

// The file's bytes; empty when it cannot be read.
std::string ReadFileText(const std::string& path);

// The text's lines without their line ends.
std::vector<std::string> SplitLines(const std::string& text);
