// The XR-2's payload bay doors: open or closed, or swinging between the two at a steady pace.
#pragma once

#include "peers/xr2/Xr2Control.h"

namespace xr2 {

class BayDoors {
public:
    static constexpr double kSwingSeconds = 5.0;  // a full swing, closed to open

    DoorState State() const;
    double Position() const { return position; }  // 0 closed, 1 open

    // Stands the doors open or closed at once (scenario state).
    void Set(bool open);
    // Starts a swing toward open or closed; nothing when already there or on the way.
    void Command(bool open);
    // Reverses: doors standing still swing the other way, swinging doors turn back.
    void Toggle();
    // Moves a swing on by `seconds`; a swing that reaches its end stops there.
    void Advance(double seconds);

    // Where the doors are headed: true for open, also when standing open.
    bool HeadedOpen() const;

private:
    double position = 1.0;
    int motion = 0;  // +1 opening, -1 closing, 0 still
};

}  // namespace xr2
