// Host-internal: the blocks of a class file (BEGIN_ATTACHMENT ... END_ATTACHMENT,
// BEGIN_DOCKLIST ... END_DOCKLIST), read line by line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/src/files/TextLines.h"

namespace host::detail {

// Calls EACH with every line inside the blocks that open with the line BEGIN and close with END
// (either case), its comment after ';' stripped, blank lines passed over; NUMBER counts the
// file's lines from 1.
void ForEachBlockLine(const TextLines& lines, std::string_view begin, std::string_view end,
                      const std::function<void(std::string_view line, size_t number)>& each);

}  // namespace host::detail
