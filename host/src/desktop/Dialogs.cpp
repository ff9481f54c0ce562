// Dialogs, MFD modes, help, notifications and the debug line. Nothing opens headless: a dialog
// asked for stays closed, so neither its procedure nor its drawing ever runs; notifications and
// error lines go to the log.
#include <cstdarg>

#include "MFDAPI.h"
#include "VesselAPI.h"
#include "host/src/files/Log.h"

using namespace host::detail;

namespace {

// The simulator's debug line holds 256 characters.
char debugLine[256] = "";

// The numbers a module's own MFD modes get, counted from MFD_USERTYPE as in the simulator.
int nextMfdMode = MFD_USERTYPE;

}  // namespace

ImGuiDialog::~ImGuiDialog() {}

void ImGuiDialog::Activate() {
    // Headless a dialog is never opened: it stays inactive and OnDraw never runs.
}

void ImGuiDialog::Display() {}

bool ImGuiDialog::HandleHelpButton() {
    return false;
}

HWND oapiOpenDialog(HINSTANCE, int, DLGPROC, void*) {
    return nullptr;
}

void oapiOpenDialog(ImGuiDialog*) {}

void oapiCloseDialog(HWND) {}

void oapiCloseDialog(ImGuiDialog*) {}

bool oapiOpenHelp(HELPCONTEXT*) {
    return false;
}

char* oapiDebugString() {
    return debugLine;
}

void oapiDebugString(const char* str) {
    std::snprintf(debugLine, sizeof debugLine, "%s", str != nullptr ? str : "");
}

void oapiAddNotification(int type, const char* title, const char* content) {
    static const char* const kinds[] = {"info", "warning", "error", "success"};
    const char* kind = type >= 0 && type <= OAPINOTIF_SUCCESS ? kinds[type] : "info";
    WriteLog(std::string("Notification (") + kind + "): " + (title != nullptr ? title : "") +
             (content != nullptr && *content != '\0' ? std::string(": ") + content : ""));
}

void __writeLogError(const char* func, const char* file, int line, const char* format, ...) {
    char text[512] = "";
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    WriteLog(std::string("ERROR: ") + text + " [" + (func != nullptr ? func : "") + " " +
             (file != nullptr ? file : "") + ":" + std::to_string(line) + "]");
}

int VESSEL4::RegisterMFDMode(const MFDMODESPECEX& /*spec*/) {
    return nextMfdMode++;
}

bool VESSEL4::UnregisterMFDMode(int mode) {
    return mode >= MFD_USERTYPE && mode < nextMfdMode;
}

void oapiDisableMFDMode(int) {}

int oapiBroadcastMFDMessage(int, int, void*) {
    return 0;
}

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel)
    : W(w), H(h), cw(w / 35), ch(h / 28), pV(vessel), instr(nullptr) {}

MFD::~MFD() {}

void MFD::InvalidateDisplay() {}

void MFD::InvalidateButtons() {}

void MFD::Title(HDC, const char*) const {}

HPEN MFD::SelectDefaultPen(HDC, DWORD) const {
    return nullptr;
}

HFONT MFD::SelectDefaultFont(HDC, DWORD) const {
    return nullptr;
}

bool MFD2::Update(oapi::Sketchpad*) {
    return false;
}

void MFD2::Title(oapi::Sketchpad*, const char*) const {}

oapi::Pen* MFD2::GetDefaultPen(DWORD, DWORD, DWORD) const {
    return nullptr;
}

oapi::Font* MFD2::GetDefaultFont(DWORD) const {
    return nullptr;
}

DWORD MFD2::GetDefaultColour(DWORD, DWORD) const {
    return 0;
}
