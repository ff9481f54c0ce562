// SPDX-License-Identifier: MIT
// The vessels of the cargo module, as the vessel cargo API drives them.
#pragma once

#include <cstdint>
#include <string>

#include "QernVessel.h"

namespace QERN {

// A cargo vessel's state; the receiver owns its copy.
struct CargoData {
    CargoType type = STATIC;
    double resourceMass = 0.0;  // [kg]
    std::string resource;
    UnpackingType unpackingType = QERN_RESOURCE;
    int32_t spawnCount = 0;
    bool unpacked = false;
    bool breathable = false;
    double unpackedHeight = 0.0;  // [m]
    std::string notes;            // the cargo module's own; not read by the API
    std::string spawnModule;      // vessel class spawned on unpacking
    UnpackingMode unpackingMode = LANDING;
    int32_t unpackingDelay = 0;  // [s]
};

class CargoVessel : public VESSEL4 {
public:
    CargoVessel(OBJHANDLE hVessel, int fmodel = 1) : VESSEL4(hVessel, fmodel) {}

    virtual CargoData GetCargoData() = 0;
    // Each is true when the cargo did pack, or did unpack.
    virtual bool Pack() = 0;
    virtual bool Unpack(int flag) = 0;  // the API passes 0
    // Gives up to `mass` kg of the cargo's resource; returns what it gave.
    virtual double DrainResource(double mass) = 0;
};

}  // namespace QERN
