// Ground contact points of a vessel.
#include "host/src/files/Log.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Thrust.h"
#include "host/src/world/World.h"

using namespace host::detail;

void VESSEL::SetTouchdownPoints(const TOUCHDOWNVTX* tdvtx, DWORD ntdvtx) const {
    VesselRecord* v = SelfRecord(vessel, "SetTouchdownPoints");
    if (v == nullptr) {
        return;
    }
    if (tdvtx == nullptr && ntdvtx > 0) {
        WriteLog("Host: SetTouchdownPoints for " + v->name + ": null points, ignored");
        return;
    }
    v->touchdown.assign(tdvtx, tdvtx + ntdvtx);
    v->touchdownReach = -1;
    // New points free a landed vessel, as in the simulator: it stands in contact on them, not
    // turning, and lands again once at rest.
    if (v->landed) {
        ClearGroundState(*v);
        v->contact = true;
        StopTurning(*v);
    }
}

DWORD VESSEL::GetTouchdownPointCount() const {
    VesselRecord* v = SelfRecord(vessel, "GetTouchdownPointCount");
    return v != nullptr ? static_cast<DWORD>(v->touchdown.size()) : 0;
}

bool VESSEL::GetTouchdownPoint(TOUCHDOWNVTX& tdvtx, DWORD idx) const {
    VesselRecord* v = SelfRecord(vessel, "GetTouchdownPoint");
    // An index past the end returns false and leaves tdvtx as the caller had it.
    if (v == nullptr || idx >= v->touchdown.size()) {
        return false;
    }
    tdvtx = v->touchdown[idx];
    return true;
}
