// The lamp crate: a floodlight that travels packed in a container and, once unpacked, stands as
// five lit lamps. It is custom cargo, driven by any carrier through QERN::PluginFreight.
#pragma once

#include "Orbitersdk.h"
#include "QernPluginFreight.h"

namespace QERN {

class LumenCrate final : public VESSEL4, public PluginFreight {
public:
    LumenCrate(OBJHANDLE hVessel, int flightModel);

    // Lights and the packed configuration; the class file is not read.
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    // The host's state lines, then "Unpacked" 0 or 1.
    void clbkSaveState(FILEHANDLE scn) override;
    // Takes "Unpacked" for itself and hands every other line to the host.
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
    // Ground capture: a crate or lamp touching the ground in flight is set down level at once.
    void clbkPreStep(double simt, double simdt, double mjd) override;

    FreightInfo GetFreightInfo() override;
    OBJHANDLE GetFreightHandle() override;
    // The point created by the configuration in force; unpacking replaces it.
    ATTACHMENTHANDLE GetFreightAttachment() override;
    // Unpacks this crate and spawns the other lamps beside it; false when one cannot be made.
    bool UnpackFreight() override;

private:
    // Height of the packed crate's centre above the ground, m.
    static constexpr double kPackedHeight = 0.65;

    void ApplyPackedConfiguration();
    // With keepPose, a landed lamp is re-seated at its unpacked height, heading kept.
    void ApplyUnpackedConfiguration(bool keepPose);
    // The four touchdown points, sprung for the vessel's mass as it is now.
    void SetLampTouchdownPoints(const VECTOR3 (&positions)[4]);

    // Turns this crate into a standing lamp, alone: the unpacking and every lamp it spawns.
    void BecomeLamp();
    // The lamp of this module behind a vessel handle; null for any other vessel.
    static LumenCrate* FromHandle(OBJHANDLE vessel);

    VECTOR3 beaconPosition;
    VECTOR3 beaconColour;
    BEACONLIGHTSPEC beacon;       // points at the two members above
    LightEmitter* spotLight;      // owned by the host
    FreightInfo info;             // `unpacked` is the only saved state
    ATTACHMENTHANDLE attachment;  // to-parent point "QERN"
};

}  // namespace QERN
