// Ground capture: a crate or lamp that touches the ground in free flight is set down level at
// once, at the height of its configuration, instead of waiting for the host to land it.
#include "common/VesselStatus.h"
#include "lamp/src/LumenCrate.h"

namespace QERN {

void LumenCrate::clbkPreStep(double /*simt*/, double /*simdt*/, double /*mjd*/) {
    const DWORD kLanded = 1;  // bit 0 of the flight status
    if (!GroundContact() || (GetFlightStatus() & kLanded) != 0) {
        return;
    }
    VESSELSTATUS2 status = internal::ReadVesselStatus(*this);
    status.status = 1;
    SetGroundRotation(&status, info.unpacked ? info.unpackedHeight : kPackedHeight);
    DefSetStateEx(&status);
}

}  // namespace QERN
