// The process's terminal under curses for the interactive mode: raw keys without echo, colours
// where the terminal has them, and the whole screen drawn from a text panel. The terminal is
// given back as it was when the object goes.
#pragma once

#include <memory>
#include <string>

#include "sim/interactive/TextPanel.h"

namespace sim {

class Terminal {
public:
    // Null with a message in `error` when standard input and output are not a terminal curses
    // can drive.
    static std::unique_ptr<Terminal> Open(std::string& error);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int Columns() const;
    int Rows() const;

    // The next key as a curses code (a character or a KEY_ code, KEY_RESIZE when the terminal
    // changed size), waiting at most `milliseconds`; -1 when none came.
    int ReadKey(int milliseconds);

    // Shows `panel` from the top left corner.
    void Show(const TextPanel& panel);

private:
    Terminal() = default;

    struct Screen;
    Screen* screen = nullptr;
};

}  // namespace sim
