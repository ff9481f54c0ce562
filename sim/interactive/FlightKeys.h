// The simulator's default flight keys in the interactive mode, for the keys the focus vessel
// leaves: those of the numeric keypad, which a terminal sends (Num Lock on) as digits and signs.
//   +  -    main engine up and down, then the retro engine up; *  cuts both
//   0  .    hover engines up and down
//   /       attitude thrusters between rotation and translation (vessels start in rotation)
//   rotation:     2  8 pitch up and down, 4  6 yaw left and right, 1  3 bank left and right
//   translation:  2  8 up and down, 1  3 left and right, 6  9 forward and back
// Engine keys step their levels by a tenth a press. An attitude key fires its group in full for
// a short burst, as the simulator fires it while the key is held: a terminal repeats a held key.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "sim/script/KeyNames.h"

namespace sim {

class FlightKeys {
public:
    // Applies KEY to the focus vessel; what it did ("main 30%", "att_pitchup burst",
    // "attitude translation"), or empty when KEY is no flight key or the vessel lacks the group.
    std::string Press(const KeyPress& key);

    // Before each step at simulation time NOW: the bursts that are over end.
    void BeforeStep(double now);

private:
    // When each vessel's group ends its burst: a vessel's burst ends on that vessel, whatever
    // the others fire meanwhile.
    std::map<std::pair<OBJHANDLE, THGROUP_TYPE>, double> bursts;
};

}  // namespace sim
