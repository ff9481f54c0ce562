// The nine settings, stored as given; the operations that read them check nothing either.
#include "CargoApi.h"

namespace QERN::internal {

void VesselAPI::SetMaxCargoMass(double mass) {
    maxCargoMass = mass;
}

void VesselAPI::SetMaxTotalCargoMass(double mass) {
    maxTotalCargoMass = mass;
}

void VesselAPI::SetInPlaceMode(bool inPlace) {
    inPlaceMode = inPlace;
}

void VesselAPI::SetGrappleRange(double range) {
    grappleRange = range;
}

void VesselAPI::SetReleaseVelocity(double velocity) {
    releaseVelocity = velocity;
}

void VesselAPI::SetReleaseAreaLength(int length) {
    releaseAreaLength = length;
}

void VesselAPI::SetPackingRange(double range) {
    packingRange = range;
}

void VesselAPI::SetResourceRange(double range) {
    resourceRange = range;
}

void VesselAPI::SetBreathableRange(double range) {
    breathableRange = range;
}

}  // namespace QERN::internal
