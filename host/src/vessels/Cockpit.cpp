// The cockpit and the graphics client, of which there is none headless: panels, virtual
// cockpits, MFDs, surfaces, textures and drawing resources are accepted and never shown; every
// query answers false, null or zero, and the camera is always outside.

#include "OrbiterAPI.h"
#include "VesselAPI.h"

bool oapiCameraInternal() {
    return false;
}

int oapiCockpitMode() {
    return COCKPIT_GENERIC;
}

int oapiGetHUDMode() {
    return HUD_NONE;
}

bool oapiSetHUDMode(int /*mode*/) {
    return false;
}

void oapiRegisterMFD(int /*mfd*/, const MFDSPEC& /*spec*/) {}

void oapiRegisterMFD(int /*mfd*/, const EXTMFDSPEC* /*spec*/) {}

void oapiOpenMFD(int /*mode*/, int /*mfd*/) {}

void oapiToggleMFD_on(int /*mfd*/) {}

int oapiGetMFDMode(int /*mfd*/) {
    return MFD_NONE;
}

int oapiSendMFDKey(int /*mfd*/, DWORD /*key*/) {
    return 0;
}

void oapiRefreshMFDButtons(int /*mfd*/, OBJHANDLE /*hVessel*/) {}

bool oapiProcessMFDButton(int /*mfd*/, int /*bt*/, int /*event*/) {
    return false;
}

const char* oapiMFDButtonLabel(int /*mfd*/, int /*bt*/) {
    return nullptr;
}

void oapiRegisterPanelBackground(HBITMAP /*hBmp*/, DWORD /*flag*/, DWORD /*ck*/) {}

void oapiRegisterPanelArea(int /*aid*/, const RECT& /*pos*/, int /*draw_event*/,
                           int /*mouse_event*/, int /*bkmode*/) {}

void oapiSetPanelNeighbours(int /*left*/, int /*right*/, int /*top*/, int /*bottom*/) {}

void oapiTriggerPanelRedrawArea(int /*panel_id*/, int /*area_id*/) {}

void oapiTriggerRedrawArea(int /*panel_id*/, int /*vc_id*/, int /*area_id*/) {}

void oapiVCRegisterArea(int /*id*/, const RECT& /*tgtrect*/, int /*draw_event*/,
                        int /*mouse_event*/, int /*bkmode*/, SURFHANDLE /*tgt*/) {}

void oapiVCRegisterArea(int /*id*/, int /*draw_event*/, int /*mouse_event*/) {}

void oapiVCSetAreaClickmode_Spherical(int /*id*/, const VECTOR3& /*cnt*/, double /*rad*/) {}

void oapiVCSetAreaClickmode_Quadrilateral(int /*id*/, const VECTOR3& /*p1*/, const VECTOR3& /*p2*/,
                                          const VECTOR3& /*p3*/, const VECTOR3& /*p4*/) {}

void oapiVCRegisterMFD(int /*mfd*/, const VCMFDSPEC* /*spec*/) {}

void oapiVCRegisterHUD(const VCHUDSPEC* /*spec*/) {}

void oapiVCTriggerRedrawArea(int /*vc_id*/, int /*area_id*/) {}

SURFHANDLE oapiCreateSurface(int /*width*/, int /*height*/) {
    return nullptr;
}

SURFHANDLE oapiCreateSurface(HBITMAP /*hBmp*/, bool /*release_bmp*/) {
    return nullptr;
}

void oapiDestroySurface(SURFHANDLE /*surf*/) {}

void oapiClearSurface(SURFHANDLE /*surf*/, DWORD /*col*/) {}

void oapiBlt(SURFHANDLE /*tgt*/, SURFHANDLE /*src*/, int /*tgtx*/, int /*tgty*/, int /*srcx*/,
             int /*srcy*/, int /*w*/, int /*h*/, DWORD /*ck*/) {}

oapi::Sketchpad* oapiGetSketchpad(SURFHANDLE /*surf*/) {
    return nullptr;
}

void oapiReleaseSketchpad(oapi::Sketchpad* /*skp*/) {}

oapi::Font* oapiCreateFont(int /*height*/, bool /*prop*/, const char* /*face*/,
                           FontStyle /*style*/) {
    return nullptr;
}

oapi::Font* oapiCreateFont(int /*height*/, bool /*prop*/, const char* /*face*/, FontStyle /*style*/,
                           int /*orientation*/) {
    return nullptr;
}

void oapiReleaseFont(oapi::Font* /*font*/) {}

oapi::Pen* oapiCreatePen(int /*style*/, int /*width*/, DWORD /*col*/) {
    return nullptr;
}

void oapiReleasePen(oapi::Pen* /*pen*/) {}

oapi::Brush* oapiCreateBrush(DWORD /*col*/) {
    return nullptr;
}

void oapiReleaseBrush(oapi::Brush* /*brush*/) {}

DWORD oapiGetColour(DWORD red, DWORD green, DWORD blue) {
    // As a Windows device context writes a colour: red in the lowest byte.
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

SURFHANDLE oapiGetTextureHandle(MESHHANDLE /*hMesh*/, DWORD /*texidx*/) {
    return nullptr;
}

SURFHANDLE oapiLoadTexture(const char* /*fname*/, bool /*dynamic*/) {
    return nullptr;
}

void oapiReleaseTexture(SURFHANDLE /*hTex*/) {}

SURFHANDLE oapiRegisterExhaustTexture(char* /*name*/) {
    return nullptr;
}

SURFHANDLE oapiRegisterReentryTexture(char* /*name*/) {
    return nullptr;
}

SURFHANDLE oapiRegisterParticleTexture(char* /*name*/) {
    return nullptr;
}

bool VESSEL3::SetPanelBackground(PANELHANDLE /*hPanel*/, SURFHANDLE* /*hSurf*/, DWORD /*nsurf*/,
                                 MESHHANDLE /*hMesh*/, DWORD /*width*/, DWORD /*height*/,
                                 DWORD /*baseline*/, DWORD /*scrollflag*/) {
    return false;
}

bool VESSEL3::SetPanelScaling(PANELHANDLE /*hPanel*/, double /*defscale*/, double /*extscale*/) {
    return false;
}

int VESSEL3::RegisterPanelMFDGeometry(PANELHANDLE /*hPanel*/, int /*MFD_id*/, int /*nmesh*/,
                                      int /*ngroup*/) {
    return 0;
}

int VESSEL3::RegisterPanelArea(PANELHANDLE /*hPanel*/, int /*id*/, const RECT& /*pos*/,
                               int /*texidx*/, const RECT& /*texpos*/, int /*draw_event*/,
                               int /*mouse_event*/, int /*bkmode*/) {
    return 0;
}

int VESSEL3::RegisterPanelArea(PANELHANDLE /*hPanel*/, int /*id*/, const RECT& /*pos*/,
                               int /*draw_event*/, int /*mouse_event*/, SURFHANDLE /*surf*/,
                               void* /*context*/) {
    return 0;
}
