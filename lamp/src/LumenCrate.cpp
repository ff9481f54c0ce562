// The lamp's set-up: its members and lights, and the freight record it answers carriers with.
#include "lamp/src/LumenCrate.h"

#include <cmath>

namespace QERN {

namespace {

// The beacon on top of the lamp: a steady diffuse light, off until unpacked.
const VECTOR3 kBeaconPosition = _V(0.0, 2.55, 0.65);  // vessel frame [m]
const VECTOR3 kBeaconColour = _V(1.0, 1.0, 1.0);      // red, green, blue
const double kBeaconSize = 2.0;
const double kBeaconFalloff = 0.2;

// The floodlight: forward and tilted 20 degrees down.
const double kSpotTilt = -20.0 * RAD;
const VECTOR3 spotDirection = _V(0.0, std::sin(kSpotTilt), std::cos(kSpotTilt));
const VECTOR3 kSpotPosition = _V(0.0, 2.55, 0.5);  // vessel frame [m]
const double kSpotRange = 10.0;                    // [m]
const double kSpotAttenuation0 = 0.001;
const double kSpotAttenuation1 = 0.0;
const double kSpotAttenuation2 = 0.005;
const double kSpotUmbra = PI / 4.0;
const double kSpotPenumbra = PI / 2.0;
const COLOUR4 kSpotDiffuse = {1.0f, 1.0f, 1.0f, 0.0f};
const COLOUR4 kSpotSpecular = {1.0f, 1.0f, 1.0f, 0.0f};
const COLOUR4 kSpotAmbient = {0.0f, 0.0f, 0.0f, 0.0f};

// What the lamp is as cargo: five lamps once unpacked, standing 2.9 m high.
FreightInfo InitialInfo() {
    FreightInfo info;
    info.type = UNPACKABLE_ONLY;
    info.spawnCount = 5;
    info.unpackedHeight = 2.9;  // [m]
    return info;
}

}  // namespace

LumenCrate::LumenCrate(OBJHANDLE hVessel, int flightModel)
    : VESSEL4(hVessel, flightModel),
      beaconPosition(kBeaconPosition),
      beaconColour(kBeaconColour),
      beacon(),
      spotLight(nullptr),
      info(InitialInfo()),
      attachment(nullptr) {
    beacon.shape = BEACONSHAPE_DIFFUSE;
    beacon.pos = &beaconPosition;
    beacon.col = &beaconColour;
    beacon.size = kBeaconSize;
    beacon.falloff = kBeaconFalloff;
    beacon.period = 0.0;  // steady
    beacon.duration = 0.0;
    beacon.tofs = 0.0;
    beacon.active = false;
}

void LumenCrate::clbkSetClassCaps(FILEHANDLE /*cfg*/) {
    SetEnableFocus(false);
    AddBeacon(&beacon);
    spotLight = AddSpotLight(kSpotPosition, spotDirection, kSpotRange, kSpotAttenuation0,
                             kSpotAttenuation1, kSpotAttenuation2, kSpotUmbra, kSpotPenumbra,
                             kSpotDiffuse, kSpotSpecular, kSpotAmbient);
    ApplyPackedConfiguration();
}

FreightInfo LumenCrate::GetFreightInfo() {
    return info;
}

OBJHANDLE LumenCrate::GetFreightHandle() {
    return GetHandle();
}

ATTACHMENTHANDLE LumenCrate::GetFreightAttachment() {
    return attachment;
}

}  // namespace QERN
