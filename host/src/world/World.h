// The one process-wide simulation: bodies, vessel and attachment records, time, focus, refusals
// and events. Records of deleted vessels and removed attachment points stay (flagged dead, and a
// deleted vessel's retired at the end of its frame: RecordPool.h) until Reset, so that a stale
// handle is always recognised and never aliases a new object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Orbitersdk.h"
#include "host/Control.h"
#include "host/src/files/TextFields.h"
#include "host/src/world/Atmosphere.h"
#include "host/src/world/RecordPool.h"
#include "host/src/world/StatusLists.h"
#include "platform/Module.h"

namespace host::detail {

struct VesselRecord;
struct VesselParts;  // vessels/VesselParts.h
struct VesselPartsDeleter {
    void operator()(VesselParts* parts) const;
};

struct Body {
    std::string name;
    double radius;  // mean radius [m]
    double gm;      // gravitational parameter [m^3/s^2]
    double mass;    // [kg]
    VECTOR3 pos;    // global, fixed
    // Its turning (world/Bodies.h): sidereal period, angle at the epoch MJD 51544.5, the tilt of
    // its north axis against the ecliptic and the longitude of the node of its equator.
    double rotPeriod = 1e100;  // [s]; this long never turns
    double rotOffset = 0;      // [rad]
    double obliquity = 0;      // [rad]
    double lan = 0;            // [rad]
    Atmosphere atmosphere;     // world/Atmosphere.h
    // Its last orientation asked for, and when: a step asks it once of every landed vessel.
    struct TurnedAt {
        bool valid = false;
        double seconds = 0;  // since the rotation epoch
        MATRIX3 rot{};
    };
    mutable TurnedAt turnedAt;
};

// A surface base read from its file in Config/<body>/Base/, with its landing pads.
struct Base {
    std::string name;
    Body* body = nullptr;
    double lng = 0, lat = 0;                      // radians
    std::vector<std::pair<double, double>> pads;  // lng, lat of each pad in file order, radians
};

struct AttachmentRecord {
    VesselRecord* owner = nullptr;
    bool toParent = false;  // a parent-side point: the vessel hangs from a parent by it
    VECTOR3 pos{}, dir{}, rot{};
    std::string id;
    bool loose = false;
    bool alive = true;
    AttachmentRecord* peer = nullptr;  // the other vessel's point of the link, null when free
    MATRIX3 looseRot{};  // a loose link: the child's orientation in the parent's frame
    bool looseLink = false;
};

struct PropellantRecord {
    VesselRecord* owner = nullptr;
    double maxMass = 0;
    double mass = 0;
    double efficiency = 1;
    bool alive = true;
};

using OvcInit = VESSEL* (*)(OBJHANDLE, int);
using OvcExit = void (*)(VESSEL*);

// A vessel module that loaded, with its entry points (null where it lacks one).
struct VesselModule {
    QERN::platform::ModuleHandle handle = nullptr;
    OvcInit init = nullptr;
    OvcExit exit = nullptr;
};

// What the walks over the vessel list and the step read of every vessel comes first, so that a
// pass over many vessels meets few lines of each: the first line holds its interface, flags,
// parts, body and place, the second what a walk reads besides (its class name and the plain
// interface object the host makes for a vessel without a module), and the next four what a step
// reads and writes (velocity, orientation, links and attachment lists, pose on its body), the
// lines a landed vessel's step meets.
struct alignas(64) VesselRecord {
    VESSEL* iface = nullptr;
    bool alive = true;      // false once destroyed at the end of a frame
    bool deleting = false;  // marked for deletion in the current frame
    bool listed = false;    // in the vessel list
    bool landed = false;
    bool contact = false;
    bool hostOwned = false;  // iface is the plain VESSEL the host made in plainInterface
    // Whether groundPos and groundRot hold its pose on its body (below).
    bool groundHeld = false;
    // The landed test of a vessel in ground contact is timing its rest (below).
    bool restTiming = false;
    // Thrusters, docks, animations and the rest, made on first use: a step passes a vessel
    // without them by the simplest way.
    std::unique_ptr<VesselParts, VesselPartsDeleter> parts;
    Body* body = nullptr;
    VECTOR3 pos{};  // global
    // How far its farthest touchdown point lies from its centre, which every step of a free
    // vessel reads; negative until worked out again after the points change (world/Contact.h).
    double touchdownReach = -1;

    std::string className;
    alignas(VESSEL) unsigned char plainInterface[sizeof(VESSEL)];
    double size = 1;

    VECTOR3 vel{};  // global
    MATRIX3 rot{};  // vessel axes as columns
    // The vessel it hangs from through one of its parent-side points (ParentOf), null when free,
    // and how many vessels hang from its child-side points: kept with the links, so that a step
    // reads no point of a vessel that has points but no links.
    VesselRecord* parent = nullptr;
    int childLinks = 0;
    std::vector<AttachmentRecord*> parentPoints;  // live, in creation order
    std::vector<AttachmentRecord*> childPoints;
    // A landed vessel's pose in its body's frame, which carries it with the body's turning and
    // every step of a landed vessel reads; taken from its global pose at its first step landed.
    VECTOR3 groundPos{};
    MATRIX3 groundRot{};
    // The lift and drag of its last frame in the air, in its own frame (world/AirLoads.h).
    VECTOR3 lift{}, drag{};
    size_t listIndex = 0;  // its place in the vessel list while listed
    std::string name;
    OvcExit exitFn = nullptr;

    // The landed test of a vessel in ground contact: since when it has been at rest, and the
    // pose it was last compared with, both in its body's frame.
    double restStart = 0;  // simulation time [s]
    VECTOR3 restPos{};
    MATRIX3 restRot{};
    Base* base = nullptr;  // the base the vessel stands at, null at none
    int pad = -1;          // its pad there, from 0; -1 off the pads

    // What its scenario block's ATTACHED line asks for, linked once every vessel is loaded.
    struct ScenarioLink {
        bool wanted = false;
        int childPoint = 0;   // the vessel's own parent-side point
        int parentPoint = 0;  // the parent's child-side point
        std::string parent;
        bool placesIt = false;  // the block gives no place of its own: only the link places it
    } scenarioLink;
    // The state a status last gave the vessel, as the status gave it, with where it put the
    // vessel: while the vessel stands there, its state lines are written from these numbers, so
    // that a saved file reads back to the same numbers and saves again to the same text (derived
    // again from the position, they drifted in their last digits with every save).
    struct SetState {
        bool valid = false;
        Body* body = nullptr;
        VECTOR3 pos{}, vel{};  // where the status put the vessel
        MATRIX3 rot{};
        // A landed vessel's place in its body's frame then, which the body's turning keeps.
        VECTOR3 groundPos{};
        MATRIX3 groundRot{};
        bool landed = false;
        double lng = 0, lat = 0, heading = 0, elevation = 0;  // landed
        bool levelStand = false;  // landed on its touchdown points: arot is not the pose's
        VECTOR3 arot{};
        VECTOR3 rpos{}, rvel{};  // flying
    } setState;
    // The body a STATUS line of its scenario block names when the world has no such body.
    std::string missingBody;
    // The fuel lists ParseScenarioLineEx has put in status records, kept while the vessel lives
    // so that a record's pointer never dangles.
    StatusList<VESSELSTATUS2::FUELSPEC> fuelLists;
    // The tanks a PRPLEVEL entry of the newest fuel list sets, by index: a FUEL line leaves them.
    std::vector<bool> fuelSetByEntry;

    double emptyMass = 0;  // MakeVessel starts these and the size at the simulator's defaults
    VECTOR3 pmi{};
    VECTOR3 crossSections{};
    bool focusEnabled = true;

    std::vector<TOUCHDOWNVTX> touchdown;
    std::vector<std::string> meshes;
    std::vector<BEACONLIGHTSPEC*> beacons;
    std::vector<std::unique_ptr<LightEmitter>> lights;
    std::vector<PropellantRecord*> propellants;
};

struct World {
    std::vector<Body*> bodies;  // the bodies of the present system, in its order
    Body* central = nullptr;    // the one at the origin
    std::string system;         // its name
    // Every body made since the process began: a handle a module kept stays valid when the next
    // scenario names another system (a body of the same name and size is made once).
    std::vector<std::unique_ptr<Body>> knownBodies;
    RecordPool<VesselRecord> records;  // every vessel since Reset
    // How many of them a module made: while none has, no vessel has callbacks, and a step makes
    // no pass to call them.
    std::size_t moduleVessels = 0;
    std::vector<VesselRecord*> list;  // the vessel list
    // Changes of the list (a vessel listed or taken out, the list emptied) since the process
    // began: what a step made of the list holds while this stays the same.
    std::uint64_t listChanges = 0;
    // The vessels whose clbkPreStep or clbkPostStep does something (a module's object that has a
    // callback of its own, not VESSEL2's, which does nothing), in list order, as of the list
    // change `stepCallersOf`: a step calls these and passes the others by.
    std::vector<VesselRecord*> preStepCallers, postStepCallers;
    std::uint64_t stepCallersOf = ~std::uint64_t(0);
    RecordPool<AttachmentRecord> attachments;
    RecordPool<PropellantRecord> propellants;
    std::vector<std::unique_ptr<LightEmitter>> removedLights;
    // The bases of each body whose base folder was read, until Reset.
    std::vector<std::unique_ptr<Base>> bases;
    std::vector<const Body*> basesRead;
    // Live vessels by name in lower case: names are unique without regard to case among them, and
    // a lookup by name must not walk every vessel.
    std::unordered_map<std::string, VesselRecord*> vesselsByName;

    std::vector<VesselRecord*> pendingDeletion;
    std::vector<std::pair<std::string, QERN::platform::ModuleHandle>> modules;  // by path
    // The modules class files named, by the name written there: found on disk and asked for
    // their entry points once a reset.
    std::unordered_map<std::string, VesselModule> modulesByName;

    double simTime = 0;
    // The time the bodies stand at: simTime, but the step's end once its motion is done, while
    // the post-step callbacks read the vessels' new places.
    double bodyTime = 0;
    double startMjd = 51544.5;  // date at simulation time 0
    double simStep = 0;
    std::uint64_t steps = 0;  // steps taken since the process began
    VesselRecord* focus = nullptr;
    VesselRecord* focusAfterDeletion = nullptr;
    bool resetting = false;

    std::vector<std::pair<Refusal, std::string>> refusals;  // names in lower case
    std::vector<std::string> events;
};

// The world, made on first use and never destroyed (vessel modules may still hold objects when
// the process ends). Inline: every interface call asks for it.
World& MakeWorld();
extern World* theWorld;
inline World& TheWorld() {
    return theWorld != nullptr ? *theWorld : MakeWorld();
}

// Lookups that never dereference an unknown pointer. Vessel lookups answer live vessels,
// including those marked for deletion.
// Whether H is the record of a vessel made since Reset, alive or dead.
inline bool IsVesselRecord(const void* h);
inline VesselRecord* FindVessel(OBJHANDLE h);
VesselRecord* FindVesselByName(const std::string& name);  // listed vessels only
// Whether a live vessel, listed or still being made, bears the name (without regard to case).
bool NameTaken(const std::string& name);
// Enters a live vessel's name in the index, and takes it out once the vessel is dead.
void AddVesselName(VesselRecord& v);
void DropVesselName(const VesselRecord& v);
inline AttachmentRecord* FindAttachment(ATTACHMENTHANDLE h);  // live points only
bool IsKnownAttachment(ATTACHMENTHANDLE h);                   // live or dead
PropellantRecord* FindPropellant(PROPELLANT_HANDLE h);

// The record behind a VESSEL object's own handle, also while the module destroys it; null with a
// log line for an object made for no vessel.
inline VesselRecord* SelfRecord(void* vessel, const char* call);
// SelfRecord's answer for an object without a vessel: the log line, and null.
VesselRecord* NoSelfRecord(const char* call);

bool IsRefused(Refusal operation, const std::string& name);

// The first vessel of the list that can take the focus; null when none can.
VesselRecord* FirstFocusable();

// Invokes a vessel callback, turning an escaping exception into a log line.
template <typename F>
void Guarded(const char* what, const VesselRecord* v, F&& f);
void LogEscaped(const char* what, const VesselRecord* v, const char* message);

template <typename F>
void Guarded(const char* what, const VesselRecord* v, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogEscaped(what, v, e.what());
    } catch (...) {
        LogEscaped(what, v, "unknown exception");
    }
}

// The callback generation of a vessel object, null when it lacks it.
VESSEL2* AsVessel2(const VesselRecord* v);
VESSEL3* AsVessel3(const VesselRecord* v);

// Every vessel interface call checks its handle, answered from the record pool's own table. The
// common case is inline: a walk asks several calls in turn about the vessel it was handed, which
// the pool remembers (RecordPool::Found), so that each checks it with one compare and needs no
// registers saved; any other handle is looked up out of line (World.cpp).
inline bool IsVesselRecord(const void* h) {
    return h != nullptr && TheWorld().records.Holds(h);
}

VesselRecord* SeekVessel(OBJHANDLE h);
VesselRecord* SeekSelfRecord(void* vessel, const char* call);

// Whether H is the vessel the pool found last (IsVesselRecord without a lookup), expected to be:
// the common case is laid out straight, with no jumps taken.
inline bool IsLastVesselFound(const void* h) {
    const World* w = theWorld;
    return __builtin_expect(w != nullptr && w->records.IsLastFound(h), 1);
}

inline VesselRecord* FindVessel(OBJHANDLE h) {
    if (IsLastVesselFound(h)) {
        auto* v = static_cast<VesselRecord*>(h);
        return __builtin_expect(v->alive, 1) ? v : nullptr;
    }
    return SeekVessel(h);
}

// A dead vessel's record is retired once its frame ends (its fields then mean nothing): an object
// made for it that outlives it stands for no vessel. The pool is asked only about dead ones.
inline VesselRecord* SelfRecord(void* vessel, const char* call) {
    if (IsLastVesselFound(vessel)) {
        auto* v = static_cast<VesselRecord*>(vessel);
        if (__builtin_expect(v->alive, 1)) {
            return v;
        }
    }
    return SeekSelfRecord(vessel, call);
}

// The same for attachment points: a vessel's point handed out (GetAttachmentHandle) is the one
// the next call asks about.
AttachmentRecord* SeekAttachment(ATTACHMENTHANDLE h);

inline AttachmentRecord* FindAttachment(ATTACHMENTHANDLE h) {
    const World* w = theWorld;
    if (__builtin_expect(w != nullptr && w->attachments.IsLastFound(h), 1)) {
        auto* a = static_cast<AttachmentRecord*>(h);
        return a->alive ? a : nullptr;
    }
    return SeekAttachment(h);
}

// A walk over the list in order reads each vessel's record and its interface object, which lie
// far apart in memory once there are many vessels: these ask for them ahead of the walk, the
// records further ahead than the interface objects, whose address is read from a record asked
// for before. A list shorter than kFetchAheadFrom is not asked ahead for: its records stay in a
// core's caches from one walk to the next, and the prefetches would be a fifth of a walk's
// instructions.
constexpr size_t kRecordsAhead = 32;
constexpr size_t kInterfacesAhead = 16;
constexpr size_t kFetchAheadFrom = 2048;

// The vessel at place I of LIST (I within it), with those ahead of it asked for. The prefetches
// stand in a function that answers something: the compiler drops a call that only prefetches.
inline VesselRecord* ListedVessel(const std::vector<VesselRecord*>& list, size_t i) {
#if defined(__GNUC__)
    // Laid out for the short list, where the instructions count; a long one waits on memory.
    const size_t n = list.size();
    if (__builtin_expect(n >= kFetchAheadFrom, 0)) {
        if (i + kRecordsAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(list[i + kRecordsAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (i + kInterfacesAhead < n) {
            __builtin_prefetch(list[i + kInterfacesAhead]->iface);
        }
    }
#endif
    return list[i];
}

}  // namespace host::detail
