// A text as one word of a POSIX shell command line, for tests that run programs.
#pragma once

#include <string>

// `text` in single quotes, each quote inside written as '\''.
std::string ShellQuote(const std::string& text);
