// A rectangle of terminal cells, each a character with a style: what the interactive screen is
// composed of before the terminal shows it.
#pragma once

#include <string>
#include <vector>

namespace sim {

enum class CellStyle : unsigned char {
    Plain,
    Dim,     // frames, titles, help
    Hud,     // the HUD page's texts
    Focus,   // the focus vessel on the map
    Landed,  // other vessels on the map, by state
    Flying,
    Attached,
    Grid,     // the release grid and its slot
    Point,    // child-side points
    Warning,  // what the user must act on
};

struct Cell {
    char ch = ' ';
    CellStyle style = CellStyle::Plain;
};

class TextPanel {
public:
    // A panel of width x height blank cells (negative sizes count as 0).
    TextPanel(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // Writes `text` on row y from column x, cut at the panel's edges. Characters a terminal
    // cannot show as they are (control characters, bytes above 126) are shown as '?'.
    void Put(int x, int y, const std::string& text, CellStyle style = CellStyle::Plain);

    // Copies `part` in with its top left cell at (x, y), cut at the panel's edges.
    void Paste(const TextPanel& part, int x, int y);

    // The cell at (x, y), which must lie inside the panel.
    const Cell& At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }

    // The characters of row y.
    std::string Row(int y) const;

private:
    int width;
    int height;
    std::vector<Cell> cells;
};

// How many of `rows` rows a panel of `height` rows shows when its last row must be kept to say
// what is left out: all of them when they fit, else height - 1 (never below 0).
int RowsShown(size_t rows, int height);

// `text` split into lines of at most `width` characters, at blanks where there are any; later
// lines are indented by `indent` blanks. No line for an empty text.
std::vector<std::string> WrapText(const std::string& text, int width, int indent = 0);

}  // namespace sim
