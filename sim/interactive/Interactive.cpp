#include "sim/interactive/Interactive.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QernVessel.h"
#include "host/Control.h"
#include "sim/interactive/FlightKeys.h"
#include "sim/interactive/InteractiveScreen.h"
#include "sim/interactive/Terminal.h"
#include "sim/interactive/TerminalKeys.h"
#include "sim/pictures/MapView.h"
#include "sim/script/KeyNames.h"
#include "sim/script/Session.h"

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

const int kFramePeriodMs = 50;          // 20 frames a second
const double kMaxCatchUpSeconds = 0.5;  // after a stall, time goes on rather than racing
const size_t kEventsKept = 100;

class InteractiveLoop {
public:
    InteractiveLoop(const Options& runOptions, Terminal& runTerminal)
        : options(runOptions), terminal(runTerminal) {}

    // Runs until the user quits.
    void Run() {
        Collect();
        Clock::time_point last = Clock::now();
        for (;;) {
            Draw();
            if (!HandleKeys(terminal.ReadKey(kFramePeriodMs))) {
                return;
            }
            const Clock::time_point now = Clock::now();
            Advance(
                std::min(std::chrono::duration<double>(now - last).count(), kMaxCatchUpSeconds));
            last = now;
            Collect();
        }
    }

private:
    // Handles `key` and every key already waiting behind it. False when the user quits.
    bool HandleKeys(int key) {
        for (; key != -1; key = terminal.ReadKey(0)) {
            if (key == kEscapeCode) {
                const int next = terminal.ReadKey(0);
                if (next == -1) {
                    return false;
                }
                const std::string name = TerminalKeyName(next);
                if (!name.empty()) {
                    Press("Alt+" + name);
                }
            } else if (IsQuitKey(key)) {
                return false;
            } else if (IsNextFocusKey(key)) {
                NextFocus();
            } else if (IsPreviousFocusKey(key)) {
                PreviousFocus();
            } else {
                const std::string name = TerminalKeyName(key);
                if (!name.empty()) {
                    Press(name);
                }
            }
        }
        return true;
    }

    void Press(const std::string& name) {
        KeyPress key;
        if (!ParseKey(name, key) || host::Focus() == nullptr) {
            return;
        }
        const bool consumed = host::PressKey(key.code, key.modifiers);
        const std::string flight = consumed ? std::string() : flightKeys.Press(key);
        Note("key " + name + (consumed ? " consumed" : flight.empty() ? " ignored" : " " + flight));
        // The map follows the slot a carrier steps through with S, as far as it can tell: the
        // focus vessel took an S without Shift.
        if (consumed && key.code == OAPI_KEY_S && (key.modifiers & host::MOD_SHIFT) == 0) {
            const int count = FocusChildPointCount();
            slot = count > 0 ? (slot + 1) % count : 0;
        }
        Collect();
    }

    // Gives the focus to the next vessel in list order after the focus vessel that takes it,
    // around to the first; vessels that refuse the focus are passed over.
    void NextFocus() {
        const int count = static_cast<int>(oapiGetVesselCount());
        int current = -1;
        for (int i = 0; i < count; ++i) {
            if (oapiGetVesselByIndex(i) == host::Focus()) {
                current = i;
            }
        }
        for (int step = 1; step <= count; ++step) {
            VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex((current + step) % count));
            if (vessel != nullptr && vessel->GetHandle() != host::Focus() &&
                MoveFocus(vessel->GetName())) {
                break;
            }
        }
        Collect();
    }

    // Gives the focus back to the vessel that had it before, as the simulator's Ctrl+F3 does.
    void PreviousFocus() {
        if (!previousFocus.empty()) {
            MoveFocus(previousFocus);
        }
        Collect();
    }

    // Moves the focus to the vessel `name`, each vessel keeping the slot the map shows for it.
    // False when it refuses the focus or is gone. The name is a copy: the caller may hand over
    // previousFocus, which this overwrites.
    bool MoveFocus(std::string name) {
        const std::string from = FocusName();
        if (!host::SetFocus(name)) {
            return false;
        }
        slots[from] = slot;
        slot = slots[name];
        previousFocus = from;
        Note("focus " + name);
        return true;
    }

    static std::string FocusName() {
        host::VesselInfo info;
        OBJHANDLE focus = host::Focus();
        return focus != nullptr && host::Inspect(focus, info) ? info.name : std::string();
    }

    void Advance(double seconds) {
        while (seconds > 0) {
            const double dt = std::min(seconds, options.dt);
            flightKeys.BeforeStep(host::SimTime());
            host::Step(dt);
            seconds -= dt;
        }
    }

    void Collect() {
        for (const std::string& event : host::TakeEvents()) {
            Note(event);
        }
        for (const std::string& line : host::TakeLog()) {
            Note("log " + line);
        }
    }

    void Note(const std::string& event) {
        char time[32];
        std::snprintf(time, sizeof time, "%.1f s ", host::SimTime());
        events.push_back(time + event);
        if (events.size() > kEventsKept) {
            events.pop_front();
        }
    }

    void Draw() {
        ScreenState state;
        OBJHANDLE focus = host::Focus();
        host::VesselInfo info;
        if (focus != nullptr && host::Inspect(focus, info)) {
            state.focusName = info.name;
            state.hud = host::DrawHud(options.hudWidth, options.hudHeight);
            const int count = FocusChildPointCount();
            slot = slot < count ? slot : 0;
            state.scene = ReadMapScene(kMapReach, count > 0 ? slot : -1,
                                       QERN::Vessel::kDefaultReleaseAreaLength);
        }
        state.halfSpan = FitHalfSpan(state.scene);
        state.simTime = host::SimTime();
        state.events.assign(events.begin(), events.end());
        terminal.Show(DrawScreen(state, terminal.Columns(), terminal.Rows()));
    }

    const Options& options;
    Terminal& terminal;
    std::deque<std::string> events;
    FlightKeys flightKeys;  // the simulator's engine and attitude keys, for keys left over
    int slot = 0;           // the focus vessel's child-side point whose release grid the map shows
    std::map<std::string, int> slots;  // that point of every vessel that had the focus, by name
    std::string previousFocus;         // the vessel that had the focus before, for Ctrl+F3
};

}  // namespace

int RunInteractive(const Options& options, std::ostream& err) {
    const int started = StartSimulation(options, err);
    if (started != EXIT_OK) {
        return started;
    }
    std::string error;
    std::unique_ptr<Terminal> terminal = Terminal::Open(error);
    if (!terminal) {
        err << "qern-sim: no interactive mode: " << error << '\n';
        host::Reset();
        return EXIT_BAD_INPUT;
    }
    int status = EXIT_OK;
    std::string failure;
    try {
        InteractiveLoop(options, *terminal).Run();
    } catch (const std::exception& e) {
        failure = e.what();
        status = EXIT_FAILED;
    }
    terminal.reset();  // the terminal as it was, before anything is printed
    if (status == EXIT_FAILED) {
        err << "qern-sim: the simulation failed: " << failure << '\n';
    }
    host::Reset();
    return status;
}

}  // namespace sim
