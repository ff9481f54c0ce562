// VesselAPI, the one implementation of QERN::Vessel, with the helpers its operations share. Its
// operations live in one file per concern under api/src/.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "QernCargoVessel.h"
#include "QernPluginFreight.h"
#include "QernVessel.h"
#include "platform/Module.h"

namespace QERN::internal {

// The registry's lookup: the vessel's plugin freight, or null when it is none.
using GetPluginFreightFunction = PluginFreight* (*)(OBJHANDLE vessel);

// True when `value` is at most `limit`. A value or limit that is no number is never within: a
// vessel at a NaN position is out of every reach, and a cargo of NaN mass (or the NaN total it
// makes of the slots) passes no mass limit.
inline bool IsWithin(double value, double limit) {
    return value <= limit;
}

// One entry of the slot table.
struct CargoSlot {
    bool doorOpen;
    ATTACHMENTHANDLE attachment;  // a child-side point of the carrier
};

struct FreeSlotResult {
    int slot;  // -1 when none
    bool doorOpen;
};

struct OccupiedSlotResult {
    int slot;  // -1 when none
    bool doorOpen;
    OBJHANDLE cargo;  // null when none
};

// Whether a slot can serve an operation that fills it (free-slot check) or empties it
// (occupied-slot check). Each operation turns the outcome into its own result code.
enum class SlotOutcome {
    READY,
    INVALID,       // no slots, no such slot, or a stale attachment
    DOORS_CLOSED,  // the slot's door, or for -1 the last door walked
    UNSUITABLE,    // occupied when filling, empty when emptying
};

struct SlotCheck {
    SlotOutcome outcome;
    ATTACHMENTHANDLE attachment;  // the point of the slot to use when READY
    OBJHANDLE cargo;              // the cargo held there when READY for an emptying operation
};

// The operation's code for an outcome that is not READY.
template <typename Code>
Code SlotRefusal(SlotOutcome outcome, Code invalid, Code doorsClosed, Code unsuitable) {
    switch (outcome) {
        case SlotOutcome::DOORS_CLOSED:
            return doorsClosed;
        case SlotOutcome::UNSUITABLE:
            return unsuitable;
        default:
            return invalid;
    }
}

// A vessel seen as cargo: plugin freight (`freight` set), a cargo vessel of the cargo module
// (`cargoVessel` set), or neither (only `vessel` set), which no operation handles as cargo.
struct CargoRef {
    VESSEL* vessel = nullptr;
    PluginFreight* freight = nullptr;
    CargoVessel* cargoVessel = nullptr;

    bool IsCargo() const { return freight != nullptr || cargoVessel != nullptr; }
};

// What the operations read of either kind's record.
struct CargoState {
    CargoType type = STATIC;
    bool unpacked = false;
    bool breathable = false;
    bool hasResource = false;  // a freight may name no resource
    std::string resource;
    double resourceMass = 0.0;    // kg
    double unpackedHeight = 0.0;  // m
};

// The mass limit a cargo would break once held: none, the single-cargo limit (tested first) or
// the total limit.
enum class MassLimit {
    WITHIN,
    CARGO_MASS,
    TOTAL_MASS,
};

class VesselAPI : public Vessel {
public:
    explicit VesselAPI(VESSEL* carrier);
    ~VesselAPI() override;
    VesselAPI(const VesselAPI&) = delete;
    VesselAPI& operator=(const VesselAPI&) = delete;

    const char* GetCargoModuleVersion() override;

    bool SetSlotAttachment(int slot, ATTACHMENTHANDLE attachment, bool doorOpen) override;
    void SetSlotDoor(bool doorOpen, int slot) override;

    void SetMaxCargoMass(double mass) override;
    void SetMaxTotalCargoMass(double mass) override;
    void SetInPlaceMode(bool inPlace) override;
    void SetGrappleRange(double range) override;
    void SetReleaseVelocity(double velocity) override;
    void SetReleaseAreaLength(int length) override;
    void SetPackingRange(double range) override;
    void SetResourceRange(double range) override;
    void SetBreathableRange(double range) override;

    int GetAvailableCargoCount() override;
    const char* GetAvailableCargoName(int index) override;

    CargoInfo GetCargoInfo(int slot) override;
    double GetCargoMass(int slot) override;
    double GetTotalCargoMass() override;

    AddResult AddCargo(int index, int slot) override;
    GrappleResult GrappleCargo(int slot) override;
    ReleaseResult ReleaseCargo(int slot) override;
    bool PackCargo() override;
    bool UnpackCargo() override;
    DeleteResult DeleteCargo(int slot) override;

    double DrainGrappledResource(const char* resource, double mass, int slot) override;
    double DrainNearbyResource(const char* resource, double mass) override;

    bool InBreathableArea() override;
    VESSEL* GetNearestBreathable() override;

    char* GetUniqueVesselName(const char* name) override;
    void SetGroundRotation(VESSELSTATUS2* status, double height) override;

    // ---- Slot table helpers ----

    // True for a live child-side point of the carrier; false for a stale handle, another
    // vessel's point or the carrier's own point toward a parent.
    bool IsAttachmentValid(ATTACHMENTHANDLE attachment);
    // The vessel hanging at the slot's point; null when none or the slot is not in the table.
    OBJHANDLE GetSlotCargo(int slot);
    FreeSlotResult FindFreeSlot();
    OccupiedSlotResult FindOccupiedSlot();
    // The cargo held at a slot for the read-only queries (door ignored); null when none.
    OBJHANDLE GetHeldCargo(int slot);
    // The slot to fill (AddCargo, GrappleCargo) or to empty (ReleaseCargo, DeleteCargo); -1
    // chooses the first free or first occupied slot.
    SlotCheck CheckFreeSlot(int slot);
    SlotCheck CheckOccupiedSlot(int slot);

    // ---- Settings read elsewhere ----

    int ReleaseAreaLength() const { return releaseAreaLength; }

    // ---- What a vessel is ----

    // The vessel's plugin freight or cargo module interface; neither for other vessels and for
    // a null vessel.
    CargoRef GetCargoRef(VESSEL* vessel);
    // The same for a vessel a walk already found of a cargo class (HasCargoClass), whose class
    // is not read again.
    CargoRef GetCargoClassRef(VESSEL* vessel);

    // ---- Release and resource helpers ----

    // Moves `position` (carrier frame, a slot's point) to the first free point of the release
    // grid beside it; false when the grid within releaseAreaLength is full.
    bool FindReleasePosition(VECTOR3& position);
    // Carrier-frame positions of the landed "QERN" vessels in the band beside the point P, in
    // list order, whether they are cargo of a kind the API drives or not.
    std::vector<VECTOR3> CollectGroundCargo(const VECTOR3& P);
    // The first slot's cargo that holds `resource` as a RESOURCE cargo with mass left.
    CargoRef FindResourceCargo(const std::string& resource);

    // The limit that a cargo of `mass` kg breaks beside the cargo the slots hold now (adding,
    // grappling); a limit of kNoMassLimit is not tested.
    MassLimit BrokenMassLimit(double mass);

private:
    bool IsBound() const { return cargoModuleVersion != nullptr; }
    // The searches around the carrier need a bound API and a carrier to measure from.
    bool CanSearchNearby() const { return IsBound() && carrier != nullptr; }

    // GetCargoRef, with the class test left out when `ofCargoClass` says it passed.
    CargoRef Recognise(VESSEL* vessel, bool ofCargoClass);

    // The catalogue scan, once, by a bound API's constructor.
    void LoadAvailableCargoes();

    // The one walk of both slot searches, and the one check of both slot checks; `wantCargo`
    // asks for an occupied slot.
    struct SlotSearch {
        bool found;
        int slot;
        bool doorOpen;
        ATTACHMENTHANDLE attachment;
        OBJHANDLE cargo;
    };
    SlotSearch FindSlot(bool wantCargo);
    SlotCheck CheckSlot(int slot, bool wantCargo);

    // Calls visit(const CargoRef&) for every cargo vessel and plugin freight of the host's
    // vessel list whose class begins "QERN" and that inReach(VESSEL*) accepts, in list order,
    // until visit returns true. Only vessels in reach are looked up in the registry: each lookup
    // asks every registered freight for its handle.
    template <typename InReach, typename Visit>
    void ForEachCargo(InReach inReach, Visit visit);

    // Pack (true) or unpack the nearest loose cargo that accepts.
    bool ChangeNearbyPacking(bool pack);
    // The nearest unpacked breathable cargo within `range` (edge distance, m); null when none.
    VESSEL* NearestBreathable(double range);
    // Sets the cargo of the slot's point down beside the landed carrier.
    ReleaseResult ReleaseOnGround(ATTACHMENTHANDLE slotPoint, const CargoRef& cargo);

    VESSEL* carrier;
    char* cargoModuleVersion;
    platform::ModuleHandle pluginFreightModule;
    GetPluginFreightFunction getPluginFreight;
    std::map<int, CargoSlot> slots;
    std::vector<std::string> availableCargoes;

    double maxCargoMass;
    double maxTotalCargoMass;
    bool inPlaceMode;
    double grappleRange;
    double releaseVelocity;
    int releaseAreaLength;
    double packingRange;
    double resourceRange;
    double breathableRange;
};

// The state of either kind of cargo; all zero for neither.
CargoState ReadCargoState(const CargoRef& cargo);

// Exact, case-sensitive comparison; a cargo that names no resource matches nothing.
bool HoldsResource(const CargoState& state, const std::string& resource);

}  // namespace QERN::internal
