// SPDX-License-Identifier: MIT
// The SDK's custom dialog controls (gauges) for a module's Windows dialogs. Headless no dialog
// is opened, so no control exists: registration is accepted and every gauge reads 0.
#pragma once

#include "OrbiterAPI.h"

struct GAUGEPARAM {
    int rangemin, rangemax;
    enum GAUGEBASE { LEFT, RIGHT, TOP, BOTTOM } base;
    enum GAUGECOLOR { BLACK, RED } color;
};

OAPIFUNC void oapiRegisterCustomControls(HINSTANCE hInst);
OAPIFUNC void oapiUnregisterCustomControls(HINSTANCE hInst);
OAPIFUNC int oapiSetGaugePos(HWND hCtrl, int pos, bool redraw = true);
OAPIFUNC int oapiGetGaugePos(HWND hCtrl);
OAPIFUNC void oapiSetGaugeParams(HWND hCtrl, GAUGEPARAM* gp, bool redraw = true);
