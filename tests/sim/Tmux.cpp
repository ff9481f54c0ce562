/*
 * Drives a tmux server through its command line: the operations build a tmux command, which Run
 * gives to the shell. The socket in the caller's folder, named in every command, ties them to one
 * server. Waiting means capturing the screen again at each poll. The destructor ends the server
 * whether or not the window started.
 */
#include "tests/sim/Tmux.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/ShellQuote.h"

namespace {

const std::chrono::milliseconds kPoll(50);

// Calls `done` every poll until it answers true or `seconds` have passed.
template <class Done>
bool Poll(double seconds, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Asked before the clock is read, so the condition is tried at least once, even with zero
        // seconds, and again after the last sleep.
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace

Tmux::Tmux(const std::string& folder, int columns, int rows, const std::string& command)
    : socket(folder + "/tmux.sock") {
    // No configuration of the user's: the window is exactly the size asked for.
    started = Run("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
                  std::to_string(rows) + " " + ShellQuote(command)) == 0;
}

Tmux::~Tmux() {
    Run("kill-server");
}

int Tmux::Run(const std::string& arguments, std::string* output) const {
    const std::string line = "tmux -S " + ShellQuote(socket) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[4096];
    size_t n = 0;
    // The pipe is read to its end even when the caller wants no output, so that tmux can finish
    // writing before pclose waits for it.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        if (output != nullptr) {
            output->append(buffer, n);
        }
    }
    // This is a wait status, not an exit code; callers can only compare it with 0 for success.
    return pclose(pipe);
}

std::string Tmux::Screen() const {
    std::string screen;
    Run("capture-pane -p", &screen);
    return screen;
}

bool Tmux::WaitFor(const std::string& text, double seconds, bool present) const {
    return Poll(seconds, [&] { return (Screen().find(text) != std::string::npos) == present; });
}

void Tmux::Send(const std::string& keys) const {
    Run("send-keys " + ShellQuote(keys));
}

void Tmux::Resize(int columns, int rows) const {
    Run("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string WaitForLine(const std::string& path, double seconds) {
    std::string line;
    Poll(seconds, [&] {
        // Opened afresh at each poll, since the file may not exist yet. An empty first line also
        // ends the wait.
        std::ifstream in(path);
        return static_cast<bool>(std::getline(in, line));
    });
    return line;
}
