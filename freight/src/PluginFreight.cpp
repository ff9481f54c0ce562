#include "QernPluginFreight.h"

#include "RegistryBinding.h"
#include "common/GroundPose.h"
#include "common/UniqueName.h"

namespace QERN {

PluginFreight::PluginFreight() : binding(RegisterFreight(this)) {}

PluginFreight::~PluginFreight() {
    DeregisterFreight(binding);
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
    return NewUniqueName(name);
}

void PluginFreight::SetGroundRotation(VESSELSTATUS2* status, double height) {
    QERN::SetGroundRotation(status, height);
}

}  // namespace QERN
