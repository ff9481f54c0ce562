// The two configurations of the lamp: the packed crate and the unpacked lamp standing on three
// feet. Each sets mesh, mass, size, attachment point, inertia, cross sections and touchdown points.
#include <cmath>

#include "common/VesselStatus.h"
#include "lamp/src/LumenCrate.h"

namespace QERN {

namespace {

const char kAttachmentId[] = "QERN";
const VECTOR3 kAttachmentRotation = _V(0.0, 0.0, 1.0);

const char kPackedMesh[] = "QERN/Container3";
const double kPackedEmptyMass = 325.0;  // [kg]
const double kPackedSize = 0.65;        // [m]
const VECTOR3 kPackedAttachmentDirection = _V(0.0, -1.0, 0.0);
const VECTOR3 kPackedPmi = _V(0.28, 0.28, 0.28);
const VECTOR3 kPackedCrossSections = _V(1.69, 1.69, 1.69);

const char kUnpackedMesh[] = "QERN/Lamp";
const double kUnpackedEmptyMass = 50.0;    // [kg]
const double kUnpackedSize = 4.0;          // [m]
const double kUnpackedAttachmentZ = -0.2;  // behind the centre [m]
const VECTOR3 kUnpackedAttachmentDirection = _V(0.0, 1.0, 0.0);
const VECTOR3 kUnpackedPmi = _V(1.44, 0.2, 1.56);
const VECTOR3 kUnpackedCrossSections = _V(0.58, 0.24, 0.6);
// The three feet stand on this circle, 120 degrees apart.
const double kFootRadius = 4.0;  // [m]
const double kFootAngle = 30.0 * RAD;
// The fourth touchdown point of each configuration lies high above the centre: it touches only
// when the vessel has tipped over.
const double kPackedTopPoint = 19.5;    // [m]
const double kUnpackedTopPoint = 60.0;  // [m]

const double kGravity = 9.81;            // [m/s^2]
const double kSpringPerWeight = 1000.0;  // stiffness per newton of weight, 1/m
const double kDampingRatio = 0.9;
const double kFriction = 3.0;  // lateral and longitudinal

}  // namespace

void LumenCrate::ApplyPackedConfiguration() {
    if (info.unpacked) {
        return;
    }
    if (spotLight != nullptr) {
        spotLight->Activate(false);
    }
    InsertMesh(kPackedMesh, 0);
    SetEmptyMass(kPackedEmptyMass);
    SetSize(kPackedSize);
    attachment = CreateAttachment(true, _V(0.0, -kPackedHeight, 0.0), kPackedAttachmentDirection,
                                  kAttachmentRotation, kAttachmentId);
    SetPMI(kPackedPmi);
    SetCrossSections(kPackedCrossSections);
    const VECTOR3 feet[4] = {_V(1.3, -kPackedHeight, -0.012), _V(0.0, -kPackedHeight, 0.65),
                             _V(-1.3, -kPackedHeight, -0.012), _V(0.0, kPackedTopPoint, 0.0)};
    SetLampTouchdownPoints(feet);
}

void LumenCrate::ApplyUnpackedConfiguration(bool keepPose) {
    VESSELSTATUS2 status = {};
    if (keepPose) {
        status = internal::ReadVesselStatus(*this);
    }
    beacon.active = true;
    if (spotLight != nullptr) {
        spotLight->Activate(true);
    }
    InsertMesh(kUnpackedMesh, 0);
    SetSize(kUnpackedSize);
    SetEmptyMass(kUnpackedEmptyMass);
    ClearAttachments();
    const double h = info.unpackedHeight;
    attachment = CreateAttachment(true, _V(0.0, -h, kUnpackedAttachmentZ),
                                  kUnpackedAttachmentDirection, kAttachmentRotation, kAttachmentId);
    SetPMI(kUnpackedPmi);
    SetCrossSections(kUnpackedCrossSections);
    const double side = kFootRadius * std::cos(kFootAngle);
    const double back = -kFootRadius * std::sin(kFootAngle);
    const VECTOR3 feet[4] = {_V(side, -h, back), _V(0.0, -h, kFootRadius), _V(-side, -h, back),
                             _V(0.0, kUnpackedTopPoint, 0.0)};
    SetLampTouchdownPoints(feet);
    // A lamp in flight keeps its state; one resting on the ground now stands on its feet.
    if (keepPose && status.status != 0) {
        SetGroundRotation(&status, h);
        DefSetStateEx(&status);
    }
}

void LumenCrate::SetLampTouchdownPoints(const VECTOR3 (&positions)[4]) {
    const double mass = GetMass();
    const double stiffness = mass * kGravity * kSpringPerWeight;
    const double damping = kDampingRatio * 2.0 * std::sqrt(mass * stiffness);
    TOUCHDOWNVTX points[4];
    for (int i = 0; i < 4; ++i) {
        points[i].pos = positions[i];
        points[i].stiffness = stiffness;
        points[i].damping = damping;
        points[i].mu = kFriction;
        points[i].mu_lng = kFriction;
    }
    SetTouchdownPoints(points, 4);
}

}  // namespace QERN
