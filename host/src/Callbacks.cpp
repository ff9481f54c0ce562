// The callback generations and the simulator's default behaviour of each callback.
#include "Log.h"
#include "Scenario.h"
#include "StateLines.h"
#include "World.h"

using namespace host::detail;

VESSEL2::VESSEL2(OBJHANDLE hVessel, int fmodel) : VESSEL(hVessel, fmodel) {
    version = 1;
}

void VESSEL2::clbkSetClassCaps(FILEHANDLE /*cfg*/) {}

void VESSEL2::clbkSaveState(FILEHANDLE scn) {
    if (VesselRecord* v = SelfRecord(GetHandle(), "clbkSaveState")) {
        WriteStateLines(scn, SavedState(*v));
    }
}

void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        ParseScenarioLineEx(line, status);
    }
}

void VESSEL2::clbkSetStateEx(const void* status) {
    DefSetStateEx(status);
}

void VESSEL2::clbkPostCreation() {}

void VESSEL2::clbkFocusChanged(bool /*getfocus*/, OBJHANDLE /*hNewVessel*/,
                               OBJHANDLE /*hOldVessel*/) {}

void VESSEL2::clbkPreStep(double /*simt*/, double /*simdt*/, double /*mjd*/) {}

void VESSEL2::clbkPostStep(double /*simt*/, double /*simdt*/, double /*mjd*/) {}

int VESSEL2::clbkConsumeDirectKey(char* /*kstate*/) {
    return 0;
}

int VESSEL2::clbkConsumeBufferedKey(DWORD /*key*/, bool /*down*/, char* /*kstate*/) {
    return 0;
}

VESSEL3::VESSEL3(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) {
    version = 2;
}

// The host's own HUD elements are not drawn headless; the default still reports success.
bool VESSEL3::clbkDrawHUD(int /*mode*/, const HUDPAINTSPEC* /*hps*/, oapi::Sketchpad* /*skp*/) {
    return true;
}

VESSEL4::VESSEL4(OBJHANDLE hVessel, int fmodel) : VESSEL3(hVessel, fmodel) {
    version = 3;
}

int VESSEL4::clbkNavProcess(int mode) {
    return mode;
}

int VESSEL4::clbkGeneric(int /*msgid*/, int /*prm*/, void* /*context*/) {
    return 0;
}
