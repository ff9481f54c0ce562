// Global functions of the simulator interface for vessels, objects and time.
#include <cstring>

#include "host/src/files/Log.h"
#include "host/src/vessels/VesselLife.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"
#include "host/src/world/World.h"

using namespace host::detail;

// Answers the simulator's global calls from the one World that TheWorld returns: its vessel list,
// bodies, focus and clock. Handles are the record pointers themselves, and a handle passed in is
// looked up with FindVessel or FindBody before anything is read through it. Where a call takes
// both kinds, the vessel is tried first. A handle that fits neither gives a neutral value such as
// null, zero or the identity matrix, often with a log line. Creating a vessel can also move the
// focus, which runs callbacks in the modules concerned.
DWORD oapiGetVesselCount() {
    return static_cast<DWORD>(TheWorld().list.size());
}

OBJHANDLE oapiGetVesselByIndex(int index) {
    World& w = TheWorld();
    // A negative index turns into one far beyond the list.
    if (static_cast<size_t>(index) >= w.list.size()) {
        return nullptr;
    }
    // A walk asks next about the vessel handed out: its handle checks meet it first.
    VesselRecord* v = ListedVessel(w.list, static_cast<size_t>(index));
    w.records.Found(v);
    return v;
}

OBJHANDLE oapiGetVesselByName(char* name) {
    return name != nullptr ? FindVesselByName(name) : nullptr;
}

namespace {

// Out of line, so that a walk's call with a good handle builds no text and saves no registers.
[[gnu::noinline]] VESSEL* NoVesselInterface() {
    WriteLog("Host: oapiGetVesselInterface: invalid vessel handle");
    return nullptr;
}

}  // namespace

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) {
    VesselRecord* v = FindVessel(hVessel);
    // The interface pointer is passed on as it stands in the record, so it can be null for a valid
    // vessel too; oapiGetMass checks for that.
    return v != nullptr ? v->iface : NoVesselInterface();
}

bool oapiIsVessel(OBJHANDLE hVessel) {
    return FindVessel(hVessel) != nullptr;
}

OBJHANDLE oapiGetFocusObject() {
    return TheWorld().focus;
}

VESSEL* oapiGetFocusInterface() {
    VesselRecord* f = TheWorld().focus;
    return f != nullptr ? f->iface : nullptr;
}

// Returns the vessel that had the focus before. Null therefore means either that the request was
// refused or that nothing had the focus until now.
OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel) {
    World& w = TheWorld();
    VesselRecord* old = w.focus;
    VesselRecord* v = FindVessel(hVessel);
    if (v == nullptr || !v->focusEnabled) {
        return nullptr;
    }
    // Giving the focus to the vessel that already has it runs no callbacks and returns that same
    // vessel.
    if (v != old) {
        // The focus changes before the callbacks run, so a module that calls oapiGetFocusObject
        // from inside one already sees the new vessel.
        w.focus = v;
        // The vessel losing the focus is told first, with false, then the one gaining it, with
        // true. When nothing had the focus, old is null and only the second call can happen.
        if (VESSEL2* o = AsVessel2(old)) {
            Guarded("clbkFocusChanged", old, [&] { o->clbkFocusChanged(false, v, old); });
        }
        if (VESSEL2* n = AsVessel2(v)) {
            Guarded("clbkFocusChanged", v, [&] { n->clbkFocusChanged(true, v, old); });
        }
    }
    return old;
}

OBJHANDLE oapiCreateVesselEx(const char* name, const char* classname, const void* status) {
    VesselRecord* v =
        MakeVessel(name != nullptr ? name : "", classname != nullptr ? classname : "");
    if (v == nullptr) {
        return nullptr;
    }
    // The status is read as a VESSELSTATUS2 without knowing its real type, so its version field is
    // the only check on the layout.
    const auto* s = static_cast<const VESSELSTATUS2*>(status);
    if (s != nullptr && s->version != 2) {
        WriteLog("Host: oapiCreateVesselEx: unsupported status version for " + v->name);
        // An unsupported version does not stop the creation: the vessel is made as if no status
        // had been given.
        s = nullptr;
    }
    // The order counts: the vessel has its state before it is listed, and it is listed before its
    // post-creation step, which may run module code that looks it up.
    ApplyCreationState(*v, s);
    ListVessel(*v);
    RunPostCreation(*v);
    // The simulation always has a focus while some vessel can take it.
    if (TheWorld().focus == nullptr && v->alive && v->focusEnabled) {
        oapiSetFocusObject(v);
    }
    // Asked again because the steps above may have ended the vessel's life, and the caller must
    // not get a handle to a dead one.
    return v->alive ? v : nullptr;
}

bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget) {
    VesselRecord* v = FindVessel(hVessel);
    if (v == nullptr) {
        WriteLog("Host: oapiDeleteVessel: invalid vessel handle");
        return false;
    }
    // An alternative target that is no vessel arrives as null; only the first handle has to be
    // valid.
    return MarkForDeletion(*v, FindVessel(hAlternativeCameraTarget));
}

OBJHANDLE oapiGetObjectByName(char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    // A vessel hides a body of the same name, since bodies are searched only when no vessel
    // matches.
    if (VesselRecord* v = FindVesselByName(name)) {
        return v;
    }
    return FindBodyByName(name);
}

OBJHANDLE oapiGetGbodyByName(char* name) {
    return name != nullptr ? FindBodyByName(name) : nullptr;
}

DWORD oapiGetGbodyCount() {
    return static_cast<DWORD>(TheWorld().bodies.size());
}

OBJHANDLE oapiGetGbodyByIndex(int index) {
    const auto& bodies = TheWorld().bodies;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && static_cast<size_t>(index) < bodies.size() ? bodies[index] : nullptr;
}

void oapiGetObjectName(OBJHANDLE hObj, char* name, int n) {
    if (name == nullptr || n <= 0) {
        return;
    }
    // Stays empty for an invalid handle, so the caller's buffer still receives a terminated
    // string.
    std::string text;
    if (VesselRecord* v = FindVessel(hObj)) {
        text = v->name;
    } else if (Body* b = FindBody(hObj)) {
        text = b->name;
    } else {
        WriteLog("Host: oapiGetObjectName: invalid object handle");
    }
    // Cuts the name to n - 1 characters plus the terminator: with n = 4, "Alpha" becomes "Alp".
    std::snprintf(name, static_cast<size_t>(n), "%s", text.c_str());
}

double oapiGetMass(OBJHANDLE hObj) {
    if (VesselRecord* v = FindVessel(hObj)) {
        // The vessel's own interface gives its mass; the record's emptyMass stands in only while
        // there is no interface.
        return v->iface != nullptr ? v->iface->GetMass() : v->emptyMass;
    }
    if (Body* b = FindBody(hObj)) {
        return b->mass;
    }
    WriteLog("Host: oapiGetMass: invalid object handle");
    return 0.0;
}

namespace {

// The answers for an object that is no vessel, out of line: a walk reads every vessel's place and
// size through its handle.
[[gnu::noinline]] double SizeOfObject(OBJHANDLE hObj) {
    if (Body* b = FindBody(hObj)) {
        return b->radius;
    }
    WriteLog("Host: oapiGetSize: invalid object handle");
    return 0.0;
}

[[gnu::noinline]] void GlobalPosOfObject(OBJHANDLE hObj, VECTOR3* pos) {
    if (Body* b = FindBody(hObj)) {
        *pos = b->pos;
    } else {
        WriteLog("Host: oapiGetGlobalPos: invalid object handle");
        *pos = _V(0, 0, 0);
    }
}

}  // namespace

double oapiGetSize(OBJHANDLE hObj) {
    const VesselRecord* v = FindVessel(hObj);
    return v != nullptr ? v->size : SizeOfObject(hObj);
}

void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos) {
    if (pos == nullptr) {
        return;
    }
    if (const VesselRecord* v = FindVessel(hObj)) {
        *pos = v->pos;
    } else {
        GlobalPosOfObject(hObj, pos);
    }
}

void oapiGetRotationMatrix(OBJHANDLE hObj, MATRIX3* mat) {
    if (mat == nullptr) {
        return;
    }
    if (VesselRecord* v = FindVessel(hObj)) {
        *mat = v->rot;
    } else if (Body* b = FindBody(hObj)) {
        *mat = BodyRotationNow(*b);
    } else {
        WriteLog("Host: oapiGetRotationMatrix: invalid object handle");
        *mat = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
    }
}

void oapiGlobalToEqu(OBJHANDLE hObj, const VECTOR3& glob, double* lng, double* lat, double* rad) {
    // These start at zero so that a handle that is no body still fills the outputs with defined
    // values. Each output pointer may be null on its own.
    double lo = 0, la = 0, r = 0;
    if (Body* b = FindBody(hObj)) {
        EquatorialPosition(*b, glob, lo, la, r);
    } else {
        WriteLog("Host: oapiGlobalToEqu: not a celestial body");
    }
    if (lng != nullptr) {
        *lng = lo;
    }
    if (lat != nullptr) {
        *lat = la;
    }
    if (rad != nullptr) {
        *rad = r;
    }
}

void oapiEquToGlobal(OBJHANDLE hObj, double lng, double lat, double rad, VECTOR3* glob) {
    if (glob == nullptr) {
        return;
    }
    // Only bodies are looked up here, so a vessel's handle is logged and gives the zero vector.
    if (Body* b = FindBody(hObj)) {
        *glob = SurfacePosition(*b, lng, lat, rad);
    } else {
        WriteLog("Host: oapiEquToGlobal: not a celestial body");
        *glob = _V(0, 0, 0);
    }
}

void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3* vel) {
    if (vel == nullptr) {
        return;
    }
    // Vessels report their recorded velocity, while a body counts as at rest and reports zero
    // without a log line.
    if (VesselRecord* v = FindVessel(hObj)) {
        *vel = v->vel;
    } else if (FindBody(hObj) != nullptr) {
        *vel = _V(0, 0, 0);
    } else {
        WriteLog("Host: oapiGetGlobalVel: invalid object handle");
        *vel = _V(0, 0, 0);
    }
}

double oapiGetSimTime() {
    return TheWorld().simTime;
}

double oapiGetSimStep() {
    return TheWorld().simStep;
}

double oapiGetSimMJD() {
    // simTime is in seconds and the date in days: a start of 50000.0 and 43200 s give 50000.5.
    return TheWorld().startMjd + TheWorld().simTime / 86400.0;
}
