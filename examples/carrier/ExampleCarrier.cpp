// ExampleCarrier: the smallest carrier of the vessel cargo API, the developer's guide's example.
// A flatbed with two cargo slots: G grapples the nearest loose cargo into the first free slot,
// R releases the first cargo held, U unpacks the nearest packed cargo beside the bed. The HUD
// shows what each slot holds and the last command's outcome.
#define ORBITER_MODULE
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "Orbitersdk.h"
#include "QernVessel.h"

namespace {

const int SLOT_COUNT = 2;
// The slots' points on the bed, 1.2 m above the centre, facing up [m].
const VECTOR3 SLOT_POSITIONS[SLOT_COUNT] = {{{0.0, 1.2, 1.5}}, {{0.0, 1.2, -1.5}}};
const char* const SLOT_IDS[SLOT_COUNT] = {"BED1", "BED2"};
const double MAX_TOTAL_CARGO_MASS = 4000.0;  // the bed's load [kg]
const double GRAPPLE_RANGE = 15.0;           // the crane's reach from a slot's point [m]

const int HUD_LINE = 20;  // from one HUD line to the next [px]

// The API answers with result codes, never with exceptions.
const char* GrappleMessage(QERN::GrappleResult result) {
    switch (result) {
        case QERN::GRAPPLE_SUCCESS:
            return "Grappled the nearest cargo.";
        case QERN::GRAPPLE_NOT_IN_RANGE:
            return "No cargo within the crane's reach.";
        case QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED:
            return "The nearest cargo would overload the bed.";
        case QERN::GRAPPLE_SLOT_OCCUPIED:
            return "Both slots are full.";
        default:
            return "Couldn't grapple.";
    }
}

const char* ReleaseMessage(QERN::ReleaseResult result) {
    switch (result) {
        case QERN::RELEASE_SUCCESS:
            return "Released the cargo.";
        case QERN::RELEASE_NO_EMPTY_POSITION:
            return "No room beside the bed to set the cargo down.";
        case QERN::RELEASE_SLOT_EMPTY:
            return "Nothing to release.";
        default:
            return "Couldn't release.";
    }
}

}  // namespace

class ExampleCarrier final : public VESSEL4 {
public:
    // The API is made with the vessel and deleted with it; cargo held then stays attached.
    ExampleCarrier(OBJHANDLE hVessel, int fmodel)
        : VESSEL4(hVessel, fmodel), cargo(QERN::Vessel::CreateInstance(this)) {}

    void clbkSetClassCaps(FILEHANDLE) override {
        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            ATTACHMENTHANDLE point = CreateAttachment(false, SLOT_POSITIONS[slot], _V(0, 1, 0),
                                                      _V(0, 0, 1), SLOT_IDS[slot]);
            cargo->SetSlotAttachment(slot, point, true);  // a flatbed has no doors: always open
        }
        cargo->SetMaxTotalCargoMass(MAX_TOTAL_CARGO_MASS);
        cargo->SetGrappleRange(GRAPPLE_RANGE);
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char*) override {
        if (!down) {
            return 0;
        }
        // Slot -1: the first free slot to grapple into, the first held cargo to release.
        switch (key) {
            case OAPI_KEY_G:
                message = GrappleMessage(cargo->GrappleCargo(-1));
                return 1;
            case OAPI_KEY_R:
                message = ReleaseMessage(cargo->ReleaseCargo(-1));
                return 1;
            case OAPI_KEY_U:
                message = cargo->UnpackCargo() ? "Unpacked the nearest cargo."
                                               : "No packed cargo beside the bed.";
                return 1;
            default:
                return 0;
        }
    }

    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
        VESSEL4::clbkDrawHUD(mode, hps, skp);
        const int x = hps->W / 20;
        int y = hps->H / 4;
        Line(skp, x, y, "G = grapple, R = release, U = unpack");
        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            QERN::CargoInfo info = cargo->GetCargoInfo(slot);
            char text[256];
            if (info.valid) {
                std::snprintf(text, sizeof text, "Slot %d: %s, %g kg", slot + 1, info.name,
                              info.mass);
            } else {
                std::snprintf(text, sizeof text, "Slot %d: empty", slot + 1);
            }
            // The record's char* texts are copies that belong to the caller; name does not.
            QERN::FreeCargoInfoTexts(info);
            Line(skp, x, y += HUD_LINE, text);
        }
        Line(skp, x, y += HUD_LINE, message);
        return true;
    }

private:
    static void Line(oapi::Sketchpad* skp, int x, int y, const char* text) {
        skp->Text(x, y, text, static_cast<int>(std::strlen(text)));
    }

    std::unique_ptr<QERN::Vessel> cargo;
    const char* message = "Ready.";
};

// No exception may leave a module's entry point into the simulator.
DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    try {
        return new ExampleCarrier(hvessel, flightmodel);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// VESSEL has no virtual destructor: delete the object as the class it was made.
DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<ExampleCarrier*>(vessel);
}
