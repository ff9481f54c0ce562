// A vessel with the cockpit of the simulator's larger samples: a 2-D panel with a redrawn area,
// a dialog from its resources, an ImGui dialog, an MFD mode of its own, and the drawing
// resources made while its module loads. Headless none of it is ever shown, so every callback
// that only runs while something is shown posts a "NEVER ..." event that a test must not see.
// Its DllMain writes "attach HANDLE" and "detach HANDLE" to dllmain.log in the working folder;
// InitModule writes "init HANDLE".
#define ORBITER_MODULE
#include <cstdio>

#include "DlgCtrl.h"
#include "Orbitersdk.h"
#include "host/Control.h"
#include "imgui.h"
#include "imgui_extras.h"

namespace {

const int IDD_CTRL = 101;  // the dialog's resource
const int IDB_PANEL = 201;
const int AID_GAUGE = 1;

HINSTANCE g_hDLL = NULL;
oapi::Font* g_font = NULL;
oapi::Pen* g_pen = NULL;
oapi::Brush* g_brush = NULL;
HPEN g_gdiPen = NULL;
HBITMAP g_panelBitmap = NULL;
SURFHANDLE g_texture = NULL;

void Note(const char* what, HINSTANCE h) {
    if (FILE* f = std::fopen("dllmain.log", "a")) {
        std::fprintf(f, "%s %p\n", what, static_cast<void*>(h));
        std::fclose(f);
    }
}

INT_PTR CALLBACK CtrlProc(HWND /*hDlg*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    host::PostEvent("NEVER dialog procedure");
    return FALSE;
}

OAPI_MSGTYPE ModeProc(UINT /*msg*/, UINT /*mfd*/, WPARAM /*wparam*/, LPARAM /*lparam*/) {
    host::PostEvent("NEVER MFD mode");
    return 0;
}

class ControlDialog : public ImGuiDialog {
public:
    ControlDialog() : ImGuiDialog("Sample controls") {}

protected:
    void OnDraw() override {
        host::PostEvent("NEVER ImGui draw");
        double level = 0.5;
        ImGui::Text("Gear");
        ImGui::SeparatorText("Levels");
        ImGui::InputDoubleEx("Level", &level, 0.0, 1.0);
    }
};

class CockpitPanel final : public VESSEL4 {
public:
    CockpitPanel(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {
        static char modeName[] = "Sample";
        MFDMODESPECEX spec = {modeName, OAPI_KEY_S, this, ModeProc};
        mfdMode = RegisterMFDMode(spec);
    }

    ~CockpitPanel() { UnregisterMFDMode(mfdMode); }

    void clbkSetClassCaps(FILEHANDLE /*cfg*/) override {
        SetSize(8.0);
        SetEmptyMass(2000.0);
        host::PostEvent("cockpit mfd mode=" + std::to_string(mfdMode));
    }

    bool clbkLoadPanel2D(int /*id*/, PANELHANDLE hPanel, DWORD /*viewW*/,
                         DWORD /*viewH*/) override {
        host::PostEvent("NEVER panel load");
        RegisterPanelArea(hPanel, AID_GAUGE, _R(0, 0, 40, 40), PANEL_REDRAW_ALWAYS,
                          PANEL_MOUSE_IGNORE);
        return true;
    }

    bool clbkPanelRedrawEvent(int /*id*/, int /*event*/, SURFHANDLE /*surf*/,
                              void* /*context*/) override {
        host::PostEvent("NEVER panel redraw");
        return true;
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* /*kstate*/) override {
        if (!down || key != OAPI_KEY_D) {
            return 0;
        }
        // As the samples open their dialogs: both stay closed headless.
        HWND hDlg = oapiOpenDialog(g_hDLL, IDD_CTRL, CtrlProc, this);
        oapiOpenDialog(&dialog);
        oapiSetGaugePos(GetDlgItem(hDlg, 1), 10);
        host::PostEvent(std::string("cockpit dialog=") + (hDlg == NULL ? "none" : "shown") +
                        " imgui=" + (dialog.IsActive() ? "active" : "inactive"));
        oapiCloseDialog(&dialog);
        return 1;
    }

private:
    ControlDialog dialog;
    int mfdMode = 0;
};

}  // namespace

BOOL WINAPI DllMain(HINSTANCE hModule, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_hDLL = hModule;
        Note("attach", hModule);
    } else if (reason == DLL_PROCESS_DETACH) {
        Note("detach", hModule);
    }
    return TRUE;
}

DLLCLBK void InitModule(HINSTANCE hModule) {
    Note("init", hModule);
    oapiRegisterCustomControls(hModule);
    g_font = oapiCreateFont(12, true, "Arial");
    g_pen = oapiCreatePen(1, 1, RGB(255, 0, 0));
    g_brush = oapiCreateBrush(RGB(0, 255, 0));
    g_gdiPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    g_panelBitmap = LoadBitmap(g_hDLL, MAKEINTRESOURCE(IDB_PANEL));
    g_texture = oapiLoadTexture("Sample\\panel.dds");
}

DLLCLBK void ExitModule(HINSTANCE hModule) {
    oapiUnregisterCustomControls(hModule);
    oapiReleaseFont(g_font);
    oapiReleasePen(g_pen);
    oapiReleaseBrush(g_brush);
    DeleteObject(g_gdiPen);
    DeleteObject(g_panelBitmap);
    oapiReleaseTexture(g_texture);
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new CockpitPanel(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<CockpitPanel*>(vessel);
}
