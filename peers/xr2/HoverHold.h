// The XR-2's hover hold: an autopilot that sets the hover engines' level each step so that the
// vessel climbs or sinks at the vertical speed the pilot asks for (0: it hangs where it is). It
// feeds forward the weight along the hover engines' axis, steers toward the wanted speed, and
// learns from each step what its push fell short of, so that it holds whatever the engines give
// in the air around them. While on it also keeps the wings level and the nose on the horizon with
// the attitude jets, and stops any turning: a tilt would turn part of the hover engines' push
// sideways, and the gear leaving the ground unevenly sets the airframe turning.
#pragma once

#include "Orbitersdk.h"

namespace xr2 {

class HoverHold {
public:
    static constexpr double kSpeedStep = 0.5;  // a key's step of the wanted speed [m/s]
    static constexpr double kMostSpeed = 5.0;  // up or down [m/s]

    bool On() const { return on; }
    double WantedSpeed() const { return wanted; }  // up positive [m/s]

    // Switches the hold on (wanting 0 m/s, to hang where it is) or off; off leaves the hover
    // engines at the level it last set and lets the attitude jets go.
    void Toggle(VESSEL& vessel);
    // Asks for `steps` key steps more climb (negative: more sink), within kMostSpeed.
    void Adjust(int steps);

    // Sets the level of `vessel`'s hover engines and attitude jets for the step of `dt` seconds
    // to come.
    void Update(VESSEL& vessel, double dt);

private:
    void UpdateHover(VESSEL& vessel, double dt);

    bool on = false;
    double wanted = 0;      // [m/s]
    double missing = 0;     // m/s^2 of upward acceleration the pushes asked for and did not give
    bool measured = false;  // whether lastSpeed and lastAsked hold the last step's
    double lastSpeed = 0;   // [m/s]
    double lastAsked = 0;   // [m/s^2]
};

// The vessel's speed away from its surface body's centre, m/s.
double VerticalSpeed(const VESSEL& vessel);

}  // namespace xr2
