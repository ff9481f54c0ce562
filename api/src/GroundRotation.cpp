// The landed pose, the same computation as the plugin freight base class's.
#include "api/src/CargoApi.h"
#include "common/GroundPose.h"

namespace QERN::internal {

void VesselAPI::SetGroundRotation(VESSELSTATUS2* status, double height) {
    QERN::internal::SetGroundRotation(status, height);
}

}  // namespace QERN::internal
