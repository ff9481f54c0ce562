// VesselAPI, the one implementation of QERN::Vessel. Its operations live in one file per concern:
// ApiBinding.cpp (construction, modules, log), ApiSettings.cpp, SlotTable.cpp,
// CargoCatalogue.cpp, GroundRotation.cpp, CargoQueries.cpp and CargoOperationsPending.cpp.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "QernCargoVessel.h"
#include "QernPluginFreight.h"
#include "QernVessel.h"
#include "platform/Module.h"

// The registry's lookup: the vessel's plugin freight, or null when it is none.
using GetPluginFreightFunction = QERN::PluginFreight* (*)(OBJHANDLE vessel);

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

// A vessel seen as cargo: at most one of `freight` and `cargoVessel` is set.
struct CargoRef {
    VESSEL* vessel = nullptr;
    QERN::PluginFreight* freight = nullptr;
    QERN::CargoVessel* cargoVessel = nullptr;
};

class VesselAPI : public QERN::Vessel {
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

    QERN::CargoInfo GetCargoInfo(int slot) override;
    double GetCargoMass(int slot) override;
    double GetTotalCargoMass() override;

    QERN::AddResult AddCargo(int index, int slot) override;
    QERN::GrappleResult GrappleCargo(int slot) override;
    QERN::ReleaseResult ReleaseCargo(int slot) override;
    bool PackCargo() override;
    bool UnpackCargo() override;
    QERN::DeleteResult DeleteCargo(int slot) override;

    double DrainGrappledResource(const char* resource, double mass, int slot) override;
    double DrainNearbyResource(const char* resource, double mass) override;

    bool InBreathableArea() override;
    VESSEL* GetNearestBreathable() override;

    char* GetUniqueVesselName(const char* name) override;
    void SetGroundRotation(VESSELSTATUS2* status, double height) override;

    // Slot table helpers of the cargo operations.
    bool IsAttachmentValid(ATTACHMENTHANDLE attachment);
    OBJHANDLE GetSlotCargo(int slot);  // only for slots in the table
    FreeSlotResult FindFreeSlot();
    OccupiedSlotResult FindOccupiedSlot();
    // The cargo held at a slot for the read-only queries (door ignored); null when none.
    OBJHANDLE GetHeldCargo(int slot);

    // The vessel's plugin freight or cargo module interface; both null for other vessels.
    CargoRef GetCargoRef(OBJHANDLE vessel);

private:
    bool IsBound() const { return cargoModuleVersion != nullptr; }

    // The catalogue scan, once, by a bound API's constructor.
    void LoadAvailableCargoes();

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
