// Fuzz target: random sequences of the 30 operations of the vessel cargo API on a small world
// holding cargo of every kind, with the world changing behind the API's back between them.
//
// The world: a carrier (four child-side slot points and a parent-side point by which it can hang
// from a stand, as the rack hangs in an XR-2), the stand, a resource station, a vessel whose
// class begins "QERN" but which is no cargo, and loose cargo of the cargo module (static,
// resource, packable, unpack-only), plugin freight of the tests' freight module (resource,
// packable, unpack-only) and lamp crates. The catalogue holds all those classes, a plain
// "QERN" class and a sub-folder. Behind the API's back the target deletes vessels, clears the
// carrier's or a cargo's points, hangs cargo on the stand, makes the host refuse attaching,
// detaching, creating and deleting, flings vessels to positions that are no number or infinitely
// far, sets masses to NaN, infinity or below zero, steps the world and makes new loose cargo.
//
// Every operation runs in a frame of its own, as the host's key events do, so a deletion has
// taken effect before the next operation. After each one the target checks:
// - every vessel hangs at exactly one point of one vessel, or at none (a slot, loose, or gone);
// - GetTotalCargoMass equals the sum over the slots, each GetCargoMass the mass of the vessel at
//   the slot's point, and each GetCargoInfo names that vessel (all zero when there is none);
// - slot results are those the target's own copy of the slot table gives (SlotMirror.h);
// - what an operation changed, comparing the world before and after (WorldSnapshot.h: every
//   listed vessel by name with its class, the vessel and point it hangs at, landed, mass, size
//   and position, all compared exactly):
//   - a failed operation (a result other than success, false, 0 or null) changed nothing. Two
//     exceptions, both the host's or the cargo's doing: AddCargo's ADD_FAILED may leave the new
//     cargo loose where it was made (the host refused the attachment), and lamp crates that
//     refuse an unpacking stay unpacked with the lamps they made so far (their class only);
//   - AddCargo's success added one vessel of the entry's class, at the slot chosen, and changed
//     nothing else; GrappleCargo's moved one loose cargo into that slot; ReleaseCargo's set the
//     slot's cargo loose; DeleteCargo's removed the slot's cargo and nothing else;
//   - a pack or unpack changed one cargo besides refusing lamp crates, and hung or freed
//     nothing (new lamps are loose and of the lamp's class); a drain changed at most one
//     vessel's mass and nothing else, and gave no more than asked;
//   - queries and settings change nothing;
// - after AddCargo or GrappleCargo succeeded, the mass limits set hold: the cargo is no heavier
//   than maxCargoMass and the cargo in the slots, each counted once, weighs no more than
//   maxTotalCargoMass;
// - a cargo grappled, packed, unpacked, drained nearby or found breathable stood within the
//   operation's range (the distances as the operations measure them).
// No crash, no sanitizer report and no leak (the fuzzer's own checks).
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "QernVessel.h"
#include "fuzz/support/FuzzTree.h"
#include "fuzz/support/SlotMirror.h"
#include "fuzz/support/WorldSnapshot.h"
#include "host/Control.h"
#include "platform/Module.h"

namespace {

using fuzz::Check;
using fuzz::Fail;

const char kCarrierClass[] = "Carrier";
const char kCarrierPoints[] =
    "BEGIN_ATTACHMENT\n"
    "C 0 0 0  0 1 0  0 0 1  S0\n"
    "C 2 0 0  0 1 0  0 0 1  S1\n"
    "C 4 0 0  0 1 0  0 0 1  S2\n"
    "C 6 0 0  0 1 0  0 0 1  S3\n"
    "P 0 -2 0  0 -1 0  0 0 1  HOOK\n"
    "END_ATTACHMENT\n";
const int kCarrierSlotPoints = 4;
const char kLampClass[] = "QERN/LumenCrate";

// Classes of loose cargo the target makes; every one is in the catalogue too.
const char* const kLooseClasses[] = {
    "QERN/Container",  "QERN/FuelTank",   "QERN/RamjetFuelTank", "QERN/FuelDepot",
    "QERN/Habitat",    "QERN/ProbeCrate", "QERN/FreightTank",    "QERN/FreightKit",
    "QERN/FreightDud", kLampClass,        "QERN/NotCargo",       "QERNotCargo",
};

const double kMasses[] = {-1.0, -2.0, 0.0, 0.5, 5.0, 50.0, 400.0, 1000.0, 1e9, NAN, INFINITY};
const double kNonFinite[] = {NAN, INFINITY, -INFINITY};
const double kRanges[] = {-1.0, 0.0, 1.0, 5.0, 50.0, 1000.0, 1e12, NAN, INFINITY, -INFINITY};
const int kAreaLengths[] = {-1, 0, 1, 4, 100, INT_MAX, INT_MIN};
const char* const kResources[] = {"fuel", "ramjet fuel", "Fuel", "", nullptr, "fuel,", " fuel"};
const char* const kBaseNames[] = {"Container", "", "CargoCustomLamp", "Fuzz1", nullptr};
const double kSteps[] = {0.1, 1.0, 6.0};
const int kMaxSteps = 96;

template <typename T, size_t N>
const T& Pick(FuzzedDataProvider& input, const T (&table)[N]) {
    return table[input.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

fuzz::FuzzTree& Tree() {
    static fuzz::FuzzTree* tree = [] {
        auto* t = new fuzz::FuzzTree;
        t->Link("Modules/QERN/Cargo.so");
        t->Link("Modules/QERN/PluginFreight.so");
        t->Link("Modules/Tests/ApiTestFreight.so");
        t->Link("Modules/LumenCrate.so");
        for (const char* cargo : {"Container", "FuelTank", "RamjetFuelTank", "FuelDepot", "Habitat",
                                  "ProbeCrate", "LumenCrate"}) {
            t->Link(std::string("Config/Vessels/QERN/") + cargo + ".cfg");
        }
        t->Link("Config/Vessels/FuelStation.cfg");
        t->Link("Config/Vessels/WeatherProbe.cfg");
        const std::string freight =
            "Module = Tests/ApiTestFreight\nSize = 0.65\nMass = 200\n"
            "BEGIN_ATTACHMENT\nEND_ATTACHMENT\n";
        t->Write("Config/Vessels/QERN/FreightTank.cfg",
                 freight +
                     "FreightType = 1\nFreightResource = fuel\nFreightResourceMass = 300\n"
                     "FreightWorks = true\n");
        t->Write("Config/Vessels/QERN/FreightKit.cfg",
                 freight +
                     "FreightType = 2\nFreightBreathable = true\nFreightUnpackedHeight = 1.5\n"
                     "FreightWorks = true\n");
        t->Write("Config/Vessels/QERN/FreightDud.cfg",
                 freight + "FreightType = 3\nFreightSpawnCount = 2\n");
        const std::string plainCargo =
            "Size = 0.65\nMass = 80\n"
            "BEGIN_ATTACHMENT\nP 0 -0.65 0  0 -1 0  0 0 1  QERN\nEND_ATTACHMENT\n";
        t->Write("Config/Vessels/QERN/NotCargo.cfg", plainCargo);
        t->Write("Config/Vessels/QERNotCargo.cfg", plainCargo);
        t->Write("Config/Vessels/QERN/Textures/readme.txt", "not a class\n");
        t->Write("Config/Vessels/Carrier.cfg",
                 std::string("Size = 5\nMass = 1000\n") + kCarrierPoints);
        t->Write("Config/Vessels/Stand.cfg",
                 "Size = 3\nMass = 8000\n"
                 "BEGIN_ATTACHMENT\nC 0 1.2 0  0 1 0  0 0 1  BED\nEND_ATTACHMENT\n");
        t->Open();
        return t;
    }();
    return *tree;
}

// The tests' freight module records every call it answers; the records are dropped after each
// input so that they do not pile up over a run.
void ClearFreightRecords() {
    QERN::platform::ModuleHandle module = QERN::platform::FindLoadedModule("ApiTestFreight");
    for (const char* name : {"ApiTestFreightClearCalls", "ApiTestClearOperations"}) {
        if (auto clear = reinterpret_cast<void (*)()>(QERN::platform::FindExport(module, name))) {
            clear();
        }
    }
}

// The carrier's frame is the local horizon at (0, 0) facing north: x east, z north.
VESSELSTATUS2 StatusAt(double east, double north, double height, bool landed) {
    VESSELSTATUS2 status;
    std::memset(&status, 0, sizeof status);
    status.version = 2;
    char earth[] = "Earth";
    status.rbody = oapiGetGbodyByName(earth);
    const double radius = oapiGetSize(status.rbody);
    if (landed) {
        status.status = 1;
        status.surf_lng = east / radius;
        status.surf_lat = north / radius;
        status.arot.x = host::kStandLevelArot;
    } else {
        // Global frame: x through (0, 0), z east, y north.
        status.rpos = _V(radius + height, north, east);
    }
    return status;
}

OBJHANDLE ByName(const std::string& name) {
    std::string copy(name);
    return oapiGetVesselByName(copy.data());
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// One input's world and the API under test.
class Run {
public:
    explicit Run(FuzzedDataProvider& in) : input(in) {}

    void Build();
    void Go();

private:
    // ---- The world ----
    OBJHANDLE MakeLoose(const std::string& className);
    // A vessel of the list chosen by the input, null when the list is empty.
    OBJHANDLE PickVessel();
    ATTACHMENTHANDLE PickAttachment();
    void CreateCarrierPoints();

    // ---- Operations ----
    void Step();
    void ApiOperation(int op);
    void BehindTheBack(int op);

    // One call of an API operation: its name, the slot number drawn for it and what the target's
    // own slot table says of that slot.
    struct Call {
        const char* name;
        int slot;
        fuzz::SlotMirror::Expected toFill;   // for the operations that fill a slot
        fuzz::SlotMirror::Expected toEmpty;  // for those that empty one
        OBJHANDLE emptied;                   // the cargo at toEmpty's point, or null
    };
    // An operation of the API: `run` calls it and checks its answer and what it changed, but for
    // the operations that change nothing, which ApiOperation checks for any change.
    struct Operation {
        const char* name;
        void (Run::*run)(const Call& call);
        bool changesNothing;
    };
    static const Operation kOperations[];
    static const int kOperationCount;

    void GetCargoModuleVersion(const Call& call);
    void SetSlotAttachment(const Call& call);
    void SetSlotDoor(const Call& call);
    void SetMaxCargoMass(const Call& call);
    void SetMaxTotalCargoMass(const Call& call);
    void SetInPlaceMode(const Call& call);
    void SetGrappleRange(const Call& call);
    void SetReleaseVelocity(const Call& call);
    void SetReleaseAreaLength(const Call& call);
    void SetPackingRange(const Call& call);
    void SetResourceRange(const Call& call);
    void SetBreathableRange(const Call& call);
    void GetAvailableCargoCount(const Call& call);
    void GetAvailableCargoName(const Call& call);
    void QuerySlot(const Call& call);
    void AddCargo(const Call& call);
    void GrappleCargo(const Call& call);
    void ReleaseCargo(const Call& call);
    void PackCargo(const Call& call);
    void UnpackCargo(const Call& call);
    void ChangePacking(const Call& call, bool pack);
    void DeleteCargo(const Call& call);
    void DrainGrappledResource(const Call& call);
    void DrainNearbyResource(const Call& call);
    void Drain(const Call& call, bool grappled);
    void InBreathableArea(const Call& call);
    void GetNearestBreathable(const Call& call);
    void GetUniqueVesselName(const Call& call);
    void SetGroundRotation(const Call& call);
    void Renew(const Call& call);

    // ---- Checks ----
    // Ends the operation's frame and takes the world as it left it.
    void Settle();
    void CheckWorld();
    void CheckSlotView(int slot);
    void ExpectNoChange(const char* operation);
    // The one vessel that moved, with its state before and after; fails unless exactly one
    // vessel changed and none came or went.
    std::string OnlyChanged(const char* operation);
    template <typename Code>
    void CheckSlotCode(const char* operation, const fuzz::SlotMirror::Expected& expected,
                       Code result, Code invalid, Code doorsClosed, Code unsuitable);
    int PointIndex(ATTACHMENTHANDLE point) const {
        return static_cast<int>(carrier->GetAttachmentIndex(point));
    }
    void Changed(const char* operation, const std::string& what);
    // After a cargo came into a slot: the mass limits set hold.
    void CheckLimits(const char* operation, const std::string& cargo);
    // The distance from the carrier's centre to the vessel's, minus its size, as it stood
    // before the operation.
    double EdgeDistance(const std::string& vessel) const;
    // Fails unless the vessel stood within `reach` (edge distance) before the operation.
    void CheckReach(const char* operation, const std::string& vessel, double distance,
                    double reach) const;

    FuzzedDataProvider& input;
    VESSEL* carrier = nullptr;
    std::unique_ptr<QERN::Vessel> api;
    std::unique_ptr<fuzz::SlotMirror> mirror;
    std::vector<ATTACHMENTHANDLE> staleHandles;
    fuzz::WorldSnapshot before;
    fuzz::WorldSnapshot after;
    int made = 0;  // loose cargo made by the target, for unique names
    // The settings the API holds, as a new API starts with them.
    struct Settings {
        double maxCargoMass = QERN::Vessel::kDefaultMaxCargoMass;
        double maxTotalCargoMass = QERN::Vessel::kDefaultMaxTotalCargoMass;
        double grappleRange = QERN::Vessel::kDefaultGrappleRange;
        double packingRange = QERN::Vessel::kDefaultPackingRange;
        double resourceRange = QERN::Vessel::kDefaultResourceRange;
        double breathableRange = QERN::Vessel::kDefaultBreathableRange;
    } settings;
};

void Run::CreateCarrierPoints() {
    for (int i = 0; i < kCarrierSlotPoints; ++i) {
        carrier->CreateAttachment(false, _V(2.0 * i, 0, 0), _V(0, 1, 0), _V(0, 0, 1), "S");
    }
    carrier->CreateAttachment(true, _V(0, -2, 0), _V(0, -1, 0), _V(0, 0, 1), "HOOK");
}

OBJHANDLE Run::MakeLoose(const std::string& className) {
    const double east = input.ConsumeIntegralInRange<int>(-24, 24) * 0.5;
    const double north = input.ConsumeIntegralInRange<int>(-24, 24) * 0.5;
    const bool landed = input.ConsumeIntegralInRange<int>(0, 3) != 0;
    const double height = input.ConsumeIntegralInRange<int>(0, 40);
    const VESSELSTATUS2 status = StatusAt(east, north, height, landed);
    const std::string name = "Loose" + std::to_string(++made);
    return oapiCreateVesselEx(name.c_str(), className.c_str(), &status);
}

void Run::Build() {
    const bool landed = input.ConsumeBool();
    VESSELSTATUS2 status = StatusAt(0, 0, 20, landed);
    OBJHANDLE handle = oapiCreateVesselEx("Carrier", kCarrierClass, &status);
    Check(handle != nullptr, "the carrier was not made");
    carrier = oapiGetVesselInterface(handle);
    status = StatusAt(-8, 0, 0, true);
    Check(oapiCreateVesselEx("Stand", "Stand", &status) != nullptr, "the stand was not made");
    status = StatusAt(0, -30, 0, true);
    Check(oapiCreateVesselEx("Station", "FuelStation", &status) != nullptr,
          "the station was not made");
    const int loose = input.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < loose; ++i) {
        MakeLoose(Pick(input, kLooseClasses));
    }
    api.reset(QERN::Vessel::CreateInstance(carrier));
    Check(api->GetCargoModuleVersion() != nullptr, "the API is not bound");
    mirror = std::make_unique<fuzz::SlotMirror>(carrier);
    // Most runs start with the four slots registered, open.
    if (input.ConsumeIntegralInRange<int>(0, 3) != 0) {
        for (int slot = 0; slot < kCarrierSlotPoints; ++slot) {
            ATTACHMENTHANDLE point = carrier->GetAttachmentHandle(false, slot);
            Check(api->SetSlotAttachment(slot, point, true) ==
                      mirror->SetSlotAttachment(slot, point, true),
                  "SetSlotAttachment of a fresh point");
        }
    }
    host::EndFrame();
    CheckWorld();
}

void Run::Go() {
    for (int step = 0; step < kMaxSteps && input.remaining_bytes() > 0; ++step) {
        Step();
    }
}

OBJHANDLE Run::PickVessel() {
    const DWORD count = oapiGetVesselCount();
    if (count == 0) {
        return nullptr;
    }
    return oapiGetVesselByIndex(input.ConsumeIntegralInRange<int>(0, static_cast<int>(count) - 1));
}

ATTACHMENTHANDLE Run::PickAttachment() {
    switch (input.ConsumeIntegralInRange<int>(0, 8)) {
        case 0:
            return nullptr;
        case 5:
            return carrier->GetAttachmentHandle(true, 0);
        case 6: {
            VESSEL* stand = oapiGetVesselInterface(ByName("Stand"));
            return stand != nullptr ? stand->GetAttachmentHandle(false, 0) : nullptr;
        }
        case 7: {
            VESSEL* vessel = oapiGetVesselInterface(PickVessel());
            return vessel != nullptr ? vessel->GetAttachmentHandle(true, 0) : nullptr;
        }
        case 8:
            return staleHandles.empty() ? nullptr
                                        : staleHandles[input.ConsumeIntegralInRange<size_t>(
                                              0, staleHandles.size() - 1)];
        default:
            return carrier->GetAttachmentHandle(false, input.ConsumeIntegralInRange<int>(0, 3));
    }
}

void Run::Step() {
    // The operations of the API, then what happens behind its back.
    const int kWorldActions = 11;
    const int op = input.ConsumeIntegralInRange<int>(0, kOperationCount + kWorldActions - 1);
    before = fuzz::TakeSnapshot();
    if (op < kOperationCount) {
        ApiOperation(op);
    } else {
        BehindTheBack(op - kOperationCount);
        host::EndFrame();
    }
    CheckWorld();
}

void Run::Settle() {
    host::EndFrame();
    after = fuzz::TakeSnapshot();
}

void Run::Changed(const char* operation, const std::string& what) {
    Fail(std::string(operation) + ": " + what,
         fuzz::Describe(fuzz::Compare(before, after), before, after));
}

void Run::CheckLimits(const char* operation, const std::string& cargo) {
    const double mass = after.at(cargo).mass;
    Check(settings.maxCargoMass == QERN::Vessel::kNoMassLimit || mass <= settings.maxCargoMass,
          std::string(operation) + " took a cargo heavier than the limit",
          std::to_string(mass) + " kg for " + std::to_string(settings.maxCargoMass));
    // The cargo held, each once: two slot numbers may share a point, and GetTotalCargoMass then
    // counts its cargo twice (the sum over the slots), which the limit check does not foresee.
    // The total is added in slot order, the check in another: rounding may differ.
    std::set<OBJHANDLE> held;
    double total = 0.0;
    for (const auto& entry : mirror->Slots()) {
        OBJHANDLE inSlot = mirror->HeldCargo(entry.first);
        if (inSlot != nullptr && held.insert(inSlot).second) {
            total += oapiGetMass(inSlot);
        }
    }
    Check(settings.maxTotalCargoMass == QERN::Vessel::kNoMassLimit ||
              total <= settings.maxTotalCargoMass + 1e-12 * std::fabs(settings.maxTotalCargoMass),
          std::string(operation) + " went past the total mass limit",
          std::to_string(total) + " kg for " + std::to_string(settings.maxTotalCargoMass));
}

double Run::EdgeDistance(const std::string& vessel) const {
    VECTOR3 centre;
    carrier->GetGlobalPos(centre);
    const fuzz::VesselState& state = before.at(vessel);
    return length(state.pos - centre) - state.size;
}

void Run::CheckReach(const char* operation, const std::string& vessel, double distance,
                     double reach) const {
    Check(distance <= reach + 1e-9, std::string(operation) + " reached a vessel out of reach",
          fuzz::Describe(vessel, before.at(vessel)) + " at " + std::to_string(distance) +
              " m for " + std::to_string(reach));
}

void Run::ExpectNoChange(const char* operation) {
    if (!fuzz::Compare(before, after).Empty()) {
        Changed(operation, "changed the world");
    }
}

std::string Run::OnlyChanged(const char* operation) {
    const fuzz::SnapshotDiff diff = fuzz::Compare(before, after);
    if (!diff.removed.empty() || !diff.added.empty() || diff.changed.size() != 1) {
        Changed(operation, "did not change exactly one vessel");
    }
    return diff.changed.front();
}

template <typename Code>
void Run::CheckSlotCode(const char* operation, const fuzz::SlotMirror::Expected& expected,
                        Code result, Code invalid, Code doorsClosed, Code unsuitable) {
    using Outcome = fuzz::SlotMirror::Outcome;
    Code code = invalid;
    switch (expected.outcome) {
        case Outcome::READY:
            Check(result != invalid && result != doorsClosed && result != unsuitable,
                  std::string(operation) + " refused a slot that serves",
                  "result " + std::to_string(result));
            return;
        case Outcome::DOORS_CLOSED:
            code = doorsClosed;
            break;
        case Outcome::UNSUITABLE:
            code = unsuitable;
            break;
        case Outcome::INVALID:
            break;
    }
    Check(result == code, std::string(operation) + " answered another slot result",
          "expected " + std::to_string(code) + ", got " + std::to_string(result));
}

// The operations of the API, in the order of the interface; an input's operation number picks
// one.
const Run::Operation Run::kOperations[] = {
    {"GetCargoModuleVersion", &Run::GetCargoModuleVersion, true},
    {"SetSlotAttachment", &Run::SetSlotAttachment, true},
    {"SetSlotDoor", &Run::SetSlotDoor, true},
    {"SetMaxCargoMass", &Run::SetMaxCargoMass, true},
    {"SetMaxTotalCargoMass", &Run::SetMaxTotalCargoMass, true},
    {"SetInPlaceMode", &Run::SetInPlaceMode, true},
    {"SetGrappleRange", &Run::SetGrappleRange, true},
    {"SetReleaseVelocity", &Run::SetReleaseVelocity, true},
    {"SetReleaseAreaLength", &Run::SetReleaseAreaLength, true},
    {"SetPackingRange", &Run::SetPackingRange, true},
    {"SetResourceRange", &Run::SetResourceRange, true},
    {"SetBreathableRange", &Run::SetBreathableRange, true},
    {"GetAvailableCargoCount", &Run::GetAvailableCargoCount, true},
    {"GetAvailableCargoName", &Run::GetAvailableCargoName, true},
    // Each query looks at one slot's record and mass; CheckWorld asks the total after every step.
    {"GetCargoInfo", &Run::QuerySlot, true},
    {"GetCargoMass", &Run::QuerySlot, true},
    {"GetTotalCargoMass", &Run::QuerySlot, true},
    {"AddCargo", &Run::AddCargo, false},
    {"GrappleCargo", &Run::GrappleCargo, false},
    {"ReleaseCargo", &Run::ReleaseCargo, false},
    {"PackCargo", &Run::PackCargo, false},
    {"UnpackCargo", &Run::UnpackCargo, false},
    {"DeleteCargo", &Run::DeleteCargo, false},
    {"DrainGrappledResource", &Run::DrainGrappledResource, false},
    {"DrainNearbyResource", &Run::DrainNearbyResource, false},
    {"InBreathableArea", &Run::InBreathableArea, true},
    {"GetNearestBreathable", &Run::GetNearestBreathable, true},
    {"GetUniqueVesselName", &Run::GetUniqueVesselName, true},
    {"SetGroundRotation", &Run::SetGroundRotation, true},
    // The destructor, with a new API made in its place.
    {"~Vessel", &Run::Renew, true},
};
const int Run::kOperationCount = sizeof kOperations / sizeof kOperations[0];

void Run::ApiOperation(int op) {
    const Operation& operation = kOperations[op];
    const int slot = input.ConsumeIntegralInRange<int>(-1, 5);
    const fuzz::SlotMirror::Expected toFill = mirror->Check(slot, false);
    const fuzz::SlotMirror::Expected toEmpty = mirror->Check(slot, true);
    const OBJHANDLE emptied = toEmpty.outcome == fuzz::SlotMirror::Outcome::READY
                                  ? carrier->GetAttachmentStatus(toEmpty.attachment)
                                  : nullptr;
    const Call call = {operation.name, slot, toFill, toEmpty, emptied};
    (this->*operation.run)(call);
    if (operation.changesNothing) {
        Settle();
        ExpectNoChange(operation.name);
    }
}

void Run::GetCargoModuleVersion(const Call&) {
    Check(api->GetCargoModuleVersion() != nullptr, "the API came unbound");
}

void Run::SetSlotAttachment(const Call& call) {
    ATTACHMENTHANDLE point = PickAttachment();
    const bool door = input.ConsumeBool();
    const bool expected = mirror->SetSlotAttachment(call.slot, point, door);
    Check(api->SetSlotAttachment(call.slot, point, door) == expected,
          "SetSlotAttachment answered otherwise than the slot rules");
}

void Run::SetSlotDoor(const Call& call) {
    const bool door = input.ConsumeBool();
    mirror->SetSlotDoor(door, call.slot);
    api->SetSlotDoor(door, call.slot);
}

void Run::SetMaxCargoMass(const Call&) {
    settings.maxCargoMass = Pick(input, kMasses);
    api->SetMaxCargoMass(settings.maxCargoMass);
}

void Run::SetMaxTotalCargoMass(const Call&) {
    settings.maxTotalCargoMass = Pick(input, kMasses);
    api->SetMaxTotalCargoMass(settings.maxTotalCargoMass);
}

void Run::SetInPlaceMode(const Call&) {
    api->SetInPlaceMode(input.ConsumeBool());
}

void Run::SetGrappleRange(const Call&) {
    settings.grappleRange = Pick(input, kRanges);
    api->SetGrappleRange(settings.grappleRange);
}

void Run::SetReleaseVelocity(const Call&) {
    api->SetReleaseVelocity(Pick(input, kRanges));
}

void Run::SetReleaseAreaLength(const Call&) {
    api->SetReleaseAreaLength(Pick(input, kAreaLengths));
}

void Run::SetPackingRange(const Call&) {
    settings.packingRange = Pick(input, kRanges);
    api->SetPackingRange(settings.packingRange);
}

void Run::SetResourceRange(const Call&) {
    settings.resourceRange = Pick(input, kRanges);
    api->SetResourceRange(settings.resourceRange);
}

void Run::SetBreathableRange(const Call&) {
    settings.breathableRange = Pick(input, kRanges);
    api->SetBreathableRange(settings.breathableRange);
}

void Run::GetAvailableCargoCount(const Call&) {
    Check(api->GetAvailableCargoCount() > 0, "the catalogue is empty");
}

void Run::GetAvailableCargoName(const Call&) {
    const int count = api->GetAvailableCargoCount();
    const int index = input.ConsumeIntegralInRange<int>(-1, count);
    const bool inRange = index >= 0 && index < count;
    Check((api->GetAvailableCargoName(index) != nullptr) == inRange,
          "GetAvailableCargoName answered an index wrongly", std::to_string(index));
}

void Run::QuerySlot(const Call& call) {
    CheckSlotView(call.slot);
}

void Run::AddCargo(const Call& call) {
    const int count = api->GetAvailableCargoCount();
    const int index = input.ConsumeIntegralInRange<int>(-1, count);
    const QERN::AddResult result = api->AddCargo(index, call.slot);
    Settle();
    if (index < 0 || index >= count) {
        Check(result == QERN::ADD_INVALID_INDEX, "AddCargo took a bad index");
        ExpectNoChange(call.name);
        return;
    }
    CheckSlotCode(call.name, call.toFill, result, QERN::ADD_INVALID_SLOT, QERN::ADD_DOORS_CLOSED,
                  QERN::ADD_SLOT_OCCUPIED);
    const fuzz::SnapshotDiff diff = fuzz::Compare(before, after);
    const std::string className = std::string("QERN/") + api->GetAvailableCargoName(index);
    if (result == QERN::ADD_SUCCESS || (result == QERN::ADD_FAILED && !diff.Empty())) {
        if (!diff.removed.empty() || !diff.changed.empty() || diff.added.size() != 1) {
            Changed(call.name, "did not add exactly one vessel");
        }
        const fuzz::VesselState& added = after.at(diff.added.front());
        Check(added.className == className, "AddCargo made another class",
              added.className + " for " + className);
        if (result == QERN::ADD_SUCCESS) {
            CheckLimits(call.name, diff.added.front());
            Check(added.parent == "Carrier" &&
                      added.parentPoint == PointIndex(call.toFill.attachment),
                  "AddCargo's cargo is not in the slot chosen",
                  fuzz::Describe(diff.added.front(), added));
        } else {
            Check(added.parent.empty(), "a cargo AddCargo failed to attach hangs",
                  fuzz::Describe(diff.added.front(), added));
        }
    } else {
        ExpectNoChange(call.name);
    }
}

void Run::GrappleCargo(const Call& call) {
    const QERN::GrappleResult result = api->GrappleCargo(call.slot);
    Settle();
    CheckSlotCode(call.name, call.toFill, result, QERN::GRAPPLE_INVALID_SLOT,
                  QERN::GRAPPLE_DOORS_CLOSED, QERN::GRAPPLE_SLOT_OCCUPIED);
    if (result == QERN::GRAPPLE_SUCCESS) {
        const std::string moved = OnlyChanged(call.name);
        const fuzz::VesselState& was = before.at(moved);
        const fuzz::VesselState& now = after.at(moved);
        Check(was.parent.empty() && StartsWith(was.className, "QERN"),
              "GrappleCargo took a vessel that was no loose cargo", fuzz::Describe(moved, was));
        Check(now.parent == "Carrier" && now.parentPoint == PointIndex(call.toFill.attachment),
              "GrappleCargo's cargo is not in the slot chosen", fuzz::Describe(moved, now));
        CheckLimits(call.name, moved);
        // The horizontal distance from the slot's point, in the carrier's frame.
        VECTOR3 P, direction, rotation, local;
        carrier->GetAttachmentParams(call.toFill.attachment, P, direction, rotation);
        carrier->Global2Local(was.pos, local);
        CheckReach(call.name, moved, std::hypot(P.x - local.x, P.z - local.z) - was.size,
                   settings.grappleRange);
    } else {
        ExpectNoChange(call.name);
    }
}

void Run::ReleaseCargo(const Call& call) {
    const QERN::ReleaseResult result = api->ReleaseCargo(call.slot);
    Settle();
    CheckSlotCode(call.name, call.toEmpty, result, QERN::RELEASE_INVALID_SLOT,
                  QERN::RELEASE_DOORS_CLOSED, QERN::RELEASE_SLOT_EMPTY);
    if (result == QERN::RELEASE_SUCCESS) {
        const std::string moved = OnlyChanged(call.name);
        Check(ByName(moved) == call.emptied, "ReleaseCargo freed another vessel than the slot's",
              moved);
        Check(after.at(moved).parent.empty(), "ReleaseCargo's cargo still hangs",
              fuzz::Describe(moved, after.at(moved)));
    } else {
        ExpectNoChange(call.name);
    }
}

void Run::PackCargo(const Call& call) {
    ChangePacking(call, true);
}

void Run::UnpackCargo(const Call& call) {
    ChangePacking(call, false);
}

void Run::ChangePacking(const Call& call, bool pack) {
    const bool changes = pack ? api->PackCargo() : api->UnpackCargo();
    Settle();
    const fuzz::SnapshotDiff diff = fuzz::Compare(before, after);
    Check(diff.removed.empty(), std::string(call.name) + " removed a vessel");
    // Lamp crates that refuse stay unpacked with the lamps they made; any other cargo
    // changes only when it is the one that accepted.
    int others = 0;
    for (const std::string& vessel : diff.changed) {
        const fuzz::VesselState& was = before.at(vessel);
        const fuzz::VesselState& now = after.at(vessel);
        if (was.parent != now.parent || was.parentPoint != now.parentPoint) {
            Changed(call.name, "hung or freed a vessel");
        }
        others += was.className != kLampClass;
        CheckReach(call.name, vessel, EdgeDistance(vessel), settings.packingRange);
    }
    if (others > (changes ? 1 : 0)) {
        Changed(call.name, changes ? "changed more than one cargo" : "failed and changed a cargo");
    }
    for (const std::string& vessel : diff.added) {
        const fuzz::VesselState& now = after.at(vessel);
        if (now.className != kLampClass || !now.parent.empty()) {
            Changed(call.name, "made a vessel that is no loose lamp");
        }
    }
}

void Run::DeleteCargo(const Call& call) {
    const QERN::DeleteResult result = api->DeleteCargo(call.slot);
    Settle();
    CheckSlotCode(call.name, call.toEmpty, result, QERN::DELETE_INVALID_SLOT,
                  QERN::DELETE_DOORS_CLOSED, QERN::DELETE_SLOT_EMPTY);
    if (result == QERN::DELETE_SUCCESS) {
        const fuzz::SnapshotDiff diff = fuzz::Compare(before, after);
        if (diff.removed.size() != 1 || !diff.added.empty() || !diff.changed.empty()) {
            Changed(call.name, "did not remove exactly one vessel");
        }
        const fuzz::VesselState& was = before.at(diff.removed.front());
        Check(was.parent == "Carrier" && was.parentPoint == PointIndex(call.toEmpty.attachment),
              "DeleteCargo removed another vessel than the slot's",
              fuzz::Describe(diff.removed.front(), was));
    } else {
        ExpectNoChange(call.name);
    }
}

void Run::DrainGrappledResource(const Call& call) {
    Drain(call, true);
}

void Run::DrainNearbyResource(const Call& call) {
    Drain(call, false);
}

void Run::Drain(const Call& call, bool grappled) {
    const char* resource = Pick(input, kResources);
    const double wanted = Pick(input, kMasses);
    const double got = grappled ? api->DrainGrappledResource(resource, wanted, call.slot)
                                : api->DrainNearbyResource(resource, wanted);
    Settle();
    Check(
        got == 0.0 || (got > 0.0 && got <= wanted),
        std::string(call.name) + " gave " + std::to_string(got) + " for " + std::to_string(wanted));
    const fuzz::SnapshotDiff diff = fuzz::Compare(before, after);
    if (got == 0.0) {
        ExpectNoChange(call.name);
    } else if (!diff.Empty()) {
        const std::string drained = OnlyChanged(call.name);
        if (!grappled) {
            CheckReach(call.name, drained, EdgeDistance(drained), settings.resourceRange);
        }
        // Its mass is its module's to set: one the target forced on it gives way to the
        // module's own after the drain.
        fuzz::VesselState was = before.at(drained);
        const fuzz::VesselState& now = after.at(drained);
        was.mass = now.mass;
        Check(was == now, std::string(call.name) + " changed more than a cargo's mass",
              fuzz::Describe(drained, now));
    }
}

void Run::InBreathableArea(const Call&) {
    api->InBreathableArea();
}

void Run::GetNearestBreathable(const Call& call) {
    VESSEL* nearest = api->GetNearestBreathable();
    if (nearest != nullptr) {
        host::VesselInfo info{};
        Check(host::Inspect(nearest->GetHandle(), info) && StartsWith(info.className, "QERN"),
              "GetNearestBreathable answered no cargo");
        CheckReach(call.name, info.name, EdgeDistance(info.name), settings.breathableRange);
    }
}

void Run::GetUniqueVesselName(const Call&) {
    const char* base = Pick(input, kBaseNames);
    char* unique = api->GetUniqueVesselName(base);
    Check((unique != nullptr) == (base != nullptr), "GetUniqueVesselName's answer");
    if (unique != nullptr) {
        Check(StartsWith(unique, base) && ByName(unique) == nullptr,
              "GetUniqueVesselName gave a name in use or of another base", unique);
    }
    std::free(unique);
}

void Run::SetGroundRotation(const Call&) {
    VESSELSTATUS2 status = StatusAt(0, 0, 0, true);
    status.surf_hdg = Pick(input, kRanges);
    api->SetGroundRotation(&status, Pick(input, kRanges));
}

void Run::Renew(const Call&) {
    // The destructor, and a new API as a carrier module makes it.
    api.reset(QERN::Vessel::CreateInstance(carrier));
    mirror->Clear();
    settings = Settings();
}

void Run::BehindTheBack(int op) {
    switch (op) {
        case 0: {
            // Any vessel but the carrier, whose module would delete the API with it.
            OBJHANDLE victim = PickVessel();
            if (victim != nullptr && victim != carrier->GetHandle()) {
                VESSEL* vessel = oapiGetVesselInterface(victim);
                for (bool toParent : {true, false}) {
                    for (DWORD i = 0; i < vessel->AttachmentCount(toParent); ++i) {
                        staleHandles.push_back(vessel->GetAttachmentHandle(toParent, i));
                    }
                }
                oapiDeleteVessel(victim, nullptr);
            }
            break;
        }
        case 1:
            for (bool toParent : {true, false}) {
                for (DWORD i = 0; i < carrier->AttachmentCount(toParent); ++i) {
                    staleHandles.push_back(carrier->GetAttachmentHandle(toParent, i));
                }
            }
            carrier->ClearAttachments();
            if (input.ConsumeBool()) {
                CreateCarrierPoints();
            }
            break;
        case 2:
            if (VESSEL* vessel = oapiGetVesselInterface(PickVessel())) {
                if (vessel != carrier) {
                    for (DWORD i = 0; i < vessel->AttachmentCount(true); ++i) {
                        staleHandles.push_back(vessel->GetAttachmentHandle(true, i));
                    }
                    vessel->ClearAttachments();
                }
            }
            break;
        case 3: {
            // Something hangs on the stand: a cargo, or the carrier as in a bay.
            VESSEL* stand = oapiGetVesselInterface(ByName("Stand"));
            VESSEL* child = oapiGetVesselInterface(PickVessel());
            if (stand != nullptr && child != nullptr) {
                stand->AttachChild(child->GetHandle(), stand->GetAttachmentHandle(false, 0),
                                   child->GetAttachmentHandle(true, 0));
            }
            break;
        }
        case 4: {
            const host::Refusal refusals[] = {
                host::Refusal::AttachChild, host::Refusal::DetachChild, host::Refusal::CreateVessel,
                host::Refusal::DeleteVessel};
            const host::Refusal refusal = Pick(input, refusals);
            std::string target;
            switch (input.ConsumeIntegralInRange<int>(0, 2)) {
                case 0:
                    if (OBJHANDLE vessel = PickVessel()) {
                        target = oapiGetVesselInterface(vessel)->GetName();
                    }
                    break;
                case 1:
                    target = Pick(input, kLooseClasses);
                    break;
                default: {
                    // The vessel the next AddCargo or unpacking makes.
                    char* next = api->GetUniqueVesselName(Pick(input, kBaseNames));
                    target = next != nullptr ? next : "";
                    std::free(next);
                    break;
                }
            }
            // Only a live vessel is never deleted: a refused name a later vessel could take
            // would refuse that vessel's deletion after a mass limit turned it away.
            if (refusal != host::Refusal::DeleteVessel || ByName(target) != nullptr) {
                host::Refuse(refusal, target);
            }
            break;
        }
        case 5:
            host::ClearRefusals();
            break;
        case 6: {
            const int frames = input.ConsumeIntegralInRange<int>(1, 4);
            const double dt = Pick(input, kSteps);
            for (int i = 0; i < frames; ++i) {
                host::Step(dt);
            }
            break;
        }
        case 7:
            MakeLoose(Pick(input, kLooseClasses));
            break;
        case 9: {
            // A vessel flung to a position that is no number, or infinitely far.
            VESSEL* vessel = oapiGetVesselInterface(PickVessel());
            if (vessel != nullptr) {
                const double bad = Pick(input, kNonFinite);
                VESSELSTATUS2 status = StatusAt(0, 0, 20, input.ConsumeBool());
                status.rpos.x = bad;
                status.surf_lng = bad;
                vessel->DefSetStateEx(&status);
            }
            break;
        }
        case 10:
            if (VESSEL* vessel = oapiGetVesselInterface(PickVessel())) {
                vessel->SetEmptyMass(Pick(input, kMasses));
            }
            break;
        default: {
            // The carrier lands where it is, or takes off.
            VESSELSTATUS2 status =
                StatusAt(input.ConsumeIntegralInRange<int>(-4, 4), 0, 20, input.ConsumeBool());
            carrier->DefSetStateEx(&status);
            break;
        }
    }
}

void Run::CheckSlotView(int slot) {
    OBJHANDLE held = mirror->HeldCargo(slot);
    const double mass = api->GetCargoMass(slot);
    const double expected = held != nullptr ? oapiGetMass(held) : -1.0;
    Check(mass == expected || (mass != mass && expected != expected),
          "GetCargoMass is not the mass of the vessel at the slot's point",
          "slot " + std::to_string(slot));
    QERN::CargoInfo info = api->GetCargoInfo(slot);
    if (held == nullptr) {
        const bool zero = !info.valid && info.name == nullptr && info.mass == 0.0 &&
                          info.type == 0 && info.resource == nullptr && info.resourceMass == 0.0 &&
                          info.unpackingType == 0 && info.spawnCount == 0 && !info.breathable &&
                          info.spawnModule == nullptr && info.unpackingMode == 0 &&
                          info.unpackingDelay == 0;
        Check(zero, "GetCargoInfo of a slot without cargo is not all zero",
              "slot " + std::to_string(slot));
    } else {
        Check(info.valid && info.name != nullptr &&
                  std::strcmp(info.name, oapiGetVesselInterface(held)->GetName()) == 0,
              "GetCargoInfo does not name the vessel at the slot's point",
              "slot " + std::to_string(slot));
    }
    QERN::FreeCargoInfoTexts(info);
}

void Run::CheckWorld() {
    fuzz::CheckOnePlaceEach();
    const double total = api->GetTotalCargoMass();
    const double expected = mirror->TotalCargoMass();
    Check(total == expected || (total != total && expected != expected),
          "GetTotalCargoMass is not the sum over the slots",
          std::to_string(total) + " for " + std::to_string(expected));
    for (const auto& entry : mirror->Slots()) {
        CheckSlotView(entry.first);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tree();
    host::Reset();
    {
        FuzzedDataProvider input(data, size);
        Run run(input);
        run.Build();
        run.Go();
    }
    host::Reset();
    ClearFreightRecords();
    return 0;
}
