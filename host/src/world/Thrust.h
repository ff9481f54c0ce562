// Host-internal: the forces of a frame. Once a frame, before any vessel moves, each vessel's
// thrusters burn and what they give is gathered with the forces AddForce asked for, in the
// vessel's frame; a structure (a free vessel and what is docked behind it) then moves under its
// parts' sum. Gravity, which every stage of the integration asks again, is here too.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/src/vessels/VesselParts.h"
#include "host/src/world/AirLoads.h"

namespace host::detail {

// The bodies that pull a vessel at POS: those whose pull is at least a millionth of the whole, at
// most kMaxGravitySources of them, strongest first. The bodies stand still, so a vessel moves in
// the frame of its reference body REF, which in truth falls with it toward the others: the pull
// of the others on REF's centre is taken away (their tidal pull is what is left).
constexpr int kMaxGravitySources = 20;
struct GravitySources {
    const Body* bodies[kMaxGravitySources];
    int count = 0;
    VECTOR3 frame{};  // the pull of the other sources on REF's centre
};
GravitySources SourcesAt(const VECTOR3& pos, const Body& ref);

// The acceleration of gravity of SOURCES at POS [m/s^2], global frame: point masses. Inline:
// every stage of every vessel's step asks it.
inline VECTOR3 GravityAt(const GravitySources& sources, const VECTOR3& pos) {
    VECTOR3 a = -sources.frame;
    for (int i = 0; i < sources.count; ++i) {
        const VECTOR3 d = sources.bodies[i]->pos - pos;
        const double r2 = dotp(d, d);
        if (r2 > 0) {
            a += d * (sources.bodies[i]->gm / (r2 * std::sqrt(r2)));
        }
    }
    return a;
}

// The acceleration of gravity where the vessel is [m/s^2], global frame.
VECTOR3 Gravity(const VesselRecord& v);

// The vessel's mass: its empty mass and its propellant [kg].
double MassOf(const VesselRecord& v);

// The thrust [N] thruster T gives at LEVEL under ambient pressure P: none without a tank holding
// propellant or a maximum thrust, scaled by the ISP's fall with pressure. Inline: every step asks
// it of every firing thruster.
inline double AvailableThrust(const ThrusterRecord& t, double level, double p = 0) {
    const PropellantRecord* tank = t.tank;
    if (level <= 0 || t.maxThrust <= 0 || t.isp <= 0 || tank == nullptr || !tank->alive ||
        tank->mass <= 0 || tank->efficiency <= 0) {
        return 0.0;
    }
    double scale = 1.0;
    if (p > 0 && t.ispRef > 0 && t.pRef > 0) {
        scale = 1.0 - p * (t.isp - t.ispRef) / (t.pRef * t.isp);
        scale = scale > 0 ? scale : 0.0;
    }
    return level * t.maxThrust * scale;
}

// The forces of the frame of DT seconds of v gathered in its own frame, the one place they meet:
// its thrusters' burn (propellant drawn at vacuum thrust; a tank that runs dry gives thrust for
// the part of the frame it lasts; a thruster on a dry tank goes to level 0, and the thrust falls
// with the ambient pressure), what AddForce asked for, the air's loads (world/AirLoads.h) from
// the state at the frame's start, and the mass it had before the burn; then the same for each
// vessel docked behind v. Each vessel gathers once in the step numbered STEP, and only while it
// is listed and not marked for deletion. A vessel without parts gathers only the air's loads,
// taking parts when there are any.
void GatherFrameForces(VesselRecord& v, double dt, std::uint64_t step);

// What a structure's frame forces give, in the frame of the vessel that leads it, about its
// centre, with the structure's mass before the frame's burn and the count of its vessels.
struct Load {
    VECTOR3 force;
    VECTOR3 torque;
    double mass;
    int members = 1;
};
Load StructureLoad(const VesselRecord& v);

// Whether any thruster of v gave thrust in the frame.
bool Thrusting(const VesselRecord& v);

// The vessel's angular velocity about its own axes [rad/s]: that of the top of its structure
// when it hangs from a parent or is docked.
VECTOR3 SpinOf(const VesselRecord& v);

// The vessel's last angular acceleration about its own axes [rad/s^2], likewise its top's.
VECTOR3 SpinRateOf(const VesselRecord& v);

// The vessel stops turning.
void StopTurning(VesselRecord& v);

}  // namespace host::detail
