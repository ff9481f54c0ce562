// A vessel class that overrides the simulator's whole callback set with `override`, as modules
// written for the simulator do: it builds only while every declaration matches. clbkGeneric
// answers its message id plus its parameter, so that a test sees it reached through VESSEL3.
#define ORBITER_MODULE
#include "Orbitersdk.h"

namespace {

// One object takes the callbacks of three interface generations, since VESSEL4 builds on VESSEL3
// and VESSEL2. It keeps no data of its own: loading, applying and saving state go to the base
// class, and the other callbacks do nothing or give a fixed or computed answer. ovcInit makes the
// object and ovcExit destroys it.
class EveryCallback final : public VESSEL4 {
public:
    EveryCallback(OBJHANDLE h, int fmodel) : VESSEL4(h, fmodel) {}

    // VESSEL2
    void clbkSetClassCaps(FILEHANDLE) override {}
    // An override replaces the default, so without this call the base class would write none of
    // its state.
    void clbkSaveState(FILEHANDLE scn) override { VESSEL4::clbkSaveState(scn); }
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override {
        VESSEL4::clbkLoadStateEx(scn, status);
    }
    // Applies the loaded status; with an empty body it would be dropped.
    void clbkSetStateEx(const void* status) override { DefSetStateEx(status); }
    void clbkPostCreation() override {}
    void clbkFocusChanged(bool, OBJHANDLE, OBJHANDLE) override {}
    void clbkPreStep(double, double, double) override {}
    void clbkPostStep(double, double, double) override {}
    bool clbkPlaybackEvent(double, double, const char*, const char*) override { return false; }
    void clbkVisualCreated(VISHANDLE, int) override {}
    void clbkVisualDestroyed(VISHANDLE, int) override {}
    void clbkDrawHUD(int, const HUDPAINTSPEC*, HDC) override {}
    void clbkRCSMode(int) override {}
    void clbkADCtrlMode(DWORD) override {}
    void clbkHUDMode(int) override {}
    void clbkMFDMode(int, int) override {}
    void clbkNavMode(int, bool) override {}
    void clbkDockEvent(int, OBJHANDLE) override {}
    void clbkAnimate(double) override {}
    // Zero leaves the key unconsumed, so the simulator still handles it.
    int clbkConsumeDirectKey(char*) override { return 0; }
    int clbkConsumeBufferedKey(DWORD, bool, char*) override { return 0; }
    // The only cockpit loader that succeeds; the panel and virtual cockpit loaders refuse.
    bool clbkLoadGenericCockpit() override { return true; }
    bool clbkLoadPanel(int) override { return false; }
    bool clbkPanelMouseEvent(int, int, int, int) override { return false; }
    bool clbkPanelRedrawEvent(int, int, SURFHANDLE) override { return false; }
    bool clbkLoadVC(int) override { return false; }
    bool clbkVCMouseEvent(int, int, VECTOR3&) override { return false; }
    bool clbkVCRedrawEvent(int, int, SURFHANDLE) override { return false; }
    // VESSEL3
    bool clbkPanelMouseEvent(int, int, int, int, void*) override { return false; }
    // A separate overload, told from the three-argument form by its trailing pointer.
    bool clbkPanelRedrawEvent(int, int, SURFHANDLE, void*) override { return false; }
    // For example, msgid 40 with prm 2 gives 42; the pointer is ignored.
    int clbkGeneric(int msgid, int prm, void*) override { return msgid + prm; }
    bool clbkLoadPanel2D(int, PANELHANDLE, DWORD, DWORD) override { return false; }
    bool clbkDrawHUD(int, const HUDPAINTSPEC*, oapi::Sketchpad*) override { return true; }
    void clbkRenderHUD(int, const HUDPAINTSPEC*, SURFHANDLE) override {}
    // Both outputs are references, so both are set: no force, acting at the origin.
    void clbkGetRadiationForce(const VECTOR3&, VECTOR3& F, VECTOR3& pos) override {
        F = pos = _V(0, 0, 0);
    }
    // VESSEL4
    int clbkNavProcess(int mode) override { return mode; }
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new EveryCallback(hvessel, flightmodel);
}

// The cast holds because ovcInit creates nothing but EveryCallback.
DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<EveryCallback*>(vessel);
}
