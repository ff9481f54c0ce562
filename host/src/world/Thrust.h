// Host-internal: thrust in the step. The thrusters of a structure (a free vessel and what is
// docked behind it) burn (propellant drawn, the step's force and torque kept) before it moves
// under what they give.
#pragma once

#include <cstdint>

#include "vessels/VesselParts.h"
#include "world/AirLoads.h"

namespace host::detail {

// The acceleration of gravity where the vessel is [m/s^2], global frame.
VECTOR3 Gravity(const VesselRecord& v);

// The vessel's mass: its empty mass and its propellant [kg].
double MassOf(const VesselRecord& v);

// The thrust [N] thruster T gives at LEVEL: none without a tank holding propellant, an ISP above
// zero or a maximum thrust. Inline: every step asks it of every thruster.
inline double AvailableThrust(const ThrusterRecord& t, double level) {
    const PropellantRecord* tank = t.tank;
    if (level <= 0 || t.maxThrust <= 0 || t.isp <= 0 || tank == nullptr || !tank->alive ||
        tank->mass <= 0 || tank->efficiency <= 0) {
        return 0.0;
    }
    return level * t.maxThrust;
}

// Draws DT seconds of propellant for every thruster of v at its level (a tank that runs dry
// gives thrust for the part of the step it lasts) and keeps the step's thrust, force and torque,
// with what AddForce asked for; then the same for each vessel docked behind v, whose thrust v's
// motion sums. Each vessel burns once in the step numbered STEP, and only while it is listed and
// not marked for deletion. A burn reads and writes only its vessel's thrusters and tanks, so
// the order in which vessels burn changes nothing. A vessel without parts passes at once.
void BurnStructure(VesselRecord& v, double dt, std::uint64_t step);

// A landed vessel whose structure's thrust beats its weight takes off: flying again, still in
// ground contact. True when it does.
bool LiftsOff(VesselRecord& v);

// Accelerates the free vessel v by its structure's force and the air's loads AIR over its mass,
// and turns it by the torque over its moments of inertia (mass times PMI, per axis), for DT
// seconds.
void ApplyThrust(VesselRecord& v, double dt, const AirLoads& air);

// The vessel's angular velocity about its own axes [rad/s]: that of the top of its structure
// when it hangs from a parent or is docked.
VECTOR3 SpinOf(const VesselRecord& v);

// Ground contact holds the vessel's attitude: it stops turning.
void StopTurning(VesselRecord& v);

}  // namespace host::detail
