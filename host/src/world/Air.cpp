// The air around a vessel: its body's atmosphere at the vessel's height, and its airspeed.
#include "host/src/world/Air.h"

#include <cmath>
#include <string>

#include "host/src/files/Log.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"

namespace host::detail {

VECTOR3 GroundVelocity(const VesselRecord& v) {
    // SurfaceVelocity takes the position relative to the body's centre, hence the subtraction. A
    // vessel turning along with the ground gets zero.
    return v.vel - SurfaceVelocity(*v.body, v.pos - v.body->pos);
}

bool InAtmosphere(const VesselRecord& v) {
    const Atmosphere& a = v.body->atmosphere;
    // The limit itself still counts as inside, the same bound AirAtAltitude uses.
    return a.kind != Atmosphere::Kind::None && AltitudeOf(v) <= a.altitudeLimit;
}

bool GroundVelocityIn(const VesselRecord* v, int frame, VECTOR3& out, const char* call) {
    out = _V(0, 0, 0);
    if (v == nullptr) {
        return false;
    }
    if (!InReferenceFrame(*v, frame, GroundVelocity(*v), out)) {
        WriteLog(std::string("Host: ") + call + ": unknown frame " + std::to_string(frame));
        return false;
    }
    return true;
}

AirState AirStateOf(const VesselRecord& v) {
    AirState s;
    const Atmosphere& atmosphere = v.body->atmosphere;
    const AirAt air = AirAtAltitude(atmosphere, AltitudeOf(v));
    s.pressure = air.pressure;
    s.density = air.density;
    s.temperature = air.temperature;
    // The transposed rotation takes the global velocity into the vessel's own axes, which the
    // angles below rely on.
    s.airspeed = tmul(v.rot, GroundVelocity(v));
    s.speed = length(s.airspeed);
    s.dynPressure = 0.5 * s.density * s.speed * s.speed;
    const double sound = SpeedOfSound(atmosphere, air.temperature);
    // SpeedOfSound is 0 where the temperature is 0, so this guards the division.
    s.mach = sound > 0 ? s.speed / sound : 0.0;
    // Positive when the vessel moves toward its underside: an airspeed of (0, -10, 100) gives
    // atan2(10, 100), about 0.1 rad or 5.7 degrees.
    s.aoa = std::atan2(-s.airspeed.y, s.airspeed.z);
    s.slip = std::atan2(-s.airspeed.x, s.airspeed.z);
    return s;
}

double AmbientPressure(const VesselRecord& v) {
    return AirAtAltitude(v.body->atmosphere, AltitudeOf(v)).pressure;
}

}  // namespace host::detail
