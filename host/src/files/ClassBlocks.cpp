/*
 * Walks the lines once with a single in-block flag and passes on what stands between the markers,
 * never the markers themselves; a block left unclosed runs to the last line.
 */
#include "host/src/files/ClassBlocks.h"

#include "host/src/files/TextFields.h"

namespace host::detail {

void ForEachBlockLine(const TextLines& lines, std::string_view begin, std::string_view end,
                      const std::function<void(std::string_view line, size_t number)>& each) {
    bool inBlock = false;
    for (size_t i = 0; i < lines.Size(); ++i) {
        std::string_view line = StripComment(lines[i]);
        if (!inBlock) {
            inBlock = EqualsNoCase(line, begin);
        } else if (EqualsNoCase(line, end)) {
            inBlock = false;
        } else if (!line.empty()) {
            each(line, i + 1);
        }
    }
}

}  // namespace host::detail
