// SPDX-License-Identifier: MIT
// Part of OrbiterAPI.h: HUD, cockpit cameras, drawing surfaces, MFD modes, help, notifications,
// Windows dialogs and ImGui dialogs. Headless nothing is shown: every call is accepted, no
// dialog is ever opened, so its drawing and message callbacks never run, and every handle
// answered is null.
#pragma once

#include <string>

#define OAPISURFACE_TEXTURE 0x0001
#define OAPISURFACE_RENDERTARGET 0x0002
#define OAPISURFACE_GDI 0x0004
#define OAPISURFACE_SKETCHPAD 0x0008
#define OAPISURFACE_MIPMAPS 0x0010
#define OAPISURFACE_NOMIPMAPS 0x0020
#define OAPISURFACE_ALPHA 0x0040
#define OAPISURFACE_NOALPHA 0x0080
#define OAPISURFACE_UNCOMPRESS 0x0100
#define OAPISURFACE_SYSMEM 0x0200

OAPIFUNC SURFHANDLE oapiCreateSurfaceEx(int width, int height, DWORD attrib);
OAPIFUNC SURFHANDLE oapiCreateTextureSurface(int width, int height);
OAPIFUNC SURFHANDLE oapiLoadSurfaceEx(const char* fname, DWORD attrib, bool bPath = false);
// False: there is no surface to measure; WIDTH and HEIGHT are set to 0.
OAPIFUNC bool oapiGetSurfaceSize(SURFHANDLE hSrf, int* width, int* height);
OAPIFUNC void oapiColourFill(SURFHANDLE tgt, DWORD fillcolor, int tgtx = 0, int tgty = 0, int w = 0,
                             int h = 0);
OAPIFUNC HDC oapiGetDC(SURFHANDLE surf);
OAPIFUNC void oapiReleaseDC(SURFHANDLE surf, HDC hDC);
OAPIFUNC bool oapiBltPanelAreaBackground(int area_id, SURFHANDLE surf);

OAPIFUNC void oapiRenderHUD(MESHHANDLE hMesh, SURFHANDLE* hTex);
OAPIFUNC void oapiSetHUDIntensity(double val);
OAPIFUNC void oapiIncHUDIntensity();
OAPIFUNC void oapiDecHUDIntensity();
OAPIFUNC double oapiGetHUDIntensity();
OAPIFUNC void oapiToggleHUDColour();
OAPIFUNC void oapiCameraSetCockpitDir(double polar, double azimuth, bool transition = false);
OAPIFUNC void oapiVCSetNeighbours(int left, int right, int top, int bottom);
OAPIFUNC void oapiSetDefNavDisplay(int mode);
OAPIFUNC void oapiSetDefRCSDisplay(int mode);
OAPIFUNC bool oapiGetShowGrapplePoints();
OAPIFUNC void oapiSetShowGrapplePoints(bool show);

// MFD modes of a module's own: registered and never opened.
#define OAPI_MSGTYPE int
#define OAPI_MSG_MFD_OPENED 1
#define OAPI_MSG_MFD_CLOSED 2
#define OAPI_MSG_MFD_UPDATE 3

typedef struct {
    char* name;
    DWORD key;
    void* context;
    OAPI_MSGTYPE (*msgproc)(UINT, UINT, WPARAM, LPARAM);
} MFDMODESPECEX;

typedef struct {
    const char *line1, *line2;
    char selchar;
} MFDBUTTONMENU;

OAPIFUNC void oapiDisableMFDMode(int mode);
// The number of MFDs that took the message: none headless.
OAPIFUNC int oapiBroadcastMFDMessage(int mode, int msg, void* data);

typedef struct {
    char* helpfile;
    char* topic;
    char* toc;
    char* index;
} HELPCONTEXT;

// False: there is no help window.
OAPIFUNC bool oapiOpenHelp(HELPCONTEXT* hcontext);

// A dialog of ImGui, drawn each frame while it is open. None opens headless, so OnDraw never
// runs.
class OAPIFUNC ImGuiDialog {
    struct ImGuiDefaultSize {
        float width;
        float height;
    };

public:
    ImGuiDialog(const char* n, ImGuiDefaultSize ds = {350.0, 280.0}) : name(n), defaultSize(ds) {}
    virtual ~ImGuiDialog();
    bool IsActive() { return active; }
    void Activate();
    virtual void Display();
    void SetHelp(const char* file, const char* topic = NULL) {
        helpfile = file;
        if (topic) {
            helptopic = topic;
        } else {
            helptopic.clear();
        }
    }
    bool HandleHelpButton();

protected:
    virtual void OnClose() {}
    virtual void OnDraw() = 0;
    bool active = false;
    const std::string name;
    ImGuiDefaultSize defaultSize;
    std::string helpfile;
    std::string helptopic;
};

// A Windows dialog from the module's resources: there are none headless; null, and its
// procedure is never called.
OAPIFUNC HWND oapiOpenDialog(HINSTANCE hDLLInst, int resourceId, DLGPROC msgProc,
                             void* context = 0);
OAPIFUNC void oapiOpenDialog(ImGuiDialog* dlg);
OAPIFUNC void oapiCloseDialog(HWND hDlg);
OAPIFUNC void oapiCloseDialog(ImGuiDialog* dlg);

// A line of text the simulator shows at the bottom of its window; kept, shown nowhere.
OAPIFUNC char* oapiDebugString();
OAPIFUNC void oapiDebugString(const char* str);

#define OAPINOTIF_INFO 0
#define OAPINOTIF_WARNING 1
#define OAPINOTIF_ERROR 2
#define OAPINOTIF_SUCCESS 3

// A notification: written to the log.
OAPIFUNC void oapiAddNotification(int type, const char* title, const char* content = "");

// An error line in the log, with the function, file and line that wrote it.
OAPIFUNC void __writeLogError(const char* func, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
#define oapiWriteLogError(format, ...) \
    __writeLogError(__FUNCTION__, __FILE__, __LINE__, format, ##__VA_ARGS__)
