// Surfaces, the HUD and the cockpit's camera and displays: there is no graphics client
// headless, so every surface is null and nothing is drawn. The settings a module reads back (the
// HUD's intensity, the grapple points' display) are kept.
#include "OrbiterAPI.h"

namespace {

double hudIntensity = 0.5;  // the simulator's default, between 0 and 1
bool showGrapplePoints = false;

}  // namespace

SURFHANDLE oapiCreateSurfaceEx(int, int, DWORD) {
    return nullptr;
}

SURFHANDLE oapiCreateTextureSurface(int, int) {
    return nullptr;
}

SURFHANDLE oapiLoadSurfaceEx(const char*, DWORD, bool) {
    return nullptr;
}

bool oapiGetSurfaceSize(SURFHANDLE, int* width, int* height) {
    if (width != nullptr) {
        *width = 0;
    }
    if (height != nullptr) {
        *height = 0;
    }
    return false;
}

void oapiColourFill(SURFHANDLE, DWORD, int, int, int, int) {}

HDC oapiGetDC(SURFHANDLE) {
    return nullptr;
}

void oapiReleaseDC(SURFHANDLE, HDC) {}

bool oapiBltPanelAreaBackground(int, SURFHANDLE) {
    return false;
}

void oapiRenderHUD(MESHHANDLE, SURFHANDLE*) {}

void oapiSetHUDIntensity(double val) {
    hudIntensity = std::clamp(val, 0.0, 1.0);
}

void oapiIncHUDIntensity() {
    oapiSetHUDIntensity(hudIntensity + 0.1);
}

void oapiDecHUDIntensity() {
    oapiSetHUDIntensity(hudIntensity - 0.1);
}

double oapiGetHUDIntensity() {
    return hudIntensity;
}

void oapiToggleHUDColour() {}

void oapiCameraSetCockpitDir(double, double, bool) {}

void oapiVCSetNeighbours(int, int, int, int) {}

void oapiSetDefNavDisplay(int) {}

void oapiSetDefRCSDisplay(int) {}

bool oapiGetShowGrapplePoints() {
    return showGrapplePoints;
}

void oapiSetShowGrapplePoints(bool show) {
    showGrapplePoints = show;
}
