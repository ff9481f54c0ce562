// A program run in a terminal of its own for the interactive tests: a private tmux server with
// one window of a given size, keys typed into it and its screen read back.
#pragma once

#include <string>

class Tmux {
public:
    // Starts `command` (a shell command line) in a columns x rows window. The server's socket
    // lives in `folder`.
    Tmux(const std::string& folder, int columns, int rows, const std::string& command);
    ~Tmux();
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    // False when tmux could not start the window.
    bool Started() const { return started; }

    // The screen's text, one line a row.
    std::string Screen() const;

    // Waits up to `seconds` for `text` to appear on the screen (or, with `present` false, to
    // leave it). True when it did.
    bool WaitFor(const std::string& text, double seconds = 10, bool present = true) const;

    // Types keys as tmux names them ("K", "q", "Escape", "C-c").
    void Send(const std::string& keys) const;

    void Resize(int columns, int rows) const;

private:
    int Run(const std::string& arguments, std::string* output = nullptr) const;

    std::string socket;
    bool started = false;
};

// Waits up to `seconds` for the file `path` to exist and hold a line; returns that line, or ""
// when it never came.
std::string WaitForLine(const std::string& path, double seconds = 10);
