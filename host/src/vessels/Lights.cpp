// Beacons (kept by the vessel's pointer) and light emitters (owned by the host).
#include <algorithm>

#include "host/src/world/World.h"

using namespace host::detail;

// Holds the light emitters and beacons that modules attach to a vessel, as data to be set and read
// back. The constructors build on each other: a spotlight is first made as a point light, then
// given its own type, direction and cone. Beacons stay the module's property and are listed by
// address, whereas emitters are made here and owned by the vessel's record. A removed emitter
// moves to the World's removedLights instead of being destroyed, so pointers handed out earlier
// still point at an object.
LightEmitter::LightEmitter()
    : ltype(LT_NONE),
      active(true),
      pos{},
      dir{},
      range(0),
      att0(0),
      att1(0),
      att2(0),
      umbra(0),
      penumbra(0),
      col_diff{1, 1, 1, 0},
      col_spec{1, 1, 1, 0},
      col_ambi{0, 0, 0, 0} {}

LightEmitter::~LightEmitter() {}

void LightEmitter::Activate(bool act) {
    active = act;
}

bool LightEmitter::IsActive() const {
    return active;
}

void LightEmitter::SetIntensity(double in) {
    // While a reference is set, this value is stored but GetIntensity does not return it.
    intensity = in;
}

double LightEmitter::GetIntensity() const {
    // The reference is read afresh on each call, so the module can vary the light by changing its
    // own variable. That variable must live as long as it is set here; passing null to
    // SetIntensityRef brings the stored value back.
    return intensityRef != nullptr ? *intensityRef : intensity;
}

void LightEmitter::SetIntensityRef(double* pin) {
    intensityRef = pin;
}

void LightEmitter::SetVisibility(VISIBILITY vis) {
    visibility = vis;
}

namespace {
// The colours for the constructors that take none: white for diffuse and specular, dark for
// ambient, the same values an emitter starts with.
const COLOUR4 kWhite = {1, 1, 1, 0};
const COLOUR4 kDark = {0, 0, 0, 0};
}  // namespace

PointLight::PointLight(OBJHANDLE hObj, const VECTOR3& _pos, double _range, double a0, double a1,
                       double a2)
    : PointLight(hObj, _pos, _range, a0, a1, a2, kWhite, kWhite, kDark) {}

PointLight::PointLight(OBJHANDLE /*hObj*/, const VECTOR3& _pos, double _range, double a0, double a1,
                       double a2, COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient) {
    // The base constructor has already run and left LT_NONE, so the type has to be set here.
    ltype = LT_POINT;
    pos = _pos;
    range = _range;
    SetAttenuation(a0, a1, a2);
    col_diff = diffuse, col_spec = specular, col_ambi = ambient;
}

void PointLight::SetRange(double _range) {
    range = _range;
}

void PointLight::SetAttenuation(double a0, double a1, double a2) {
    // Each coefficient is kept twice, as a single field and in the array. Change them through this
    // method, or the two copies drift apart.
    att0 = att[0] = a0;
    att1 = att[1] = a1;
    att2 = att[2] = a2;
}

SpotLight::SpotLight(OBJHANDLE hObj, const VECTOR3& _pos, const VECTOR3& _dir, double _range,
                     double a0, double a1, double a2, double _umbra, double _penumbra)
    : SpotLight(hObj, _pos, _dir, _range, a0, a1, a2, _umbra, _penumbra, kWhite, kWhite, kDark) {}

SpotLight::SpotLight(OBJHANDLE hObj, const VECTOR3& _pos, const VECTOR3& _dir, double _range,
                     double a0, double a1, double a2, double _umbra, double _penumbra,
                     COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient)
    : PointLight(hObj, _pos, _range, a0, a1, a2, diffuse, specular, ambient) {
    // Must come after the PointLight constructor, which has just set LT_POINT.
    ltype = LT_SPOT;
    dir = _dir;
    SetAperture(_umbra, _penumbra);
}

void SpotLight::SetAperture(double _umbra, double _penumbra) {
    umbra = _umbra;
    penumbra = _penumbra;
}

void VESSEL::AddBeacon(BEACONLIGHTSPEC* bs) {
    VesselRecord* v = SelfRecord(vessel, "AddBeacon");
    if (v == nullptr || bs == nullptr) {
        return;
    }
    // Compared by address, not by content. Listing a pointer twice would leave one entry behind
    // after DelBeacon, which removes a single match.
    if (std::find(v->beacons.begin(), v->beacons.end(), bs) == v->beacons.end()) {
        v->beacons.push_back(bs);
    }
}

bool VESSEL::DelBeacon(BEACONLIGHTSPEC* bs) {
    VesselRecord* v = SelfRecord(vessel, "DelBeacon");
    if (v == nullptr) {
        return false;
    }
    auto it = std::find(v->beacons.begin(), v->beacons.end(), bs);
    if (it == v->beacons.end()) {
        return false;
    }
    // Later beacons move down one place, so an index used with GetBeacon may now mean another
    // beacon.
    v->beacons.erase(it);
    return true;
}

const BEACONLIGHTSPEC* VESSEL::GetBeacon(DWORD idx) const {
    VesselRecord* v = SelfRecord(vessel, "GetBeacon");
    return v != nullptr && idx < v->beacons.size() ? v->beacons[idx] : nullptr;
}

LightEmitter* VESSEL::AddSpotLight(const VECTOR3& pos, const VECTOR3& dir, double range,
                                   double att0, double att1, double att2, double umbra,
                                   double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                                   COLOUR4 ambient) const {
    VesselRecord* v = SelfRecord(vessel, "AddSpotLight");
    if (v == nullptr) {
        return nullptr;
    }
    // The vector holds pointers to the emitters, so the address returned below stays good when
    // later additions make the vector reallocate.
    v->lights.push_back(std::make_unique<SpotLight>(GetHandle(), pos, dir, range, att0, att1, att2,
                                                    umbra, penumbra, diffuse, specular, ambient));
    return v->lights.back().get();
}

LightEmitter* VESSEL::AddPointLight(const VECTOR3& pos, double range, double att0, double att1,
                                    double att2, COLOUR4 diffuse, COLOUR4 specular,
                                    COLOUR4 ambient) const {
    VesselRecord* v = SelfRecord(vessel, "AddPointLight");
    if (v == nullptr) {
        return nullptr;
    }
    // Owned and handed out as in AddSpotLight; both kinds share one list and one numbering.
    v->lights.push_back(std::make_unique<PointLight>(GetHandle(), pos, range, att0, att1, att2,
                                                     diffuse, specular, ambient));
    return v->lights.back().get();
}

DWORD VESSEL::LightEmitterCount() const {
    VesselRecord* v = SelfRecord(vessel, "LightEmitterCount");
    return v != nullptr ? static_cast<DWORD>(v->lights.size()) : 0;
}

const LightEmitter* VESSEL::GetLightEmitter(DWORD i) const {
    VesselRecord* v = SelfRecord(vessel, "GetLightEmitter");
    return v != nullptr && i < v->lights.size() ? v->lights[i].get() : nullptr;
}

bool VESSEL::DelLightEmitter(LightEmitter* le) const {
    VesselRecord* v = SelfRecord(vessel, "DelLightEmitter");
    if (v == nullptr) {
        return false;
    }
    for (auto it = v->lights.begin(); it != v->lights.end(); ++it) {
        // The pointer is only compared, not followed, so null or another vessel's emitter simply
        // finds no match and gives false.
        if (it->get() == le) {
            // Kept until Reset, so a pointer the module still holds stays harmless.
            TheWorld().removedLights.push_back(std::move(*it));
            // The move above left an empty pointer in this slot. It has to go, or GetLightEmitter
            // would return null for an index below the count. Later emitters move down by one.
            v->lights.erase(it);
            return true;
        }
    }
    return false;
}

void VESSEL::ClearLightEmitters() const {
    VesselRecord* v = SelfRecord(vessel, "ClearLightEmitters");
    if (v == nullptr) {
        return;
    }
    for (auto& le : v->lights) {
        // Kept on as in DelLightEmitter, since a module may hold any of these pointers.
        TheWorld().removedLights.push_back(std::move(le));
    }
    // Moving the emitters out left the vector at its old length, full of empty pointers.
    v->lights.clear();
}
