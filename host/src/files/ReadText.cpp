#include "files/ReadText.h"

#include "files/TextFields.h"

namespace host::detail {

ReadText::ReadText(std::vector<std::string> given) : lines(std::move(given)) {}

std::optional<std::string_view> ReadText::Item(std::string_view name) const {
    if (!items) {
        items.emplace();
        for (const std::string& line : lines) {
            std::string_view text = StripComment(line);
            if (EqualsNoCase(text, "END_PARSE")) {
                break;  // the items end here
            }
            size_t equals = text.find('=');
            if (equals != std::string_view::npos) {
                items->emplace_back(LowerCase(Trim(text.substr(0, equals))),
                                    Trim(text.substr(equals + 1)));
            }
        }
    }
    // Names are compared in lower case; a line holds no longer one.
    char lower[kMaxLineLength + 1];
    if (name.size() > kMaxLineLength) {
        return std::nullopt;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        lower[i] = LowerChar(name[i]);
    }
    const std::string_view wanted(lower, name.size());
    for (const auto& item : *items) {
        if (item.first == wanted) {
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
