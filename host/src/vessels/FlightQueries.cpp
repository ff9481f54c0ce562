// What a vessel's flight looks like against its body's turning surface: its attitude in the
// local horizon, its ground speed and its altitude.
#include <cmath>
#include <string>

#include "host/src/files/Log.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Air.h"
#include "host/src/world/Frames.h"

using namespace host::detail;

namespace {

// The vessel's axis LOCAL in its local horizon (east, up, north).
VECTOR3 InHorizon(const VesselRecord& v, const VECTOR3& local) {
    VECTOR3 h;
    InReferenceFrame(v, FRAME_HORIZON, mul(v.rot, local), h);
    return h;
}

}  // namespace

double VESSEL::GetAltitude(AltitudeMode mode, int* reslvl) {
    VesselRecord* v = SelfRecord(vessel, "GetAltitude");
    // Written before the record is looked at, so the caller gets 0 here even when the vessel is
    // gone.
    if (reslvl != nullptr) {
        *reslvl = 0;
    }
    // The mode is only checked for the log. The altitude returned below is the same for every
    // mode.
    if (mode != ALTMODE_MEANRAD && mode != ALTMODE_GROUND) {
        WriteLog("Host: GetAltitude: unknown altitude mode " + std::to_string(mode));
    }
    return v != nullptr ? AltitudeOf(*v) : 0.0;
}

double VESSEL::GetPitch() const {
    VesselRecord* v = SelfRecord(vessel, "GetPitch");
    // Pitch is the arcsine of the up component of the vessel's +z axis: 0.5 gives about 0.52 rad,
    // or 30 degrees. The clamp to -1..1 matters because rounding can leave a unit vector's
    // component just above 1, where asin returns NaN.
    return v != nullptr ? std::asin(std::fmax(-1.0, std::fmin(1.0, InHorizon(*v, _V(0, 0, 1)).y)))
                        : 0.0;
}

double VESSEL::GetBank() const {
    VesselRecord* v = SelfRecord(vessel, "GetBank");
    if (v == nullptr) {
        return 0.0;
    }
    // Both arguments are up components. A level vessel has 0 and 1, so its bank is 0; with the +x
    // axis pointing straight down they are 1 and 0, which gives pi/2. Using atan2 keeps the full
    // circle, so an inverted vessel reads pi in magnitude, not 0.
    return std::atan2(-InHorizon(*v, _V(1, 0, 0)).y, InHorizon(*v, _V(0, 1, 0)).y);
}

double VESSEL::GetYaw() const {
    VesselRecord* v = SelfRecord(vessel, "GetYaw");
    if (v == nullptr) {
        return 0.0;
    }
    const VECTOR3 forward = InHorizon(*v, _V(0, 0, 1));
    // The angle runs from north (z) towards east (x): forward due east is atan2(1, 0) = pi/2, due
    // west -pi/2.
    return std::atan2(forward.x, forward.z);
}

double VESSEL::GetGroundspeed() const {
    VesselRecord* v = SelfRecord(vessel, "GetGroundspeed");
    return v != nullptr ? length(GroundVelocity(*v)) : 0.0;
}

bool VESSEL::GetGroundspeedVector(REFFRAME frame, VECTOR3& velocity) const {
    return GroundVelocityIn(SelfRecord(vessel, "GetGroundspeedVector"), frame, velocity,
                            "GetGroundspeedVector");
}
