// The cargo operations carriers call: the record, packing, unpacking and draining.
#include <cmath>

#include "peers/cargo/Cargo.h"

namespace cargo {

QERN::CargoData Cargo::GetCargoData() {
    return state;
}

bool Cargo::Pack() {
    if (state.type != QERN::PACKABLE_UNPACKABLE || !state.unpacked) {
        return false;
    }
    state.unpacked = false;
    Reshape(true);
    return true;
}

bool Cargo::Unpack(int /*flag*/) {
    if (!CanUnpack(state.type) || state.unpacked) {
        return false;
    }
    state.unpacked = true;
    Reshape(true);
    return true;
}

double Cargo::DrainResource(double mass) {
    // Written so that NaN gives nothing too.
    if (!(mass > 0.0) || state.resourceMass <= 0.0) {
        return 0.0;
    }
    const double given = std::fmin(mass, state.resourceMass);
    state.resourceMass = given < state.resourceMass ? state.resourceMass - given : 0.0;
    ApplyShape();
    return given;
}

}  // namespace cargo
