// A cargo class as its class file describes it: the cargo's record when new, and its size and dry
// mass packed and unpacked.
#pragma once

#include "QernCargoVessel.h"
#include "peers/cargo/ItemReader.h"

namespace cargo {

// Height of a packed cargo's centre above the ground [m]: carriers set packed cargo down at it.
const double PACKED_HEIGHT = 0.65;
// Size [m] and dry mass [kg] without a Size or Mass item: the simulator's own defaults. The module
// reads both items itself, since the simulator applies them after the module's set-up.
const double DEFAULT_SIZE = 10.0;
const double DEFAULT_MASS = 1000.0;

struct CargoClass {
    QERN::CargoData data;       // packed, holding its class's ResourceMass
    double packedSize = 0.0;    // mean radius, m
    double unpackedSize = 0.0;  // [m]
    double packedMass = 0.0;    // dry mass, kg
    double unpackedMass = 0.0;  // [kg]
};

// Reads the class items; missing ones take their defaults, bad ones are logged and defaulted.
CargoClass ReadCargoClass(const ItemReader& items);

// Whether cargo of this type can be unpacked (and so be saved unpacked).
bool CanUnpack(QERN::CargoType type);

}  // namespace cargo
