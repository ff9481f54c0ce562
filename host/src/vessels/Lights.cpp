// Beacons (kept by the vessel's pointer) and light emitters (owned by the host).
#include <algorithm>

#include "world/World.h"

using namespace host::detail;

// Stores the beacons and light emitters of each vessel and lets modules add, list and remove them.
// A beacon is the caller's own structure, so it must live as long as its entry does. An emitter is
// built here and held through a unique_ptr in the vessel's list, while the caller gets a plain
// pointer; removing it moves it to the World's removedLights instead of destroying it. The
// constructor sets an active light of no type, with white diffuse and specular colours and black
// ambient, and the add methods then fill in what their kind of light needs.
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

void VESSEL::AddBeacon(BEACONLIGHTSPEC* bs) {
    VesselRecord* v = SelfRecord(vessel, "AddBeacon");
    if (v == nullptr || bs == nullptr) {
        return;
    }
    // The same pointer is kept once, so a single DelBeacon is enough to remove it. Comparison is
    // by address: two structures with equal contents count as two beacons.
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
    // Beacons after this one move down a place, so what GetBeacon(2) returned is now at index 1.
    // The structure itself stays with the caller.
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
    auto le = std::make_unique<LightEmitter>();
    le->ltype = LightEmitter::LT_SPOT;
    le->pos = pos;
    le->dir = dir;
    le->range = range;
    le->att0 = att0, le->att1 = att1, le->att2 = att2;
    le->umbra = umbra;
    le->penumbra = penumbra;
    le->col_diff = diffuse, le->col_spec = specular, le->col_ambi = ambient;
    v->lights.push_back(std::move(le));
    // This points to the emitter on the heap, not to the slot in the vector, so it stays valid
    // when the list grows or other lights are removed.
    return v->lights.back().get();
}

LightEmitter* VESSEL::AddPointLight(const VECTOR3& pos, double range, double att0, double att1,
                                    double att2, COLOUR4 diffuse, COLOUR4 specular,
                                    COLOUR4 ambient) const {
    VesselRecord* v = SelfRecord(vessel, "AddPointLight");
    if (v == nullptr) {
        return nullptr;
    }
    auto le = std::make_unique<LightEmitter>();
    // The direction and cone angles keep the constructor's zeros, since a point light shines all
    // round.
    le->ltype = LightEmitter::LT_POINT;
    le->pos = pos;
    le->range = range;
    le->att0 = att0, le->att1 = att1, le->att2 = att2;
    le->col_diff = diffuse, le->col_spec = specular, le->col_ambi = ambient;
    v->lights.push_back(std::move(le));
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
    // Found by address in this vessel's list only, so an emitter that belongs to another vessel
    // gives false and is left alone.
    for (auto it = v->lights.begin(); it != v->lights.end(); ++it) {
        if (it->get() == le) {
            // Kept until Reset, so a pointer the module still holds stays harmless.
            TheWorld().removedLights.push_back(std::move(*it));
            // The slot is empty after the move, so erasing it destroys no emitter. The erase also
            // invalidates the iterator, which is why the loop ends here.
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
        TheWorld().removedLights.push_back(std::move(le));
    }
    // The moves leave null pointers behind in the list; without this they would still be counted
    // and handed out by index.
    v->lights.clear();
}
