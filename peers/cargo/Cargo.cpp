// The cargo vessel's set-up and shape, and the module's vessel entry points.
#define ORBITER_MODULE
#include "peers/cargo/Cargo.h"
#include "peers/cargo/KnownClasses.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "common/VesselStatus.h"

namespace cargo {

namespace {

// Three feet on a circle of the cargo's mean radius, one forward and two behind.
const double FOOT_ANGLE = 30.0 * RAD;  // of the rear feet behind the lateral axis
const double TOUCHDOWN_STIFFNESS = 1e6;
const double TOUCHDOWN_DAMPING = 1e5;
const double TOUCHDOWN_FRICTION = 3.0;  // lateral and longitudinal: cargo does not slide

const VECTOR3 ATTACHMENT_DIRECTION = {{0.0, -1.0, 0.0}};
const VECTOR3 ATTACHMENT_ROTATION = {{0.0, 0.0, 1.0}};

bool SamePoint(const TOUCHDOWNVTX& a, const TOUCHDOWNVTX& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.pos.z == b.pos.z &&
           a.stiffness == b.stiffness && a.damping == b.damping && a.mu == b.mu &&
           a.mu_lng == b.mu_lng;
}

}  // namespace

void Cargo::clbkSetClassCaps(FILEHANDLE cfg) {
    // Every vessel of a class logs what its class file gets wrong, as each would reading it.
    KnownClass known = KnownClassOf(GetClassNameA(), cfg);
    for (const std::string& line : known.rejections) {
        WriteLogLine(line);
    }
    cargoClass = std::move(known.cargoClass);
    state = cargoClass.data;
    attachment = CreateAttachment(true, _V(0.0, -PACKED_HEIGHT, 0.0), ATTACHMENT_DIRECTION,
                                  ATTACHMENT_ROTATION, ATTACHMENT_ID);
    ApplyShape();
}

void Cargo::clbkPostCreation() {
    Reshape(false);
}

double Cargo::StandHeight() const {
    return state.unpacked ? state.unpackedHeight : PACKED_HEIGHT;
}

bool Cargo::ApplyShape() {
    const double size = state.unpacked ? cargoClass.unpackedSize : cargoClass.packedSize;
    const double dryMass = state.unpacked ? cargoClass.unpackedMass : cargoClass.packedMass;
    const double height = StandHeight();
    SetSize(size);
    SetEmptyMass(dryMass + state.resourceMass);
    SetAttachmentParams(attachment, _V(0.0, -height, 0.0), ATTACHMENT_DIRECTION,
                        ATTACHMENT_ROTATION);

    const double side = size * std::cos(FOOT_ANGLE);
    const double back = -size * std::sin(FOOT_ANGLE);
    const VECTOR3 feet[] = {_V(0.0, -height, size), _V(-side, -height, back),
                            _V(side, -height, back)};
    TOUCHDOWNVTX points[std::size(feet)];
    bool same = GetTouchdownPointCount() == std::size(feet);
    for (size_t i = 0; i < std::size(feet); ++i) {
        points[i].pos = feet[i];
        points[i].stiffness = TOUCHDOWN_STIFFNESS;
        points[i].damping = TOUCHDOWN_DAMPING;
        points[i].mu = TOUCHDOWN_FRICTION;
        points[i].mu_lng = TOUCHDOWN_FRICTION;
        TOUCHDOWNVTX now;
        same = same && GetTouchdownPoint(now, static_cast<DWORD>(i)) && SamePoint(now, points[i]);
    }
    // New points free a landed vessel: cargo set down keeps standing where it was put.
    if (!same) {
        SetTouchdownPoints(points, static_cast<DWORD>(std::size(points)));
    }
    return !same;
}

void Cargo::Reshape(bool reseat) {
    // Read before the new points free it. A hanging cargo reports its carrier's flight status;
    // it is placed by its carrier.
    const bool standing =
        (GetFlightStatus() & 1) != 0 && GetAttachmentStatus(attachment) == nullptr;
    VESSELSTATUS2 status = QERN::internal::ReadVesselStatus(*this);
    const bool freed = ApplyShape();
    if (!standing || !(reseat || freed)) {
        return;
    }
    // A landed state keeps its rotation and takes vrot.x as the elevation.
    status.vrot.x = StandHeight();
    DefSetStateEx(&status);
}

}  // namespace cargo

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new cargo::Cargo(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<cargo::Cargo*>(vessel);
}

// The session ends: the next may read other class files.
DLLCLBK void ExitModule(HINSTANCE /*module*/) {
    cargo::ForgetClasses();
}
