// The one process-wide simulation: bodies, vessel and attachment records, time, focus, refusals
// and events. Records of deleted vessels and removed attachment points stay (flagged dead) until
// Reset, so that a stale handle is always recognised and never aliases a new object.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Orbitersdk.h"
#include "files/TextFields.h"
#include "host/Control.h"
#include "platform/Module.h"

namespace host::detail {

struct VesselRecord;
struct VesselParts;  // vessels/VesselParts.h
struct VesselPartsDeleter {
    void operator()(VesselParts* parts) const;
};

struct Body {
    std::string name;
    double radius;
    double gm;
    VECTOR3 pos;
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

using OvcExit = void (*)(VESSEL*);

struct VesselRecord {
    std::string name;
    std::string className;
    VESSEL* iface = nullptr;
    OvcExit exitFn = nullptr;
    bool hostOwned = false;  // a plain VESSEL the host made and deletes itself
    bool alive = true;       // false once destroyed at the end of a frame
    bool deleting = false;   // marked for deletion in the current frame
    bool listed = false;     // in the vessel list

    Body* body = nullptr;
    VECTOR3 pos{};  // global
    VECTOR3 vel{};  // global
    MATRIX3 rot{};  // vessel axes as columns
    bool landed = false;
    bool contact = false;
    double restTime = 0;   // seconds resting in ground contact while still flying
    Base* base = nullptr;  // the base whose pad the vessel stands on, null when on none
    int pad = -1;          // that pad, from 0

    // What its scenario block's ATTACHED line asks for, linked once every vessel is loaded.
    struct ScenarioLink {
        bool wanted = false;
        int childPoint = 0;   // the vessel's own parent-side point
        int parentPoint = 0;  // the parent's child-side point
        std::string parent;
    } scenarioLink;
    // The fuel lists ParseScenarioLineEx has put in status records, kept while the vessel lives
    // so that a record's pointer never dangles.
    std::deque<std::vector<VESSELSTATUS2::FUELSPEC>> fuelLists;

    double emptyMass = 0;  // MakeVessel starts these at the simulator's defaults
    double size = 1;
    VECTOR3 pmi{};
    VECTOR3 crossSections{};
    bool focusEnabled = true;

    std::vector<TOUCHDOWNVTX> touchdown;
    std::vector<std::string> meshes;
    std::vector<BEACONLIGHTSPEC*> beacons;
    std::vector<std::unique_ptr<LightEmitter>> lights;
    std::vector<PropellantRecord*> propellants;
    std::vector<AttachmentRecord*> parentPoints;  // live, in creation order
    std::vector<AttachmentRecord*> childPoints;
    // Thrusters, docks, animations and the rest, made on first use.
    std::unique_ptr<VesselParts, VesselPartsDeleter> parts;
};

struct World {
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::unique_ptr<VesselRecord>> records;  // every vessel since Reset
    std::vector<VesselRecord*> list;                     // the vessel list
    std::vector<std::unique_ptr<AttachmentRecord>> attachments;
    std::vector<std::unique_ptr<PropellantRecord>> propellants;
    std::vector<std::unique_ptr<LightEmitter>> removedLights;
    std::vector<std::unique_ptr<Base>> bases;  // read as scenarios name them, until Reset
    std::unordered_set<const void*> vesselSet, attachmentSet, propellantSet, baseSet;
    // Live vessels by name in lower case: names are unique without regard to case among them, and
    // a lookup by name must not walk every vessel.
    std::unordered_map<std::string, VesselRecord*> vesselsByName;

    std::vector<VesselRecord*> pendingDeletion;
    std::vector<std::pair<std::string, QERN::platform::ModuleHandle>> modules;

    double simTime = 0;
    double startMjd = 51544.5;  // date at simulation time 0
    double simStep = 0;
    VesselRecord* focus = nullptr;
    VesselRecord* focusAfterDeletion = nullptr;
    bool resetting = false;

    std::vector<std::pair<Refusal, std::string>> refusals;  // names in lower case
    std::vector<std::string> events;
};

World& TheWorld();

// Lookups that never dereference an unknown pointer. Vessel lookups answer live vessels,
// including those marked for deletion.
Body* FindBody(OBJHANDLE h);
Body* FindBodyByName(const std::string& name);
Body* Earth();
VesselRecord* FindVessel(OBJHANDLE h);
VesselRecord* FindVesselByName(const std::string& name);  // listed vessels only
// Whether a live vessel, listed or still being made, bears the name (without regard to case).
bool NameTaken(const std::string& name);
// Enters a live vessel's name in the index, and takes it out once the vessel is dead.
void AddVesselName(VesselRecord& v);
void DropVesselName(const VesselRecord& v);
AttachmentRecord* FindAttachment(ATTACHMENTHANDLE h);  // live points only
bool IsKnownAttachment(ATTACHMENTHANDLE h);            // live or dead
PropellantRecord* FindPropellant(PROPELLANT_HANDLE h);

// The record behind a VESSEL object's own handle, also while the module destroys it; null with a
// log line for an object made for no vessel.
VesselRecord* SelfRecord(void* vessel, const char* call);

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

}  // namespace host::detail
