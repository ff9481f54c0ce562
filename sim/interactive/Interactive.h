// The interactive mode: the scenario runs at real speed on the terminal; keys typed go to the
// focus vessel; its HUD page, the map around it and the events (keys, sounds, log lines) are
// shown as they happen. q, Esc or Ctrl+C ends it.
#pragma once

#include <ostream>

#include "sim/script/CommandLine.h"

namespace sim {

// Runs the scenario of `options` interactively on the process's terminal. EXIT_BAD_INPUT with a
// message on `err` for a missing tree or scenario or when there is no usable terminal;
// EXIT_FAILED when the simulation throws.
int RunInteractive(const Options& options, std::ostream& err);

}  // namespace sim
