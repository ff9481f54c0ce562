/*
 * Stores a panel as one vector of cells, row after row, and clips writes to its edges, so callers
 * may place text and other panels partly or wholly outside. RowsShown and WrapText touch no panel:
 * they work out beforehand which rows or lines a caller can put on one.
 */
#include "sim/interactive/TextPanel.h"

#include <algorithm>

namespace sim {

// The members are initialised in the order they are declared, so `cells` is sized from the already
// clamped width and height and not from the raw arguments.
TextPanel::TextPanel(int panelWidth, int panelHeight)
    : width(std::max(panelWidth, 0)),
      height(std::max(panelHeight, 0)),
      cells(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void TextPanel::Put(int x, int y, const std::string& text, CellStyle style) {
    if (y < 0 || y >= height) {
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const long column = x + static_cast<long>(i);
        if (column < 0) {
            // Skips ahead instead of stopping, so a text that starts left of the panel still shows
            // its tail: from x = -2 the third character lands in column 0.
            continue;
        }
        if (column >= width) {
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        Cell& cell = cells[static_cast<size_t>(y) * width + column];
        cell.ch = byte >= 32 && byte < 127 ? static_cast<char>(byte) : '?';
        cell.style = style;
    }
}

// Blank cells are copied as well, so the part hides whatever lay beneath it.
void TextPanel::Paste(const TextPanel& part, int x, int y) {
    for (int row = 0; row < part.Height(); ++row) {
        for (int column = 0; column < part.Width(); ++column) {
            const int tx = x + column;
            const int ty = y + row;
            if (tx >= 0 && ty >= 0 && tx < width && ty < height) {
                cells[static_cast<size_t>(ty) * width + tx] = part.At(column, row);
            }
        }
    }
}

std::string TextPanel::Row(int y) const {
    std::string row;
    for (int x = 0; x < width; ++x) {
        row += At(x, y).ch;
    }
    return row;
}

// Compares as size_t, so a large row count is not narrowed before the test. With height 3, 3 rows
// give 3, but 5 rows give 2.
int RowsShown(size_t rows, int height) {
    if (rows <= static_cast<size_t>(std::max(height, 0))) {
        return static_cast<int>(rows);
    }
    return std::max(height - 1, 0);
}

std::vector<std::string> WrapText(const std::string& text, int width, int indent) {
    std::vector<std::string> lines;
    // An indent below the width leaves later lines room for at least one character; without that
    // the loop could stop advancing.
    indent = std::clamp(indent, 0, std::max(width - 1, 0));
    size_t at = 0;
    while (at < text.size() && width > 0) {
        const size_t room = static_cast<size_t>(lines.empty() ? width : width - indent);
        if (text.size() - at <= room) {
            lines.push_back(text.substr(at));
            break;
        }
        // Break after the last blank that fits, or in the middle of a word too long for a line.
        size_t cut = text.rfind(' ', at + room);
        // The search starts one past the room, so a word that exactly fills the line is kept
        // whole. A blank at or before `at` would give an empty line, so the text is cut at the
        // full room instead. "ab cdef" at width 4 becomes "ab" and "cdef".
        cut = cut == std::string::npos || cut <= at ? at + room : cut;
        lines.push_back(text.substr(at, cut - at));
        // Drops the blanks at the break, so that no later line starts with them; if only blanks
        // are left, the text is done.
        at = text.find_first_not_of(' ', cut);
        if (at == std::string::npos) {
            break;
        }
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        lines[i] = std::string(static_cast<size_t>(indent), ' ') + lines[i];
    }
    return lines;
}

}  // namespace sim
