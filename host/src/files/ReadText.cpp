/*
 * Answers lookups of "name = value" items in a text's lines. The first Item call builds the list
 * of names and values and later calls search that list, which stays right because the lines do not
 * change after construction.
 */
#include "host/src/files/ReadText.h"

#include "host/src/files/TextFields.h"

namespace host::detail {

ReadText::ReadText(TextLines given) : lines(std::move(given)) {}

ReadText::ReadText(const std::vector<std::string>& given) : lines(given) {}

std::optional<std::string_view> ReadText::Item(std::string_view name) const {
    if (!items) {
        items.emplace();
        for (size_t i = 0; i < lines.Size(); ++i) {
            std::string_view text = StripComment(lines[i]);
            if (EqualsNoCase(text, "END_PARSE")) {
                break;  // the items end here
            }
            // Only the first '=' divides: "A = b = c" gives the name "A" and the value "b = c".
            size_t equals = text.find('=');
            if (equals != std::string_view::npos) {
                items->emplace_back(Trim(text.substr(0, equals)), Trim(text.substr(equals + 1)));
            }
        }
    }
    for (const auto& item : *items) {
        if (EqualsNoCase(item.first, name)) {
            // An empty value ends the search, even when a later line gives the same name a value.
            if (item.second.empty()) {
                return std::nullopt;
            }
            return std::string_view(item.second);
        }
    }
    return std::nullopt;
}

std::shared_ptr<const ReadText> MakeReadText(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        if (NeedsClipping(line)) {
            line = ClipLine(line);
        }
    }
    return std::make_shared<const ReadText>(std::move(lines));
}

}  // namespace host::detail
