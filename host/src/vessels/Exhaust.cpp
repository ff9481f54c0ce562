// Exhaust flames and particle streams of a vessel's thrusters: kept, never drawn.
#include <algorithm>

#include "host/src/files/Log.h"
#include "host/src/vessels/ThrusterParts.h"
#include "host/src/vessels/VesselParts.h"

using namespace host::detail;

namespace {

// The largest UINT, which no list here reaches as an index.
const UINT kNoExhaust = static_cast<UINT>(-1);

// A flame of thruster TH (or of the level LEVEL when TH is null), its index; kNoExhaust, with a
// log line, when neither is given or the thruster is not the vessel's.
UINT AddFlame(void* vessel, THRUSTER_HANDLE th, const double* level, double lscale, double wscale) {
    const char* call = "AddExhaust";
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return kNoExhaust;
    }
    ThrusterRecord* t = nullptr;
    // With neither a thruster nor a level the null handle still goes to OwnThruster, which refuses
    // it. Only a level without a thruster skips the check, so a stored flame has at least one of
    // the two.
    if (th != nullptr || level == nullptr) {
        t = OwnThruster(*v, th, call);
        if (t == nullptr) {
            return kNoExhaust;
        }
    }
    std::vector<ExhaustRecord>& list = PartsOf(*v).thrusters.exhausts;
    // The level is kept as a pointer and read again at each query, so the caller's variable must
    // live as long as the flame.
    list.push_back({t, level, lscale, wscale, true});
    return static_cast<UINT>(list.size() - 1);
}

// The pointer goes into a vector, so it holds only until the next flame is added. Deleted flames
// answer null like an index past the end.
ExhaustRecord* FlameAt(void* vessel, UINT idx, const char* call) {
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return nullptr;
    }
    std::vector<ExhaustRecord>& list = PartsOf(*v).thrusters.exhausts;
    return idx < list.size() && list[idx].alive ? &list[idx] : nullptr;
}

// OFTHRUSTER tells a stream that needs a thruster from one that has none: a null TH is refused in
// the first case and never looked at in the second.
PSTREAM_HANDLE AddStream(void* vessel, THRUSTER_HANDLE th, bool ofThruster,
                         const PARTICLESTREAMSPEC* pss, const char* call) {
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return nullptr;
    }
    ThrusterRecord* t = nullptr;
    if (ofThruster) {
        t = OwnThruster(*v, th, call);
        if (t == nullptr) {
            return nullptr;
        }
    }
    StreamRecord* s = Parts().streams.Make();
    s->owner = v;
    s->thruster = t;
    // The spec is copied, so the caller's may go after the call; without one the record keeps the
    // spec it was made with.
    if (pss != nullptr) {
        s->spec = *pss;
    }
    PartsOf(*v).thrusters.streams.push_back(s);
    return s;
}

}  // namespace

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale,
                        SURFHANDLE /*tex*/) const {
    return AddFlame(vessel, th, nullptr, lscale, wscale);
}

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, double /*lofs*/,
                        SURFHANDLE /*tex*/) const {
    return AddFlame(vessel, th, nullptr, lscale, wscale);
}

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3& /*pos*/,
                        const VECTOR3& /*dir*/, SURFHANDLE /*tex*/) const {
    return AddFlame(vessel, th, nullptr, lscale, wscale);
}

// The one overload that can tie a flame to a level variable instead of a thruster. When the spec
// gives both, the thruster sets the level.
UINT VESSEL::AddExhaust(EXHAUSTSPEC* spec) {
    if (spec == nullptr) {
        WriteLog("Host: AddExhaust: null exhaust spec");
        return kNoExhaust;
    }
    return AddFlame(vessel, spec->th, spec->level, spec->lsize, spec->wsize);
}

bool VESSEL::DelExhaust(UINT idx) const {
    ExhaustRecord* e = FlameAt(vessel, idx, "DelExhaust");
    if (e == nullptr) {
        return false;
    }
    // The entry is only marked, because callers hold indices: after deleting 1 of the flames 0, 1
    // and 2, flame 2 is still found at 2.
    e->alive = false;
    return true;
}

// Counts the live flames only, so after a deletion the highest valid index can be equal to the
// count or above it.
DWORD VESSEL::GetExhaustCount() const {
    VesselRecord* v = SelfRecord(vessel, "GetExhaustCount");
    DWORD n = 0;
    if (v != nullptr) {
        for (const ExhaustRecord& e : PartsOf(*v).thrusters.exhausts) {
            n += e.alive ? 1 : 0;
        }
    }
    return n;
}

double VESSEL::GetExhaustLevel(UINT idx) const {
    ExhaustRecord* e = FlameAt(vessel, idx, "GetExhaustLevel");
    if (e == nullptr) {
        return 0.0;
    }
    // Without a thruster the level pointer is not null, as AddFlame accepts no flame that lacks
    // both.
    return e->thruster != nullptr ? EffectiveLevel(*e->thruster) : *e->level;
}

// The legacy exhaust references are a kind of definition this host never makes: nothing to
// clear.
void VESSEL::ClearExhaustRefs() const {
    SelfRecord(vessel, "ClearExhaustRefs");
}

void VESSEL::ClearAttExhaustRefs() const {
    SelfRecord(vessel, "ClearAttExhaustRefs");
}

PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, PARTICLESTREAMSPEC* pss) const {
    return AddStream(vessel, th, true, pss, "AddExhaustStream");
}

PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3& /*pos*/,
                                        PARTICLESTREAMSPEC* pss) const {
    return AddStream(vessel, th, true, pss, "AddExhaustStream");
}

// Position, direction and level are not kept, as nothing is drawn; the stream exists so that its
// handle can be given back and deleted.
PSTREAM_HANDLE VESSEL::AddParticleStream(PARTICLESTREAMSPEC* pss, const VECTOR3& /*pos*/,
                                         const VECTOR3& /*dir*/, double* /*lvl*/) const {
    return AddStream(vessel, nullptr, false, pss, "AddParticleStream");
}

PSTREAM_HANDLE VESSEL::AddReentryStream(PARTICLESTREAMSPEC* pss) const {
    return AddStream(vessel, nullptr, false, pss, "AddReentryStream");
}

bool VESSEL::DelExhaustStream(PSTREAM_HANDLE ch) const {
    StreamRecord* s = SelfPart(vessel, Parts().streams, ch, "DelExhaustStream", "particle stream");
    if (s == nullptr) {
        return false;
    }
    // Streams are known by handle and not by index, so unlike a flame this one can leave the list
    // without disturbing the others. The record stays, marked dead.
    std::vector<StreamRecord*>& list = PartsOf(*s->owner).thrusters.streams;
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
    s->alive = false;
    return true;
}

void oapiParticleSetLevelRef(PSTREAM_HANDLE ph, double* /*lvl*/) {
    // Only the handle is checked; the level reference is not stored, as no stream has a use for it
    // here.
    LivePart(Parts().streams, ph, "oapiParticleSetLevelRef", "particle stream");
}
