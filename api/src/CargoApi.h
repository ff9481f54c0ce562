// VesselAPI, the one implementation of QERN::Vessel, with the helpers its operations share. Its
// operations live in one file per concern under api/src/, named beside each group below.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "QernCargoVessel.h"
#include "QernPluginFreight.h"
#include "QernVessel.h"
#include "common/Vessel4Cast.h"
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

// The first open slot that is free or occupied. -1 is a legal slot number: `found` alone tells.
struct SlotSearch {
    bool found;
    int slot;
    // The found slot's door, or with none found the last door walked: whether a closed door is
    // the reason.
    bool doorOpen;
    ATTACHMENTHANDLE attachment;  // null when none
    OBJHANDLE cargo;              // null when none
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
    double resourceMass = 0.0;    // [kg]
    double unpackedHeight = 0.0;  // [m]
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
    // Binding of the cargo module and the registry (ApiBinding.cpp).
    explicit VesselAPI(VESSEL* carrier);
    ~VesselAPI() override;
    VesselAPI(const VesselAPI&) = delete;
    VesselAPI& operator=(const VesselAPI&) = delete;

    const char* GetCargoModuleVersion() override;

    // The slot table (SlotTable.cpp).
    bool SetSlotAttachment(int slot, ATTACHMENTHANDLE attachment, bool doorOpen) override;
    void SetSlotDoor(bool doorOpen, int slot) override;

    // The nine settings, stored as given; the operations that read them check nothing either.
    void SetMaxCargoMass(double mass) override { maxCargoMass = mass; }
    void SetMaxTotalCargoMass(double mass) override { maxTotalCargoMass = mass; }
    void SetInPlaceMode(bool inPlace) override { inPlaceMode = inPlace; }
    void SetGrappleRange(double range) override { grappleRange = range; }
    void SetReleaseVelocity(double velocity) override { releaseVelocity = velocity; }
    void SetReleaseAreaLength(int length) override { releaseAreaLength = length; }
    void SetPackingRange(double range) override { packingRange = range; }
    void SetResourceRange(double range) override { resourceRange = range; }
    void SetBreathableRange(double range) override { breathableRange = range; }

    // The catalogue (CargoCatalogue.cpp, with GetUniqueVesselName).
    int GetAvailableCargoCount() override;
    const char* GetAvailableCargoName(int index) override;

    // The read-only queries (CargoQueries.cpp).
    CargoInfo GetCargoInfo(int slot) override;
    double GetCargoMass(int slot) override;
    double GetTotalCargoMass() override;

    // The cargo operations, one file each.
    AddResult AddCargo(int index, int slot) override;  // CargoAdding.cpp
    GrappleResult GrappleCargo(int slot) override;     // CargoGrappling.cpp
    ReleaseResult ReleaseCargo(int slot) override;     // CargoRelease.cpp
    bool PackCargo() override;                         // CargoPacking.cpp
    bool UnpackCargo() override;                       // CargoPacking.cpp
    DeleteResult DeleteCargo(int slot) override;       // CargoDeletion.cpp

    // Draining (CargoResources.cpp).
    double DrainGrappledResource(const char* resource, double mass, int slot) override;
    double DrainNearbyResource(const char* resource, double mass) override;

    // Breathable cargo (BreathableCargo.cpp).
    bool InBreathableArea() override;
    VESSEL* GetNearestBreathable() override;

    char* GetUniqueVesselName(const char* name) override;                   // CargoCatalogue.cpp
    void SetGroundRotation(VESSELSTATUS2* status, double height) override;  // GroundRotation.cpp

    // ---- Slot table helpers (SlotTable.cpp) ----

    // True for a live child-side point of the carrier; false for a stale handle, another
    // vessel's point or the carrier's own point toward a parent.
    bool IsAttachmentValid(ATTACHMENTHANDLE attachment);
    // The vessel hanging at the slot's point; null when none or the slot is not in the table.
    OBJHANDLE GetSlotCargo(int slot);
    // The one walk of both slot checks for slot -1; `wantCargo` asks for an occupied slot.
    SlotSearch FindSlot(bool wantCargo);
    // The cargo held at a slot for the read-only queries (door ignored); null when none.
    OBJHANDLE GetHeldCargo(int slot);
    // The slot to fill (AddCargo, GrappleCargo) or to empty (ReleaseCargo, DeleteCargo); -1
    // chooses the first free or first occupied slot.
    SlotCheck CheckFreeSlot(int slot);
    SlotCheck CheckOccupiedSlot(int slot);

    // ---- What a vessel is (CargoRecognition.cpp) ----

    // The vessel's plugin freight or cargo module interface; neither for other vessels and for
    // a null vessel.
    CargoRef GetCargoRef(VESSEL* vessel);
    // The same for a vessel a walk already found of a cargo class (HasCargoClass), whose class
    // is not read again.
    CargoRef GetCargoClassRef(VESSEL* vessel);

    // ---- Release and resource helpers ----

    // The release grid (ReleaseGrid.cpp): moves `position` (carrier frame, a slot's point) to the
    // first free point of the release grid beside it; false when the grid within releaseAreaLength
    // is full.
    bool FindReleasePosition(VECTOR3& position);
    // Carrier-frame positions of the landed "QERN" vessels in the band beside the point P, in
    // list order, whether they are cargo of a kind the API drives or not.
    std::vector<VECTOR3> CollectGroundCargo(const VECTOR3& P);
    // CargoResources.cpp: the first slot's cargo that holds `resource` as a RESOURCE cargo with
    // mass left.
    CargoRef FindResourceCargo(const std::string& resource);

    // CargoQueries.cpp: the limit that a cargo of `mass` kg breaks beside the cargo the slots hold
    // now (adding, grappling); a limit of kNoMassLimit is not tested.
    MassLimit BrokenMassLimit(double mass);
    // Whether either mass limit is set: only then is a cargo's mass read to test it.
    bool HasMassLimit() const {
        return maxCargoMass != kNoMassLimit || maxTotalCargoMass != kNoMassLimit;
    }

private:
    bool IsBound() const { return cargoModuleVersion != nullptr; }
    // The searches around the carrier need a bound API and a carrier to measure from.
    bool CanSearchNearby() const { return IsBound() && carrier != nullptr; }

    // GetCargoRef, with the class test left out when `ofCargoClass` says it passed
    // (CargoRecognition.cpp).
    CargoRef Recognise(VESSEL* vessel, bool ofCargoClass);

    // The catalogue scan, once, by a bound API's constructor (CargoCatalogue.cpp).
    void LoadAvailableCargoes();

    // The one check of both slot checks; `wantCargo` asks for an occupied slot (SlotTable.cpp).
    SlotCheck CheckSlot(int slot, bool wantCargo);

    // Calls visit(const CargoRef&) for every cargo vessel and plugin freight of the host's
    // vessel list whose class begins "QERN" and that inReach(OBJHANDLE) accepts, in list order,
    // until visit returns true. Only vessels in reach are looked up in the registry
    // (VesselWalk.h).
    template <typename InReach, typename Visit>
    void ForEachCargo(InReach inReach, Visit visit);

    // Pack (true) or unpack the nearest loose cargo that accepts (CargoPacking.cpp).
    bool ChangeNearbyPacking(bool pack);
    // The nearest unpacked breathable cargo within `range` (edge distance, m); null when none
    // (BreathableCargo.cpp).
    VESSEL* NearestBreathable(double range);
    // Sets the cargo of the slot's point down beside the landed carrier (CargoRelease.cpp).
    ReleaseResult ReleaseOnGround(ATTACHMENTHANDLE slotPoint, const CargoRef& cargo);

    VESSEL* carrier = nullptr;
    char* cargoModuleVersion = nullptr;  // null while the API is unbound
    platform::ModuleHandle pluginFreightModule = nullptr;
    GetPluginFreightFunction getPluginFreight = nullptr;
    // The cargo module's vessels recognised by their type, each type cast once (Recognise).
    Vessel4Caster<CargoVessel> castToCargoVessel;
    std::map<int, CargoSlot> slots;
    std::vector<std::string> availableCargoes;

    double maxCargoMass = kDefaultMaxCargoMass;
    double maxTotalCargoMass = kDefaultMaxTotalCargoMass;
    bool inPlaceMode = kDefaultInPlaceMode;
    double grappleRange = kDefaultGrappleRange;
    double releaseVelocity = kDefaultReleaseVelocity;
    int releaseAreaLength = kDefaultReleaseAreaLength;
    double packingRange = kDefaultPackingRange;
    double resourceRange = kDefaultResourceRange;
    double breathableRange = kDefaultBreathableRange;
};

// What either kind of cargo is (CargoRecognition.cpp).

// The state of either kind of cargo; all zero for neither.
CargoState ReadCargoState(const CargoRef& cargo);

// The parent-side point the cargo hangs by: a freight's own, else the vessel's first; null for
// no vessel.
ATTACHMENTHANDLE CargoHook(const CargoRef& cargo);

// Exact, case-sensitive comparison; a cargo that names no resource matches nothing.
bool HoldsResource(const CargoState& state, const std::string& resource);

}  // namespace QERN::internal
