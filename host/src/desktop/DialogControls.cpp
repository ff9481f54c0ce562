// The SDK's custom dialog controls: no dialog opens headless, so there is no gauge to set.
#include "DlgCtrl.h"

void oapiRegisterCustomControls(HINSTANCE) {}

void oapiUnregisterCustomControls(HINSTANCE) {}

int oapiSetGaugePos(HWND, int, bool) {
    return 0;
}

int oapiGetGaugePos(HWND) {
    return 0;
}

void oapiSetGaugeParams(HWND, GAUGEPARAM*, bool) {}
