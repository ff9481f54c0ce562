// Host-internal: the lines a read handle hands out and the "name = value" items among them, as
// the item functions read them. One text may serve many handles: a class file read once for
// every vessel of its class.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/src/files/TextLines.h"

namespace host::detail {

class ReadText {
public:
    // The GIVEN lines as they are (cut as file lines are).
    explicit ReadText(TextLines given);
    explicit ReadText(const std::vector<std::string>& given);

    const TextLines& Lines() const { return lines; }

    // The value of the first line naming NAME (without regard to case) before any END_PARSE
    // line, comment and blanks removed; nothing when no line names it or its value is empty.
    // The items are found in the lines once, at the first look.
    std::optional<std::string_view> Item(std::string_view name) const;

private:
    TextLines lines;
    mutable std::optional<std::vector<std::pair<std::string, std::string>>> items;
};

// Lines cut as a file's lines are (ClipLine), shared by the handles that read them.
std::shared_ptr<const ReadText> MakeReadText(std::vector<std::string> lines);

}  // namespace host::detail
