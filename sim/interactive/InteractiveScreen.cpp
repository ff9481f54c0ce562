/*
 * Composes the screen from panels drawn separately and pasted at computed offsets. DrawScreen
 * first shares out the columns and rows, then has each part drawn at exactly the size it was
 * given. The HUD page takes the left side; the right side stacks the map title, map, legend,
 * events heading and events, and the last row holds the help line and the time. A terminal below
 * the minimum size gets only the notice.
 */
#include "sim/interactive/InteractiveScreen.h"

#include <algorithm>
#include <cstdio>

#include "sim/interactive/HudRows.h"
#include "sim/interactive/TerminalMap.h"

namespace sim {

const int kMinColumns = 80;
const int kMinRows = 24;

namespace {

const int kMinHudColumns = 48;   // the longest key help line of a HUD page, and some
const int kMaxHudColumns = 100;  // beyond this the map gains more than the page
const int kMinEventRows = 4;
// Also the floor of the legend's upper limit in DrawScreen, because std::clamp needs an upper
// bound no lower than its lower one.
const int kMinLegendRows = 3;
const int kEventIndent = 2;

std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", value);
    return text;
}

// %g drops trailing zeros, so 50.0 reads "50 m".
std::string MapTitle(double halfSpan) {
    char text[64];
    std::snprintf(text, sizeof text, "map: %g m around, forward up", halfSpan);
    return text;
}

TextPanel DrawEvents(const std::vector<std::string>& events, int width, int height) {
    // The newest events at the bottom, each on as many rows as it needs.
    std::vector<std::string> rows;
    // Goes from the newest event back and stops once the height is filled; putting each event's
    // lines in front keeps the rows in time order.
    for (auto it = events.rbegin(); it != events.rend() && static_cast<int>(rows.size()) < height;
         ++it) {
        const std::vector<std::string> lines = WrapText(*it, width, kEventIndent);
        rows.insert(rows.begin(), lines.begin(), lines.end());
    }
    TextPanel panel(width, height);
    // The oldest event taken may bring more rows than fit, and its first ones are skipped: 4 rows
    // plus an event of 3 at height 5 gives a skip of 2.
    const int skip = std::max(static_cast<int>(rows.size()) - height, 0);
    for (int row = 0; row + skip < static_cast<int>(rows.size()); ++row) {
        panel.Put(0, row, rows[row + skip]);
    }
    return panel;
}

std::string HelpLine(const ScreenState& state) {
    const std::string target = state.focusName.empty() ? "no focus vessel" : state.focusName;
    return " q/Esc: quit  keys go to " + target + "  F3/^F3: next/back  A-Z: Shift+key  ^X: Ctrl+X";
}

TextPanel DrawTooSmall(int columns, int rows) {
    TextPanel panel(columns, rows);
    const std::string notice = "This terminal is " + std::to_string(columns) + "x" +
                               std::to_string(rows) + "; qern-sim needs at least " +
                               std::to_string(kMinColumns) + "x" + std::to_string(kMinRows) +
                               ". Enlarge it, or press q to quit.";
    const std::vector<std::string> lines = WrapText(notice, columns);
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        panel.Put(0, row, lines[row], CellStyle::Warning);
    }
    return panel;
}

}  // namespace

TextPanel DrawScreen(const ScreenState& state, int columns, int rows) {
    // One short dimension is enough: 120x20 gets the notice. The row shares below rely on the
    // minimum to leave the map some rows.
    if (columns < kMinColumns || rows < kMinRows) {
        return DrawTooSmall(columns, rows);
    }
    TextPanel screen(columns, rows);
    const int body = rows - 1;
    // 80 columns give 48 to the page, one to the separator and 31 to the map; 200 would give 120,
    // cut to 100.
    const int hudColumns = std::clamp(columns * 3 / 5, kMinHudColumns, kMaxHudColumns);
    const int right = hudColumns + 1;
    const int rightColumns = columns - right;
    const int eventRows = std::max(kMinEventRows, (body - 2) / 4);
    // The legend takes the rows it needs, up to a third of what the events leave.
    const int legendRows = std::clamp(MapLegendRows(state.scene), kMinLegendRows,
                                      std::max(kMinLegendRows, (body - 2 - eventRows) / 3));
    // The 2 stands for the map title and the events heading. At 24 rows the body is 23, the events
    // take 5 and the legend 3 to 5, which leaves the map 13 to 11.
    const int mapRows = body - 2 - eventRows - legendRows;

    screen.Paste(DrawHudRows(state.hud, hudColumns, body), 0, 0);
    for (int row = 0; row < body; ++row) {
        screen.Put(hudColumns, row, "|", CellStyle::Dim);
    }
    screen.Put(right, 0, MapTitle(state.halfSpan), CellStyle::Dim);
    screen.Paste(DrawTerminalMap(state.scene, state.halfSpan, rightColumns, mapRows), right, 1);
    screen.Paste(DrawMapLegend(state.scene, rightColumns, legendRows), right, 1 + mapRows);
    const int eventsTop = 1 + mapRows + legendRows;
    screen.Put(right, eventsTop, "sounds and events", CellStyle::Dim);
    screen.Paste(DrawEvents(state.events, rightColumns, eventRows), right, eventsTop + 1);

    const std::string time = "t " + Seconds(state.simTime) + " ";
    screen.Put(0, rows - 1, HelpLine(state), CellStyle::Dim);
    screen.Put(columns - static_cast<int>(time.size()), rows - 1, time, CellStyle::Dim);
    return screen;
}

}  // namespace sim
