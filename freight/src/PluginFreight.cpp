/*
 * Ties a freight's registration to its object's lifetime through the binding, and supplies
 * defaults that refuse packing, unpacking and draining or forward to the shared helpers.
 */
#include "QernPluginFreight.h"

#include "common/GroundPose.h"
#include "common/UniqueName.h"
#include "freight/src/RegistryBinding.h"

namespace QERN {

// Runs before the derived class is constructed, so registration must not call the pure virtual
// operations.
PluginFreight::PluginFreight() : binding(internal::RegisterFreight(this)) {}

PluginFreight::~PluginFreight() {
    internal::DeregisterFreight(binding);
}

void PluginFreight::OnFreightGrappled() {}

void PluginFreight::OnFreightReleased() {}

bool PluginFreight::PackFreight() {
    return false;
}

bool PluginFreight::UnpackFreight() {
    return false;
}

double PluginFreight::DrainFreightResource(double) {
    return 0.0;
}

char* PluginFreight::GetUniqueVesselName(const char* name) {
    return internal::NewUniqueName(name);
}

void PluginFreight::SetGroundRotation(VESSELSTATUS2* status, double height) {
    internal::SetGroundRotation(status, height);
}

}  // namespace QERN
