// Propellant resources: their masses count in the vessel's mass.
#include <algorithm>

#include "host/src/files/Log.h"
#include "host/src/world/World.h"

using namespace host::detail;

namespace {

// Callers need only test the result for null, because the failure is already logged here under the
// name they pass in. The owner is not compared at this point; DelPropellantResource does that
// itself.
PropellantRecord* LiveTank(PROPELLANT_HANDLE ph, const char* call) {
    PropellantRecord* p = FindPropellant(ph);
    if (p == nullptr) {
        WriteLog(std::string("Host: ") + call + ": invalid propellant handle");
    }
    return p;
}

}  // namespace

PROPELLANT_HANDLE VESSEL::CreatePropellantResource(double maxmass, double mass,
                                                   double efficiency) const {
    VesselRecord* v = SelfRecord(vessel, "CreatePropellantResource");
    if (v == nullptr) {
        return nullptr;
    }
    PropellantRecord* p = TheWorld().propellants.Add();
    p->owner = v;
    p->maxMass = std::max(0.0, maxmass);
    // A negative mass asks for a full tank, and anything else is capped at the capacity, which
    // therefore has to be set first. With maxmass 500, a mass of -1 gives 500, 700 gives 500 and
    // 200 stays 200.
    p->mass = mass < 0 ? p->maxMass : std::min(mass, p->maxMass);
    p->efficiency = efficiency;
    v->propellants.push_back(p);
    return p;
}

void VESSEL::DelPropellantResource(PROPELLANT_HANDLE& ph) const {
    VesselRecord* v = SelfRecord(vessel, "DelPropellantResource");
    PropellantRecord* p = LiveTank(ph, "DelPropellantResource");
    if (v == nullptr || p == nullptr || p->owner != v) {
        return;
    }
    v->propellants.erase(std::remove(v->propellants.begin(), v->propellants.end(), p),
                         v->propellants.end());
    // The record is marked dead, not freed here, and the caller's handle is nulled only once the
    // deletion has gone through.
    p->alive = false;
    ph = nullptr;
}

void VESSEL::ClearPropellantResources() const {
    VesselRecord* v = SelfRecord(vessel, "ClearPropellantResources");
    if (v == nullptr) {
        return;
    }
    // The marking has to come before the clear, since this list is how the records are reached.
    // Handles held by callers keep their values, unlike in DelPropellantResource.
    for (PropellantRecord* p : v->propellants) {
        p->alive = false;
    }
    v->propellants.clear();
}

DWORD VESSEL::GetPropellantCount() const {
    VesselRecord* v = SelfRecord(vessel, "GetPropellantCount");
    return v != nullptr ? static_cast<DWORD>(v->propellants.size()) : 0;
}

// Indices follow the order of creation and close up after a deletion: once tank 0 of three is
// gone, the former tank 1 answers to index 0.
PROPELLANT_HANDLE VESSEL::GetPropellantHandleByIndex(DWORD idx) const {
    VesselRecord* v = SelfRecord(vessel, "GetPropellantHandleByIndex");
    return v != nullptr && idx < v->propellants.size() ? v->propellants[idx] : nullptr;
}

double VESSEL::GetPropellantMaxMass(PROPELLANT_HANDLE ph) const {
    PropellantRecord* p = LiveTank(ph, "GetPropellantMaxMass");
    return p != nullptr ? p->maxMass : 0.0;
}

void VESSEL::SetPropellantMaxMass(PROPELLANT_HANDLE ph, double maxmass) const {
    if (PropellantRecord* p = LiveTank(ph, "SetPropellantMaxMass")) {
        p->maxMass = std::max(0.0, maxmass);
        // Lowering the capacity spills the excess, so a tank holding 300 that is cut to 200 keeps
        // 200. Raising it adds no propellant.
        p->mass = std::min(p->mass, p->maxMass);
    }
}

double VESSEL::GetPropellantMass(PROPELLANT_HANDLE ph) const {
    PropellantRecord* p = LiveTank(ph, "GetPropellantMass");
    return p != nullptr ? p->mass : 0.0;
}

void VESSEL::SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const {
    // Held to the tank's range, as the simulator does.
    if (PropellantRecord* p = LiveTank(ph, "SetPropellantMass")) {
        // std::clamp needs its lower bound not to exceed the upper one, which is why maxMass is
        // floored at 0 wherever it is written above.
        p->mass = std::clamp(mass, 0.0, p->maxMass);
    }
}

double VESSEL::GetTotalPropellantMass() const {
    VesselRecord* v = SelfRecord(vessel, "GetTotalPropellantMass");
    double m = 0;
    if (v != nullptr) {
        for (const PropellantRecord* p : v->propellants) {
            m += p->mass;
        }
    }
    return m;
}
