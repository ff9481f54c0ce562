#include "bench/CargoYard.h"

#include <cmath>
#include <cstring>
#include <string>

#include "QernCargoVessel.h"
#include "bench/VesselMix.h"
#include "host/Control.h"
#include "tests/support/TestVessels.h"

namespace bench {

namespace {

// The carrier: two slots side by side, centre 0.5 m above the ground.
const char kCarrierClass[] =
    "Size = 3\nMass = 2000\n"
    "TouchdownPoints = 0 -0.5 2  -1 -0.5 -1  1 -0.5 -1\n"
    "BEGIN_ATTACHMENT\n"
    "C  0 0 0   0 1 0   0 0 1   SLOT0\n"
    "C -1 0 0   0 1 0   0 0 1   SLOT1\n"
    "END_ATTACHMENT\n";
const char kTargetClass[] = "QERN/FuelDepot";
const char kPayloadClass[] = "QERN/Container";

// The yard, in the carrier's frame (x right, z forward, m): within 5 m edge distance of the
// carrier's centre (packing's reach, the shortest), inside the release slot's band of landed
// cargo, and beyond the target, which stands nearer than all.
const double kYardNearX = 3.8;
const double kYardFarX = 4.8;
const double kYardHalfDepth = 1.5;
const double kTargetX = 3.6;
// The field: 2 to 4 km away in every direction, beyond the longest reach (breathable cargo's
// 1 km).
const double kFieldNear = 2000.0;
const double kFieldFar = 4000.0;
const double kLongestReach = 1000.0;

// A vessel standing level, heading north as the carrier does, at the carrier-frame point (x, z).
OBJHANDLE CreateAt(VESSEL* carrier, const std::string& name, const char* className, double x,
                   double z) {
    VECTOR3 global;
    carrier->Local2Global(_V(x, 0, z), global);
    // In the turning body's own frame, where a landed vessel's longitude is counted.
    double lng = 0, lat = 0, radius = 0;
    oapiGlobalToEqu(carrier->GetSurfaceRef(), global, &lng, &lat, &radius);
    OBJHANDLE vessel = CreateLandedVessel(name.c_str(), className, lng, lat);
    if (vessel == nullptr) {
        Fail("the host made no vessel " + name + " of class " + className);
    }
    return vessel;
}

// A repeatable spread over [0, 1).
double Spread(unsigned& seed) {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 8) & 0xFFFF) / 65536.0;
}

// Fails unless every loose cargo stands either where every search reaches it (within packing's
// 5 m of the carrier's centre, edge distance, in the release slot's band, on the ground) or
// where none does; answers how many stand in reach.
int CheckReach(VESSEL* carrier) {
    const double packingRange = 5.0;
    const double bandNear = 3.5, bandFar = 11.0, bandAhead = 4.0;
    VECTOR3 slot, direction, rotation;
    carrier->GetAttachmentParams(carrier->GetAttachmentHandle(false, CargoYard::kReleaseSlot), slot,
                                 direction, rotation);
    int inReach = 0;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        VESSEL* v = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
        if (std::strncmp(v->GetClassNameA(), "QERN", 4) != 0 ||
            v->GetAttachmentStatus(v->GetAttachmentHandle(true, 0)) != nullptr) {
            continue;
        }
        VECTOR3 relative, global, local;
        v->GetRelativePos(carrier->GetHandle(), relative);
        v->GetGlobalPos(global);
        carrier->Global2Local(global, local);
        const double distance = length(relative) - v->GetSize();
        const double right = local.x - slot.x;
        if (distance > kLongestReach) {
            continue;
        }
        if (distance > packingRange || right < bandNear || right > bandFar ||
            local.z - slot.z > bandAhead || !v->GroundContact()) {
            Fail(std::string("cargo ") + v->GetName() + " stands half in reach");
        }
        ++inReach;
    }
    return inReach;
}

QERN::CargoVessel* AsCargoVessel(OBJHANDLE vessel) {
    VESSEL* v = oapiGetVesselInterface(vessel);
    return v != nullptr && v->Version() >= 3
               ? dynamic_cast<QERN::CargoVessel*>(static_cast<VESSEL4*>(v))
               : nullptr;
}

}  // namespace

CargoYard::CargoYard(int vessels, int yardPercent) {
    tree.Write("Config/Vessels/BenchCarrier.cfg", kCarrierClass);
    tree.Open();

    carrier = oapiGetVesselInterface(CreateLandedVessel("Carrier", "BenchCarrier"));
    if (carrier == nullptr) {
        Fail("the host made no carrier");
    }
    api.reset(QERN::Vessel::CreateInstance(carrier));
    if (api->GetCargoModuleVersion() == nullptr ||
        !api->SetSlotAttachment(kGrappleSlot, carrier->GetAttachmentHandle(false, 0), true) ||
        !api->SetSlotAttachment(kReleaseSlot, carrier->GetAttachmentHandle(false, 1), true)) {
        Fail("the carrier's cargo API is not bound or takes no slots");
    }

    payload = CreateAt(carrier, "Payload", kPayloadClass, -1.0, 0.0);
    UndoRelease();
    target = CreateAt(carrier, "Target", kTargetClass, kTargetX, 0.0);
    std::memset(&targetStatus, 0, sizeof targetStatus);
    targetStatus.version = 2;
    oapiGetVesselInterface(target)->GetStatusEx(&targetStatus);

    unsigned seed = 1;
    int made[kVesselKindCount] = {};
    int expectedInReach = 1;  // the target
    for (int index = 1; index < vessels - 2; ++index) {
        const VesselKind kind = KindAt(index);
        // Of every hundred vessels of a kind, the first yardPercent stand in the yard.
        const bool inYard = made[static_cast<int>(kind)]++ * yardPercent % 100 < yardPercent;
        double x, z;
        if (inYard) {
            x = kYardNearX + (kYardFarX - kYardNearX) * Spread(seed);
            z = kYardHalfDepth * (2.0 * Spread(seed) - 1.0);
            expectedInReach += kind != VesselKind::PLAIN ? 1 : 0;
        } else {
            const double angle = 2.0 * PI * Spread(seed);
            const double distance = kFieldNear + (kFieldFar - kFieldNear) * Spread(seed);
            x = distance * std::cos(angle);
            z = distance * std::sin(angle);
        }
        CreateAt(carrier, "Vessel" + std::to_string(index), ClassAt(index), x, z);
    }
    host::EndFrame();
    if (CheckReach(carrier) != expectedInReach) {
        Fail("the yard does not hold the cargo it should");
    }
    if (static_cast<int>(oapiGetVesselCount()) != vessels) {
        Fail("the yard holds " + std::to_string(oapiGetVesselCount()) + " vessels, not " +
             std::to_string(vessels));
    }
    host::TakeLog();
}

CargoYard::~CargoYard() {
    api.reset();
}

void CargoYard::UndoGrapple() const {
    carrier->DetachChild(carrier->GetAttachmentHandle(false, kGrappleSlot), 0.0);
    VESSELSTATUS2 status = targetStatus;
    oapiGetVesselInterface(target)->DefSetStateEx(&status);
}

void CargoYard::UndoRelease() const {
    VESSEL* cargo = oapiGetVesselInterface(payload);
    if (!carrier->AttachChild(payload, carrier->GetAttachmentHandle(false, kReleaseSlot),
                              cargo->GetAttachmentHandle(true, 0))) {
        Fail("the payload does not hang at the release slot");
    }
}

void CargoYard::UndoUnpack() const {
    QERN::CargoVessel* cargo = AsCargoVessel(target);
    if (cargo == nullptr || !cargo->Pack()) {
        Fail("the target does not pack again");
    }
}

CargoYard& Yard(int vessels, int yardPercent) {
    // The last yard is left standing at exit: the module table its cargo interface would give
    // its module back to is destroyed before a static of this function would be.
    static CargoYard* yard = nullptr;
    static int builtVessels = 0;
    static int builtPercent = 0;
    if (yard == nullptr || builtVessels != vessels || builtPercent != yardPercent) {
        delete yard;
        yard = nullptr;
        yard = new CargoYard(vessels, yardPercent);
        builtVessels = vessels;
        builtPercent = yardPercent;
    }
    return *yard;
}

}  // namespace bench
