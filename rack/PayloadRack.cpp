// The rack's life and class set-up: the cargo API it owns, its touchdown points, "RealismMode",
// its six slot points, and the module's entry points.
#define ORBITER_MODULE
#include "rack/PayloadRack.h"

#include <new>

#include "rack/RackText.h"

namespace QERN {

namespace {

// The three support points define the ground plane; the other eight touch the hull's corners.
const double kStiffness = 20000.0;
const double kDamping = 1000.0;
const double kMu = 3.0;
const double kMuLng = 0.0;
const VECTOR3 kTouchdownPositions[] = {
    {{0.0, -0.8096, 2.5}},          {{-1.5, -0.8096, -2.5}},       {{1.5, -0.8096, -2.5}},
    {{-1.5, -0.6096, -2.5}},        {{1.5, -0.6096, -2.5}},        {{-1.47323, 0.69297, -2.47454}},
    {{1.47323, 0.69297, -2.47454}}, {{-1.5, -0.6096, 2.5}},        {{1.5, -0.6096, 2.5}},
    {{-1.47323, 0.69297, 2.47454}}, {{1.47323, 0.69297, 2.47454}},
};
const int kTouchdownCount = sizeof kTouchdownPositions / sizeof kTouchdownPositions[0];

// The slots stand on the rack's floor, facing up, starboard row first, front to back.
const double kFloor = -0.6096;
const VECTOR3 kSlotPositions[RACK_SLOT_COUNT] = {
    {{0.7, kFloor, 1.6}},  {{0.7, kFloor, 0.0}},  {{0.7, kFloor, -1.6}},
    {{-0.7, kFloor, 1.6}}, {{-0.7, kFloor, 0.0}}, {{-0.7, kFloor, -1.6}},
};
const char* const kSlotIds[RACK_SLOT_COUNT] = {"QERN1", "QERN2", "QERN3",
                                               "QERN4", "QERN5", "QERN6"};

const double kRealismMaxTotalCargoMass = 10800.0;  // [kg]

}  // namespace

PayloadRack::PayloadRack(OBJHANDLE hVessel, int fmodel)
    : VESSEL4(hVessel, fmodel),
      parentAttachment(nullptr),
      xr2(nullptr),
      xr2Handle(nullptr),
      slotAttachments(),
      realismMode(true),
      selectedCargo(0),
      selectedSlot(0),
      selectedTank(0),
      textBuffer(),
      messageTimer(0.0) {
    api.reset(QERN::Vessel::CreateInstance(this));
    const char* cargoVersion = api->GetCargoModuleVersion();
    if (cargoVersion != nullptr) {
        FormatText(textBuffer, RACK_VERSION_FORMAT, cargoVersion);
        ShowMessage(textBuffer);
    } else {
        ShowMessage(RACK_VERSION_UNBOUND);
    }
}

PayloadRack::~PayloadRack() {
    // The API first: cargo stays attached; then the kit object, which releases its module.
    api.reset();
    sound.reset();
}

void PayloadRack::clbkSetClassCaps(FILEHANDLE cfg) {
    TOUCHDOWNVTX points[kTouchdownCount];
    for (int i = 0; i < kTouchdownCount; ++i) {
        points[i] = TOUCHDOWNVTX{kTouchdownPositions[i], kStiffness, kDamping, kMu, kMuLng};
    }
    SetTouchdownPoints(points, kTouchdownCount);

    char item[] = "RealismMode";
    oapiReadItem_bool(cfg, item, realismMode);
    if (realismMode) {
        api->SetMaxTotalCargoMass(kRealismMaxTotalCargoMass);
    }

    for (int slot = 0; slot < RACK_SLOT_COUNT; ++slot) {
        slotAttachments[slot] =
            CreateAttachment(false, kSlotPositions[slot], _V(0, 1, 0), _V(0, 0, 1), kSlotIds[slot]);
    }
    // Doors start open; in realism mode they follow the XR-2's bay doors from the first key on.
    for (int slot = 0; slot < RACK_SLOT_COUNT; ++slot) {
        api->SetSlotAttachment(slot, slotAttachments[slot], true);
    }
}

void PayloadRack::clbkPostCreation() {
    parentAttachment = GetAttachmentHandle(true, 0);
    LoadSounds();
}

}  // namespace QERN

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    try {
        return new QERN::PayloadRack(hvessel, flightmodel);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<QERN::PayloadRack*>(vessel);
}
