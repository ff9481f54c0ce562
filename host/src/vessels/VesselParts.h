// Host-internal: the parts of a vessel beyond its core record (thrusters and their groups,
// exhaust, docks and their links, animations, aerodynamic definitions, visuals and radios), made
// on the vessel's first use of any of them. Every part a handle points at stays, flagged dead,
// until Reset, as the core records do, so that a stale handle is always recognised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/src/files/Log.h"
#include "host/src/files/MeshFiles.h"
#include "host/src/world/World.h"

namespace host::detail {

// What every step reads comes first.
struct ThrusterRecord {
    VECTOR3 pos{};
    VECTOR3 dir{};         // unit, or zero for a thruster that pushes nowhere
    double maxThrust = 0;  // at full level, vacuum [N]
    double isp = 0;        // vacuum [m/s]
    PropellantRecord* tank = nullptr;
    double level = 0;
    double stepLevel = 0;  // added to the level in the next step only
    VesselRecord* owner = nullptr;
    double ispRef = 0;      // at pressure pRef, 0 when the ISP does not change with pressure
    double pRef = 101.4e3;  // [Pa]
    bool firing = false;    // in its vessel's list of firing thrusters
    bool alive = true;
};
// What a step reads of a thruster: its first bytes, up to its level for the next step.
constexpr size_t kThrusterStepBytes = offsetof(ThrusterRecord, stepLevel) + sizeof(double);

// Records that keep their addresses, made in blocks of growing size, so that the records a
// vessel makes one after the other lie together and a walk over them runs through memory in
// order.
template <typename T>
class RecordBlocks {
public:
    T* Make() {
        if (blocks.empty() || used == blocks.back().size) {
            size_t size = blocks.empty() ? kFirstBlock : 2 * blocks.back().size;
            blocks.push_back({std::make_unique<T[]>(size), size});
            used = 0;
        }
        return &blocks.back().items[used++];
    }

private:
    static constexpr size_t kFirstBlock = 8;
    struct Block {
        std::unique_ptr<T[]> items;
        size_t size;
    };
    std::vector<Block> blocks;
    size_t used = 0;
};

struct ThrusterGroupRecord {
    VesselRecord* owner = nullptr;
    THGROUP_TYPE type = THGROUP_USER;
    std::vector<ThrusterRecord*> thrusters;
    bool alive = true;
};

struct ExhaustRecord {
    ThrusterRecord* thruster = nullptr;  // null with `level` given
    const double* level = nullptr;
    double lscale = 0, wscale = 0;
    bool alive = true;
};

struct StreamRecord {
    VesselRecord* owner = nullptr;
    ThrusterRecord* thruster = nullptr;  // null for a stream of its own level
    PARTICLESTREAMSPEC spec{};
    bool alive = true;
};

struct DockLink;

struct NavTransmitter;

struct DockRecord {
    VesselRecord* owner = nullptr;
    VECTOR3 pos{}, dir{}, rot{};
    DockLink* link = nullptr;  // null when free
    bool ids = false;          // its instrument docking system transmits
    DWORD idsChannel = 0;
    bool alive = true;
    NavTransmitter* idsTransmitter = nullptr;  // made when first asked for
};

// A navigation transmitter of a vessel: its transponder, or the instrument docking system of
// one of its docks. It transmits while its owner has it switched on.
struct NavTransmitter {
    DWORD type = 0;  // TRANSMITTER_XPDR or TRANSMITTER_IDS
    VesselRecord* vessel = nullptr;
    DockRecord* dock = nullptr;  // the IDS's dock
    std::string descr;
    bool alive = true;
};

// Two docked vessels: the follower stands at `pos` with orientation `rot` in the leader's frame
// and moves with it. A dock the vessels lack (a scenario's DOCKINFO naming a dock of a vessel
// whose module is missing) is null and keeps its index for the saved line.
struct DockLink {
    VesselRecord* leader = nullptr;
    VesselRecord* follower = nullptr;
    DockRecord* leaderDock = nullptr;
    DockRecord* followerDock = nullptr;
    int leaderIndex = -1;  // of a null dock
    int followerIndex = -1;
    MATRIX3 rot{};
    VECTOR3 pos{};
    bool atDocks = true;  // made at the docks, not where the two stood
    bool alive = true;
};

struct AnimationComponentRecord {
    VesselRecord* owner = nullptr;
    UINT anim = 0;
    double state0 = 0, state1 = 1;
    MGROUP_TRANSFORM* transform = nullptr;  // the module's own object
    AnimationComponentRecord* parent = nullptr;
    bool alive = true;
};

struct AnimationRecord {
    double state = 0;
    bool alive = true;
    std::vector<AnimationComponentRecord*> components;
};

struct AirfoilRecord {
    VesselRecord* owner = nullptr;
    AIRFOIL_ORIENTATION align = LIFT_VERTICAL;
    VECTOR3 ref{};
    AirfoilCoeffFunc cf = nullptr;
    AirfoilCoeffFuncEx cfEx = nullptr;
    void* context = nullptr;
    double c = 0, S = 0, A = 0;
    bool alive = true;
};

struct ControlSurfaceRecord {
    VesselRecord* owner = nullptr;
    AIRCTRL_TYPE type = AIRCTRL_ELEVATOR;
    double area = 0, dCl = 0;
    VECTOR3 ref{};
    int axis = AIRCTRL_AXIS_AUTO;
    UINT anim = static_cast<UINT>(-1);
    bool alive = true;
};

struct MeshTemplate {
    std::string name;
    bool alive = true;
    // The groups, read from the file when the mesh is loaded, or made by the module; each keeps
    // its place while groups are added.
    std::vector<std::unique_ptr<MeshGroupData>> groups;
};

// The thrusters of a vessel and what their step gave. What a step reads comes first.
struct ThrusterSet {
    // The thrusters with a level above 0 or one for the next step, the only ones a step reads;
    // one whose levels fall to 0 leaves at the next step.
    std::vector<ThrusterRecord*> firing;
    // In the vessel frame: what the thrusters gave in the last step, and the whole force of the
    // step with what AddForce asked; `added` waits for the next step.
    VECTOR3 thrust{}, thrustTorque{};
    VECTOR3 force{}, torque{};
    VECTOR3 addedForce{}, addedTorque{};
    VECTOR3 angularVel{};  // about the vessel's own axes [rad/s]
    VECTOR3 angularAcc{};
    double stepMass = 0;            // before the last step's burn [kg]
    std::uint64_t burntInStep = 0;  // the world's step in which its thrusters last burnt
    // What the loads of the last frame it flew leading its structure gave per unit of mass (own
    // frame), that frame's step (0 before any) and the structure's count of vessels then: the
    // next frame's midpoint method starts from them.
    VECTOR3 ratesAccel{}, ratesTau{};
    std::uint64_t ratesStep = 0;
    int ratesMembers = 0;

    RecordBlocks<ThrusterRecord> records;    // every thruster it made, live or dead
    std::vector<ThrusterRecord*> thrusters;  // live, in creation order
    ThrusterGroupRecord* standard[THGROUP_ATT_BACK + 1] = {};  // by type, null when undefined
    std::vector<ThrusterGroupRecord*> user;
    std::vector<ExhaustRecord> exhausts;  // by index; deleted ones stay, dead
    std::vector<StreamRecord*> streams;
    int attitudeMode = RCS_ROT;
    DWORD adCtrlMode = 0;
    StatusList<VESSELSTATUS2::THRUSTSPEC> levelLists;  // THLEVEL lines read
};

// The docks of a vessel and its links to others; the links, which a step reads, first.
struct DockSet {
    std::vector<DockLink*> links;    // every live link of the vessel, as leader or follower
    DockLink* leaderLink = nullptr;  // the link it follows by, null when it leads its structure
    std::vector<DockRecord*> docks;  // live, in creation order
    // What its scenario block's DOCKINFO lines ask for, docked once every vessel is loaded.
    struct Wanted {
        int own;
        int partner;
        std::string name;
    };
    std::vector<Wanted> wanted;
    bool unplaced = false;  // its block gave no state it could take: its dock places it
};

// A drag element: drag coefficient level x factor at ref, the level read each frame from where
// the module keeps it.
struct DragElementRecord {
    const double* level = nullptr;
    double factor = 0;
    VECTOR3 ref{};
};

// The aerodynamic definitions, at the simulator's defaults until a module sets them.
struct AeroSet {
    std::vector<AirfoilRecord*> airfoils;
    std::vector<ControlSurfaceRecord*> controlSurfaces;
    double controlLevels[AIRCTRL_RUDDERTRIM + 1] = {};
    std::vector<DragElementRecord> dragElements;
    LiftCoeffFunc liftFunc = nullptr;
    double pitchScale = 0, yawScale = 0, bankScale = 0, trimScale = 0;
    double wingAspect = 1, wingEffectiveness = 2.8;
    VECTOR3 rotDrag{{0.01, 0.01, 0.01}};
    double cw[4] = {0.1, 0.3, 0.3, 0.3};  // z positive, z negative, x, y
    double cogElevation = 0;
    double frictionLng = 0, frictionLat = 0;
    unsigned notFiniteSaid = 0;  // the AirSource bits whose loads the log has called not finite
};

// The highest channel of the simulator's radios: 108.00 to 139.95 MHz in 50 kHz steps.
constexpr DWORD kMaxNavChannel = 639;
constexpr double kNavChannelBase = 108.0;  // MHz
constexpr double kNavChannelStep = 0.05;   // MHz

struct VisualSet {
    std::map<UINT, WORD> meshVisibility;  // by mesh index; MESHVIS_EXTERNAL when missing
    std::map<UINT, VECTOR3> meshOffsets;
    VECTOR3 cameraOffset{};
    VECTOR3 cameraDirection{{0, 0, 1}};
    bool transponder = false;
    DWORD transponderChannel = 0;
    std::vector<DWORD> navChannels;
    NavTransmitter* xpdr = nullptr;  // made when first asked for
};

// What a vessel sets that only answers its own queries headless.
struct SettingsSet {
    PROPELLANT_HANDLE defaultPropellant = nullptr;
    double wheelbrake[2] = {0, 0};  // left, right
    double clipRadius = 0;
    double gravityGradientDamping = 0;
    bool nosewheelSteering = false;
    std::vector<UINT> sequences;  // the old interface's sequences, as animation indices
};

// The docks' links and the thrusters' step fields, which a step reads, come first: the step asks
// ahead for the bytes from the start up to thrusters.burntInStep.
struct VesselParts {
    DockSet docks;
    ThrusterSet thrusters;
    std::vector<AnimationRecord> animations;  // by index; deleted ones stay, dead
    AeroSet aero;
    VisualSet visuals;
    SettingsSet settings;
};

// Records of one kind behind the handles given out; a handle is looked up, never dereferenced
// unchecked. The table owns the records it makes; a record kept elsewhere until Reset (a
// vessel's thrusters) is only entered.
template <typename T>
class HandleTable {
public:
    T* Make() {
        items.push_back(std::make_unique<T>());
        T* made = items.back().get();
        known.insert(made);
        return made;
    }
    void Enter(T* record) { known.insert(record); }
    // The live record behind H; null for a null, unknown or dead handle.
    T* Find(const void* h) const {
        if (h == nullptr || known.count(h) == 0) {
            return nullptr;
        }
        T* found = static_cast<T*>(const_cast<void*>(h));
        return found->alive ? found : nullptr;
    }
    bool Knows(const void* h) const { return h != nullptr && known.count(h) != 0; }
    void Clear() {
        known.clear();
        items.clear();
    }

private:
    std::vector<std::unique_ptr<T>> items;
    std::unordered_set<const void*> known;
};

struct PartTables {
    HandleTable<ThrusterRecord> thrusters;
    HandleTable<ThrusterGroupRecord> groups;
    HandleTable<StreamRecord> streams;
    HandleTable<DockRecord> docks;
    HandleTable<DockLink> links;
    HandleTable<AnimationComponentRecord> components;
    HandleTable<AirfoilRecord> airfoils;
    HandleTable<ControlSurfaceRecord> controlSurfaces;
    HandleTable<MeshTemplate> meshes;
    HandleTable<NavTransmitter> transmitters;
    std::map<std::string, MeshTemplate*> globalMeshes;  // of oapiLoadMeshGlobal, by name
};

PartTables& Parts();

// The live record behind H, or null with a log line "Host: CALL: null|stale|unknown KIND handle".
template <typename T>
T* LivePart(const HandleTable<T>& table, const void* h, const char* call, const char* kind) {
    T* found = table.Find(h);
    if (found == nullptr) {
        WriteLog(std::string("Host: ") + call + ": " +
                 (h == nullptr     ? "null"
                  : table.Knows(h) ? "stale"
                                   : "unknown") +
                 " " + kind + " handle");
    }
    return found;
}

// FOUND when it is null or one of V's own; otherwise null, with a log line "Host: CALL of V: the
// KIND belongs to another vessel".
template <typename T>
T* OwnedBy(T* found, const VesselRecord& v, const char* call, const char* kind) {
    if (found != nullptr && found->owner != &v) {
        WriteLog(std::string("Host: ") + call + " of " + v.name + ": the " + kind +
                 " belongs to another vessel");
        return nullptr;
    }
    return found;
}

// The live record behind H when it belongs to the vessel behind VESSEL; null otherwise, with
// LivePart's log line for a bad handle but none for another vessel's record.
template <typename T>
T* SelfPart(void* vessel, const HandleTable<T>& table, const void* h, const char* call,
            const char* kind) {
    VesselRecord* v = SelfRecord(vessel, call);
    T* found = LivePart(table, h, call, kind);
    return v != nullptr && found != nullptr && found->owner == v ? found : nullptr;
}

// The vessel's parts, made on first use.
VesselParts& PartsOf(VesselRecord& v);

// Every thruster group of the set dead and out of it; the thrusters stay.
void EndThrusterGroups(ThrusterSet& set);

// A vessel's end: undocked from every partner, every part of it dead. The records stay, with
// the vessel's, until Reset.
void EndVesselParts(VesselRecord& v);

// Every part record gone (Reset).
void ClearVesselParts();

}  // namespace host::detail
