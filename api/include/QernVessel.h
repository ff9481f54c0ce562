// SPDX-License-Identifier: MIT
// The vessel cargo interface: what a carrier vessel calls to carry, take in, set down, pack,
// unpack and drain cargo. Create one per carrier with QERN::Vessel::CreateInstance and delete it
// through the virtual destructor.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "Orbitersdk.h"

namespace QERN {

enum CargoType : int32_t {
    STATIC = 0,
    RESOURCE = 1,
    PACKABLE_UNPACKABLE = 2,
    UNPACKABLE_ONLY = 3,
};

enum UnpackingType : int32_t {
    QERN_RESOURCE = 0,
    QERN_MODULE = 1,
    ORBITER_VESSEL = 2,
    PLUGIN_FREIGHT = 3,
};

enum UnpackingMode : int32_t {
    LANDING = 0,
    DELAYING = 1,
    MANUAL = 2,
};

enum AddResult : int32_t {
    ADD_SUCCESS = 0,
    ADD_INVALID_INDEX = 1,
    ADD_MAX_MASS_EXCEEDED = 2,
    ADD_MAX_TOTAL_MASS_EXCEEDED = 3,
    ADD_SLOT_OCCUPIED = 4,
    ADD_DOORS_CLOSED = 5,
    ADD_INVALID_SLOT = 6,
    ADD_FAILED = 7,
};

enum GrappleResult : int32_t {
    GRAPPLE_SUCCESS = 0,
    GRAPPLE_NOT_IN_RANGE = 1,
    GRAPPLE_MAX_MASS_EXCEEDED = 2,
    GRAPPLE_MAX_TOTAL_MASS_EXCEEDED = 3,
    GRAPPLE_SLOT_OCCUPIED = 4,
    GRAPPLE_DOORS_CLOSED = 5,
    GRAPPLE_INVALID_SLOT = 6,
    GRAPPLE_FAILED = 7,
};

enum ReleaseResult : int32_t {
    RELEASE_SUCCESS = 0,
    RELEASE_NO_EMPTY_POSITION = 1,
    RELEASE_SLOT_EMPTY = 2,
    RELEASE_DOORS_CLOSED = 3,
    RELEASE_INVALID_SLOT = 4,
    RELEASE_FAILED = 5,
};

// There is no value 1.
enum DeleteResult : int32_t {
    DELETE_SUCCESS = 0,
    DELETE_SLOT_EMPTY = 2,
    DELETE_DOORS_CLOSED = 3,
    DELETE_INVALID_SLOT = 4,
    DELETE_FAILED = 5,
};

// The cargo of one slot. When `valid` is false every field is zero. Fields that do not apply to
// the cargo's type are zero or null.
struct CargoInfo {
    bool valid = false;
    const char* name = nullptr;  // the host's own name of the cargo vessel, not a copy
    double mass = 0.0;           // [kg]
    CargoType type = STATIC;
    char* resource = nullptr;                     // RESOURCE: heap copy, the caller frees it
    double resourceMass = 0.0;                    // RESOURCE: kg
    UnpackingType unpackingType = QERN_RESOURCE;  // PACKABLE_UNPACKABLE, UNPACKABLE_ONLY
    int32_t spawnCount = 0;                       // UNPACKABLE_ONLY
    bool breathable = false;                      // PACKABLE_UNPACKABLE, UNPACKABLE_ONLY
    char* spawnModule = nullptr;                  // ORBITER_VESSEL: heap copy, the caller frees it
    UnpackingMode unpackingMode = LANDING;        // ORBITER_VESSEL
    int32_t unpackingDelay = 0;                   // ORBITER_VESSEL with DELAYING, seconds
};

// Frees the record's heap copies (`resource`, `spawnModule`) and sets them to null; `name` is the
// host's and stays. A record that holds no copy is left as it is.
inline void FreeCargoInfoTexts(CargoInfo& info) {
    std::free(info.resource);
    info.resource = nullptr;
    std::free(info.spawnModule);
    info.spawnModule = nullptr;
}

// Slot number -1 asks an operation to choose the slot where its comment says so; a mass limit
// of kNoMassLimit means no limit. Outcomes come as results, never as exceptions.
class Vessel {
public:
    static constexpr double kNoMassLimit = -1.0;

    // The settings' values until the carrier sets them.
    static constexpr double kDefaultMaxCargoMass = kNoMassLimit;       // [kg]
    static constexpr double kDefaultMaxTotalCargoMass = kNoMassLimit;  // [kg]
    static constexpr bool kDefaultInPlaceMode = false;
    static constexpr double kDefaultGrappleRange = 50.0;       // [m]
    static constexpr double kDefaultReleaseVelocity = 0.05;    // [m/s]
    static constexpr int kDefaultReleaseAreaLength = 4;        // [m]
    static constexpr double kDefaultPackingRange = 5.0;        // [m]
    static constexpr double kDefaultResourceRange = 100.0;     // [m]
    static constexpr double kDefaultBreathableRange = 1000.0;  // [m]

    // A new API for `carrier`, bound to the cargo module and the plugin freight registry when
    // both are present. The caller owns it.
    static Vessel* CreateInstance(VESSEL* carrier);

    // The cargo module's version text (owned by the API); null when not bound.
    virtual const char* GetCargoModuleVersion() = 0;

    // Defines, changes or (with a null attachment) removes a slot. -1 is an ordinary number here.
    virtual bool SetSlotAttachment(int slot, ATTACHMENTHANDLE attachment, bool doorOpen) = 0;
    // One slot's door, or every slot's for -1.
    virtual void SetSlotDoor(bool doorOpen, int slot) = 0;

    // Settings, each stored as given; their defaults are the kDefault values above.
    virtual void SetMaxCargoMass(double mass) = 0;       // [kg]
    virtual void SetMaxTotalCargoMass(double mass) = 0;  // [kg]
    virtual void SetInPlaceMode(bool inPlace) = 0;
    virtual void SetGrappleRange(double range) = 0;        // [m]
    virtual void SetReleaseVelocity(double velocity) = 0;  // [m/s]
    virtual void SetReleaseAreaLength(int length) = 0;     // [m]
    virtual void SetPackingRange(double range) = 0;        // [m]
    virtual void SetResourceRange(double range) = 0;       // [m]
    virtual void SetBreathableRange(double range) = 0;     // [m]

    // The catalogue of cargo types that AddCargo creates; names are owned by the API.
    virtual int GetAvailableCargoCount() = 0;
    virtual const char* GetAvailableCargoName(int index) = 0;

    // Queries of one slot (-1 is an ordinary number) or of all slots; doors are not consulted.
    virtual CargoInfo GetCargoInfo(int slot) = 0;
    virtual double GetCargoMass(int slot) = 0;  // -1 when the slot holds no cargo
    virtual double GetTotalCargoMass() = 0;

    // Slot operations: -1 is the first free slot (add, grapple) or first occupied one.
    virtual AddResult AddCargo(int index, int slot) = 0;
    virtual GrappleResult GrappleCargo(int slot) = 0;
    virtual ReleaseResult ReleaseCargo(int slot) = 0;
    virtual bool PackCargo() = 0;
    virtual bool UnpackCargo() = 0;
    virtual DeleteResult DeleteCargo(int slot) = 0;

    // Resource taken from held cargo (-1: any slot holding it) or from cargo and stations nearby;
    // the result is the mass obtained in kg.
    virtual double DrainGrappledResource(const char* resource, double mass, int slot) = 0;
    virtual double DrainNearbyResource(const char* resource, double mass) = 0;

    virtual bool InBreathableArea() = 0;
    virtual VESSEL* GetNearestBreathable() = 0;

    // `name` plus the smallest positive number no vessel bears, as a heap copy that the caller
    // frees; null for a null name.
    virtual char* GetUniqueVesselName(const char* name) = 0;
    // Fills the rotation and elevation of a landed state from its surface position and heading.
    virtual void SetGroundRotation(VESSELSTATUS2* status, double height) = 0;

    virtual ~Vessel() {}
};

}  // namespace QERN
