// The plain vessel interface: identity, mass, shape and focus.
#include <cmath>

#include "host/src/files/Log.h"
#include "host/src/world/Thrust.h"
#include "host/src/world/World.h"

using namespace host::detail;

// Gives a vessel object its handle and answers the plain property calls from the vessel's record.
// Each property call resolves the handle through SelfRecord; without a record, getters return
// zero, an empty string or false, and setters do nothing. The state lives in the record and not in
// the object, which is why the setters can be const. The flight model is the exception, kept in
// the object itself.
VESSEL::VESSEL(OBJHANDLE hVessel, int fmodel)
    : version(0), flightmodel(static_cast<short>(fmodel)), vessel(nullptr) {
    if (IsVesselRecord(hVessel)) {
        vessel = hVessel;
    } else {
        WriteLog("Host: a vessel object was made for an invalid vessel handle");
    }
}

// The object owns nothing to free. DestroyVessel calls this for the plain vessels the host builds
// in place, and the record outlives it.
VESSEL::~VESSEL() {}

char* VESSEL::GetName() const {
    VesselRecord* v = SelfRecord(vessel, "GetName");
    // Static, because the pointer must outlive the call, and an array because the interface
    // returns a non-const char*.
    static char empty[1] = "";
    // Points into the record's own string, so it holds only while that string is unchanged;
    // callers must not write through it.
    return v != nullptr ? const_cast<char*>(v->name.c_str()) : empty;
}

char* VESSEL::GetClassName() const {
    VesselRecord* v = SelfRecord(vessel, "GetClassName");
    static char empty[1] = "";
    return v != nullptr ? const_cast<char*>(v->className.c_str()) : empty;
}

// The Windows headers define GetClassName as a macro that can expand to this name; both give the
// same string.
char* VESSEL::GetClassNameA() const {
    return GetClassName();
}

int VESSEL::GetFlightModel() const {
    return flightmodel;
}

double VESSEL::GetMass() const {
    VesselRecord* v = SelfRecord(vessel, "GetMass");
    return v != nullptr ? MassOf(*v) : 0.0;
}

double VESSEL::GetEmptyMass() const {
    VesselRecord* v = SelfRecord(vessel, "GetEmptyMass");
    return v != nullptr ? v->emptyMass : 0.0;
}

void VESSEL::SetEmptyMass(double m) const {
    if (VesselRecord* v = SelfRecord(vessel, "SetEmptyMass")) {
        // Taken as it is, as the simulator takes it; a mass that is no number or infinite (two
        // masses near the limits of a double added) is said, since it passes no mass limit.
        if (!std::isfinite(m)) {
            WriteLog("Host: SetEmptyMass of " + v->name + ": the mass " + FormatNumber(m) +
                     " is not finite; taken as it is");
        }
        v->emptyMass = m;
    }
}

double VESSEL::GetSize() const {
    VesselRecord* v = SelfRecord(vessel, "GetSize");
    return v != nullptr ? v->size : 0.0;
}

// Changes the size alone; the PMI and cross sections set at creation are not rescaled.
void VESSEL::SetSize(double size) const {
    if (VesselRecord* v = SelfRecord(vessel, "SetSize")) {
        v->size = size;
    }
}

void VESSEL::GetPMI(VECTOR3& pmi) const {
    VesselRecord* v = SelfRecord(vessel, "GetPMI");
    // The output is written in either case, so the caller never reads an old value.
    pmi = v != nullptr ? v->pmi : _V(0, 0, 0);
}

void VESSEL::SetPMI(const VECTOR3& pmi) const {
    if (VesselRecord* v = SelfRecord(vessel, "SetPMI")) {
        v->pmi = pmi;
    }
}

void VESSEL::GetCrossSections(VECTOR3& cs) const {
    VesselRecord* v = SelfRecord(vessel, "GetCrossSections");
    cs = v != nullptr ? v->crossSections : _V(0, 0, 0);
}

void VESSEL::SetCrossSections(const VECTOR3& cs) const {
    if (VesselRecord* v = SelfRecord(vessel, "SetCrossSections")) {
        v->crossSections = cs;
    }
}

void VESSEL::SetEnableFocus(bool enable) const {
    if (VesselRecord* v = SelfRecord(vessel, "SetEnableFocus")) {
        v->focusEnabled = enable;
    }
}

bool VESSEL::GetEnableFocus() const {
    VesselRecord* v = SelfRecord(vessel, "GetEnableFocus");
    return v != nullptr && v->focusEnabled;
}
