/*
 * Puts the terminal under curses, reads keys from it and copies text panels to it. Open checks the
 * terminal before starting curses, then sets the input modes and colours; the destructor undoes
 * this. The size, the key input and the drawing all go through curses' global state, so the other
 * methods are valid only while an opened Terminal lives.
 */
#include "sim/interactive/Terminal.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "sim/interactive/TerminalKeys.h"

namespace sim {

namespace {

// Esc must be told from the start of an Alt or arrow sequence quickly, or it feels slow.
const int kEscapeDelayMs = 25;

struct StyleLook {
    CellStyle style;
    short foreground;
    attr_t attributes;
};

// Show indexes this table by the style's number, so the rows must keep the order of the enum.
const StyleLook kLooks[] = {
    {CellStyle::Plain, COLOR_WHITE, A_NORMAL},    {CellStyle::Dim, COLOR_CYAN, A_NORMAL},
    {CellStyle::Hud, COLOR_GREEN, A_BOLD},        {CellStyle::Focus, COLOR_YELLOW, A_BOLD},
    {CellStyle::Landed, COLOR_CYAN, A_BOLD},      {CellStyle::Flying, COLOR_RED, A_BOLD},
    {CellStyle::Attached, COLOR_MAGENTA, A_BOLD}, {CellStyle::Grid, COLOR_GREEN, A_NORMAL},
    {CellStyle::Point, COLOR_WHITE, A_BOLD},      {CellStyle::Warning, COLOR_YELLOW, A_REVERSE},
};
// Compares only the count, taking Warning as the last style; a row in the wrong place still
// compiles.
static_assert(sizeof kLooks / sizeof kLooks[0] == static_cast<size_t>(CellStyle::Warning) + 1,
              "a look for every cell style, in the order of the styles");

}  // namespace

struct Terminal::Screen {
    SCREEN* curses = nullptr;
    bool colours = false;
};

std::unique_ptr<Terminal> Terminal::Open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output are not a terminal";
        return nullptr;
    }
    // Asked first with an answer wanted, curses reports an unknown terminal instead of
    // leaving the process.
    int known = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &known) != OK) {
        const char* name = std::getenv("TERM");
        error = std::string("curses knows no terminal \"") + (name != nullptr ? name : "") +
                "\" (TERM)";
        return nullptr;
    }
    // Frees the description loaded for the check; newterm loads its own.
    del_curterm(cur_term);
    SCREEN* curses = newterm(nullptr, stdout, stdin);
    if (curses == nullptr) {
        error = "curses cannot drive this terminal";
        return nullptr;
    }
    std::unique_ptr<Terminal> terminal(new Terminal());
    terminal->screen = new Screen{curses, false};
    set_escdelay(kEscapeDelayMs);
    // Raw mode delivers Ctrl+C as character 3 instead of a signal, which IsQuitKey relies on.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Terminals of the screen family send Ctrl+F3 as xterm does but do not describe it.
    const char kCtrlF3Sequence[] = "\033[1;5R";
    // Zero means the sequence has no binding and clashes with no longer one, so a binding from the
    // terminal's description is kept.
    if (key_defined(kCtrlF3Sequence) == 0) {
        define_key(kCtrlF3Sequence, kCtrlF3Code);
    }
    curs_set(0);
    if (has_colors() && start_color() == OK) {
        // Needed before init_pair accepts -1, the terminal's own background. Pairs are numbered
        // from style + 1 because pair 0 is reserved.
        use_default_colors();
        terminal->screen->colours = true;
        for (const StyleLook& look : kLooks) {
            init_pair(static_cast<short>(static_cast<int>(look.style) + 1), look.foreground, -1);
        }
    }
    return terminal;
}

Terminal::~Terminal() {
    if (screen != nullptr) {
        // endwin restores the terminal and must come before delscreen frees the screen it works
        // on.
        endwin();
        delscreen(screen->curses);
        delete screen;
    }
}

int Terminal::Columns() const {
    return COLS;
}

int Terminal::Rows() const {
    return LINES;
}

int Terminal::ReadKey(int milliseconds) {
    // Zero returns at once, which lets the caller drain the keys already waiting.
    timeout(milliseconds);
    const int key = getch();
    return key == ERR ? -1 : key;
}

void Terminal::Show(const TextPanel& panel) {
    // erase only blanks curses' buffer, so refresh sends just the cells that changed; clear would
    // repaint everything each frame.
    erase();
    for (int y = 0; y < panel.Height() && y < LINES; ++y) {
        for (int x = 0; x < panel.Width() && x < COLS; ++x) {
            const Cell& cell = panel.At(x, y);
            const StyleLook& look = kLooks[static_cast<int>(cell.style)];
            attr_t attributes = look.attributes;
            if (screen->colours) {
                attributes |= COLOR_PAIR(static_cast<int>(cell.style) + 1);
            }
            // The bottom right cell of a terminal cannot be written without scrolling.
            if (y == LINES - 1 && x == COLS - 1) {
                continue;
            }
            // Without the unsigned step, a negative char would sign-extend into the attribute
            // bits.
            mvaddch(y, x, static_cast<chtype>(static_cast<unsigned char>(cell.ch)) | attributes);
        }
    }
    refresh();
}

}  // namespace sim
