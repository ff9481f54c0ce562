// A vessel's rotation and the forces on it: angular velocity, orientation, the force and torque
// vectors of the last step, and forces added for the next one.
#include <cmath>

#include "host/src/attachments/Attachments.h"
#include "host/src/attachments/Docking.h"
#include "host/src/files/Log.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Air.h"
#include "host/src/world/Composite.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Thrust.h"

using namespace host::detail;

namespace {

// V when it moves on its own, or with STRUCTURE the vessel that leads its dock structure when
// that does; null, with a log line, when a parent or a dock partner places it or the value is
// not finite.
VesselRecord* FreeVessel(void* vessel, const char* call, bool finite, bool structure = false) {
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return nullptr;
    }
    if (!finite) {
        WriteLog("Host: " + std::string(call) + " of " + v->name +
                 ": a value that is not a number, ignored");
        return nullptr;
    }
    VesselRecord* mover = structure ? &DockRoot(*v) : v;
    if (const VesselRecord* placer = StructureParent(*mover)) {
        WriteLog("Host: " + std::string(call) + " of " + v->name + ": the vessel moves with " +
                 placer->name + ", ignored");
        return nullptr;
    }
    return mover;
}

// The weight in world axes; the callers apply tmul with the vessel's rotation to bring it into the
// vessel's own axes.
VECTOR3 Weight(const VesselRecord& v) {
    return Gravity(v) * MassOf(v);
}

// Lets the getters read the stored vectors of the thruster set and fall back to zero when the
// vessel cannot be resolved.
const ThrusterSet* ThrustersOf(void* vessel, const char* call) {
    VesselRecord* v = SelfRecord(vessel, call);
    return v != nullptr ? &PartsOf(*v).thrusters : nullptr;
}

}  // namespace

void VESSEL::SetRotationMatrix(const MATRIX3& R) const {
    if (VesselRecord* v = FreeVessel(vessel, "SetRotationMatrix", IsFinite(R))) {
        v->rot = R;
        // Must follow the assignment, since the vessels carried by this one are placed from its
        // new rotation.
        PlaceChildren(*v);
    }
}

void VESSEL::GetGlobalOrientation(VECTOR3& arot) const {
    VesselRecord* v = SelfRecord(vessel, "GetGlobalOrientation");
    arot = v != nullptr ? ArotFromRotation(v->rot) : _V(0, 0, 0);
}

// Goes through SetRotationMatrix, so the same refusals apply and are logged under that name.
void VESSEL::SetGlobalOrientation(const VECTOR3& arot) const {
    SetRotationMatrix(RotationFromArot(arot));
}

void VESSEL::GetAngularVel(VECTOR3& avel) const {
    VesselRecord* v = SelfRecord(vessel, "GetAngularVel");
    avel = v != nullptr ? SpinOf(*v) : _V(0, 0, 0);
}

// A docked vessel's turn is its structure's: it goes to the vessel that leads it, in that one's
// axes, the structure's centre of mass keeping its velocity.
void VESSEL::SetAngularVel(const VECTOR3& avel) const {
    VesselRecord* leader = FreeVessel(vessel, "SetAngularVel", IsFinite(avel), true);
    if (leader == nullptr) {
        return;
    }
    const VesselRecord* v = static_cast<const VesselRecord*>(vessel);
    ThrusterSet& t = PartsOf(*leader).thrusters;
    const VECTOR3 omega = leader == v ? avel : tmul(leader->rot, mul(v->rot, avel));
    if (LeadsFollowers(*leader) && !leader->landed) {
        const VECTOR3 centre = CompositeOf(*leader, false).centre;
        leader->vel = PointVelocity(*leader, leader->vel, centre, t.angularVel - omega);
    }
    t.angularVel = omega;
    PlaceChildren(*leader);
}

// A docked or attached vessel turns with its structure: the top's, about its own axes.
void VESSEL::GetAngularAcc(VECTOR3& aacc) const {
    VesselRecord* v = SelfRecord(vessel, "GetAngularAcc");
    aacc = v != nullptr ? SpinRateOf(*v) : _V(0, 0, 0);
}

// Returns true for any vessel that resolves, even when the weight is zero, unlike GetThrustVector,
// whose result says whether there is thrust.
bool VESSEL::GetWeightVector(VECTOR3& weight) const {
    VesselRecord* v = SelfRecord(vessel, "GetWeightVector");
    weight = v != nullptr ? tmul(v->rot, Weight(*v)) : _V(0, 0, 0);
    return v != nullptr;
}

bool VESSEL::GetThrustVector(VECTOR3& T) const {
    const ThrusterSet* t = ThrustersOf(vessel, "GetThrustVector");
    T = t != nullptr ? t->thrust : _V(0, 0, 0);
    // The zero vector set for an unresolved vessel also gives false here, so both cases look alike
    // to the caller.
    return length(T) > 0;
}

// The lift and drag of the last frame in the air, in the vessel's frame; false outside it.
bool VESSEL::GetLiftVector(VECTOR3& L) const {
    VesselRecord* v = SelfRecord(vessel, "GetLiftVector");
    L = v != nullptr ? v->lift : _V(0, 0, 0);
    return v != nullptr && AirStateOf(*v).density > 0;
}

bool VESSEL::GetDragVector(VECTOR3& D) const {
    VesselRecord* v = SelfRecord(vessel, "GetDragVector");
    D = v != nullptr ? v->drag : _V(0, 0, 0);
    return v != nullptr && AirStateOf(*v).density > 0;
}

bool VESSEL::GetForceVector(VECTOR3& F) const {
    VesselRecord* v = SelfRecord(vessel, "GetForceVector");
    if (v == nullptr) {
        F = _V(0, 0, 0);
        return false;
    }
    // The stored force does not contain the weight, so it is added here, turned into vessel axes
    // first because the two can only be summed in one frame. A stored (2, 0, 0) and a turned
    // weight of (0, -5, 0) give (2, -5, 0).
    F = PartsOf(*v).thrusters.force + tmul(v->rot, Weight(*v));
    return true;
}

void VESSEL::GetTorqueVector(VECTOR3& M) const {
    const ThrusterSet* t = ThrustersOf(vessel, "GetTorqueVector");
    M = t != nullptr ? t->torque : _V(0, 0, 0);
}

void VESSEL::AddForce(const VECTOR3& F, const VECTOR3& r) const {
    VesselRecord* v = SelfRecord(vessel, "AddForce");
    if (v == nullptr) {
        return;
    }
    if (!IsFinite(F) || !IsFinite(r)) {
        WriteLog("Host: AddForce of " + v->name + ": a value that is not a number, ignored");
        return;
    }
    ThrusterSet& t = PartsOf(*v).thrusters;
    t.addedForce += F;
    t.addedTorque += crossp(F, r);
}
