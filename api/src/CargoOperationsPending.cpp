// The cargo operations that are not built yet. Each answers what an unbound API answers, so a
// carrier sees a refusal, never a false success.
#include "CargoApi.h"

QERN::AddResult VesselAPI::AddCargo(int, int) {
    return QERN::ADD_INVALID_INDEX;
}

QERN::GrappleResult VesselAPI::GrappleCargo(int) {
    return QERN::GRAPPLE_INVALID_SLOT;
}

QERN::ReleaseResult VesselAPI::ReleaseCargo(int) {
    return QERN::RELEASE_INVALID_SLOT;
}

bool VesselAPI::PackCargo() {
    return false;
}

bool VesselAPI::UnpackCargo() {
    return false;
}

QERN::DeleteResult VesselAPI::DeleteCargo(int) {
    return QERN::DELETE_INVALID_SLOT;
}

double VesselAPI::DrainGrappledResource(const char*, double, int) {
    return 0.0;
}

double VesselAPI::DrainNearbyResource(const char*, double) {
    return 0.0;
}

bool VesselAPI::InBreathableArea() {
    return false;
}

VESSEL* VesselAPI::GetNearestBreathable() {
    return nullptr;
}
