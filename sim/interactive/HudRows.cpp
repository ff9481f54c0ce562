/*
 * Lays out HUD texts in two passes. LayOut groups them by y, orders each group by x, wraps what is
 * too long and returns lines from top to bottom, with blank ones for wide gaps. DrawHudRows then
 * fits those lines to the panel's height and writes them, so what to drop is decided only once the
 * full line count is known.
 */
#include "sim/interactive/HudRows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>

namespace sim {

const int kHudPixelsPerColumn = 8;

namespace {

const double kGapFactor = 1.5;  // a gap this many times the line pitch leaves a blank row
const int kWrapIndent = 2;

struct Placed {
    int column;
    std::string text;
};

// A row whose texts all wrap to nothing has no parts but is not blank, so it stays when the gaps
// are dropped.
struct Line {
    bool blank = false;
    std::vector<Placed> parts;  // at most one text on a continuation row
};

// The column of a text: from the leftmost one, moved left where it would leave the panel.
// Module coordinates may be anything an int holds, hence the wide arithmetic.
int ColumnOf(int x, int left, int length, int width) {
    // With left 20, a text at x 100 gets column 80 / 8 = 10; if it is 45 long on a width of 48, it
    // moves left to 3.
    const long long column = (static_cast<long long>(x) - left) / kHudPixelsPerColumn;
    return static_cast<int>(
        std::max(0LL, std::min(column, static_cast<long long>(width - length))));
}

std::vector<Line> LayOut(const std::vector<host::HudText>& texts, int width) {
    std::map<int, std::vector<const host::HudText*>> rows;  // by y
    int left = INT_MAX;
    for (const host::HudText& text : texts) {
        rows[text.y].push_back(&text);
        left = std::min(left, text.x);
    }
    double pitch = INFINITY;
    for (auto it = rows.begin(); it != rows.end() && std::next(it) != rows.end(); ++it) {
        // Widened to double before subtracting, so extreme y values cannot overflow an int. Rows
        // at y 10, 20, 30 and 50 give a pitch of 10; the last gap, 20, exceeds 15 and leaves a
        // blank row.
        pitch = std::min(pitch, static_cast<double>(std::next(it)->first) - it->first);
    }
    std::vector<Line> lines;
    double previousY = 0;
    for (auto& [y, row] : rows) {
        if (!lines.empty() && y - previousY > kGapFactor * pitch) {
            lines.push_back({true, {}});
        }
        previousY = y;
        std::stable_sort(
            row.begin(), row.end(),
            [](const host::HudText* a, const host::HudText* b) { return a->x < b->x; });
        Line line;
        std::vector<Line> continued;
        for (const host::HudText* text : row) {
            const std::vector<std::string> pieces = WrapText(text->text, width, kWrapIndent);
            if (pieces.empty()) {
                continue;
            }
            const int length = static_cast<int>(pieces[0].size());
            const int column = ColumnOf(text->x, left, length, width);
            line.parts.push_back({column, pieces[0]});
            for (size_t i = 1; i < pieces.size(); ++i) {
                // Held back until the whole row is placed, so that texts further right stay on the
                // row's first line.
                continued.push_back({false, {{0, pieces[i]}}});
            }
        }
        lines.push_back(line);
        lines.insert(lines.end(), continued.begin(), continued.end());
    }
    return lines;
}

}  // namespace

TextPanel DrawHudRows(const std::vector<host::HudText>& texts, int width, int height) {
    TextPanel panel(width, height);
    std::vector<Line> lines = LayOut(texts, width);
    if (static_cast<int>(lines.size()) > height) {
        lines.erase(
            std::remove_if(lines.begin(), lines.end(), [](const Line& l) { return l.blank; }),
            lines.end());
    }
    const int shown = RowsShown(lines.size(), height);
    for (int row = 0; row < shown; ++row) {
        for (const Placed& part : lines[row].parts) {
            panel.Put(part.column, row, part.text, CellStyle::Hud);
        }
    }
    // Counts laid-out lines, not texts: 30 lines with 22 shown report 8 more.
    if (shown < static_cast<int>(lines.size()) && height > 0) {
        const int missing = static_cast<int>(lines.size()) - shown;
        panel.Put(0, height - 1,
                  "(" + std::to_string(missing) + " more HUD row" + (missing == 1 ? "" : "s") +
                      ": enlarge the terminal)",
                  CellStyle::Warning);
    }
    return panel;
}

}  // namespace sim
