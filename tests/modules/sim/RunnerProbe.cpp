// A vessel that shows what the runner does with keys, the HUD and posted events: Shift+K is
// consumed, plays a sound and shows a message on the HUD for one second of simulated time; S is
// consumed silently; Shift+Z makes its size no number, as a faulty module might; every other key
// is ignored; the HUD shows two texts, one placed from the HUD's size; a sound is posted when it
// is created.
#define ORBITER_MODULE
#include "Orbitersdk.h"
#include "host/Control.h"

#include <cmath>
#include <string>

namespace {

const double kMessageSeconds = 1.0;

class RunnerProbe final : public VESSEL3 {
public:
    RunnerProbe(OBJHANDLE handle, int model) : VESSEL3(handle, model) {}

    void clbkPostCreation() override { host::PostEvent("sound 2 Probe\\Ready.wav"); }

    void clbkPreStep(double, double simdt, double) override { messageAge += simdt; }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        const bool shift = KEYDOWN(kstate, OAPI_KEY_LSHIFT) || KEYDOWN(kstate, OAPI_KEY_RSHIFT);
        if (key == OAPI_KEY_S && !shift) {
            return 1;
        }
        if (key == OAPI_KEY_Z && shift) {
            if (down) {
                SetSize(std::nan(""));
            }
            return 1;
        }
        if (key != OAPI_KEY_K || !shift) {
            return 0;
        }
        if (down) {
            host::PostEvent("sound 1 Probe\\Key.wav");
            messageAge = 0;
        }
        return 1;
    }

    bool clbkDrawHUD(int, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
        const std::string name = std::string("probe ") + GetName();
        skp->Text(10, 20, name.c_str(), static_cast<int>(name.size()));
        skp->Text(hps->W - 50, hps->H - 10, "corner", 6);
        if (messageAge < kMessageSeconds) {
            skp->Text(10, 60, "Shift+K pressed", 15);
        }
        return true;
    }

private:
    double messageAge = kMessageSeconds;  // no message at first
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE handle, int model) {
    return new RunnerProbe(handle, model);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<RunnerProbe*>(vessel);
}
