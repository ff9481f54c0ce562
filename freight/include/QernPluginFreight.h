// SPDX-License-Identifier: MIT
// The base class of custom cargo. A vessel class derives from VESSEL4 first and from
// QERN::PluginFreight second; every carrier's vessel cargo API then finds it through the plugin
// freight registry and drives it through the operations below.
#pragma once

#include <cstdint>

#include "Orbitersdk.h"
#include "QernVessel.h"

namespace QERN {

// What a freight is now. Fields that do not apply to its type are zero.
struct FreightInfo {
    CargoType type = STATIC;
    const char* resource = nullptr;  // owned by the freight, valid while it lives
    double resourceMass = 0.0;       // [kg]
    bool unpacked = false;
    int32_t spawnCount = 0;
    bool breathable = false;
    double unpackedHeight = 0.0;  // height of the centre above the ground when unpacked [m]
};

namespace internal {
// The object's hold on the registry module (defined where it is used).
struct RegistryBinding;
}  // namespace internal

class PluginFreight {
public:
    // Registers the object in the registry for its lifetime; writes the fatal log line and stays
    // unregistered when the registry cannot be bound.
    PluginFreight();
    PluginFreight(const PluginFreight&) = delete;
    PluginFreight& operator=(const PluginFreight&) = delete;

    virtual FreightInfo GetFreightInfo() = 0;
    // The freight's own vessel, the same for its whole life.
    virtual OBJHANDLE GetFreightHandle() = 0;
    // The vessel's first point toward a parent, by which carriers hang it.
    virtual ATTACHMENTHANDLE GetFreightAttachment() = 0;

    virtual void OnFreightGrappled();
    virtual void OnFreightReleased();
    virtual bool PackFreight();                        // false: not supported
    virtual bool UnpackFreight();                      // false: not supported
    virtual double DrainFreightResource(double mass);  // the mass given [kg]; 0: not supported

    // As the vessel cargo API's operations of the same names.
    virtual char* GetUniqueVesselName(const char* name);
    virtual void SetGroundRotation(VESSELSTATUS2* status, double height);

    // Deregisters the object.
    virtual ~PluginFreight();

private:
    internal::RegistryBinding* binding;
};

}  // namespace QERN
