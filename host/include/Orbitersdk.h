// SPDX-License-Identifier: MIT
// Single entry point of the simulator interface for vessel modules.
#pragma once

#include "DrawAPI.h"
#include "MFDAPI.h"
#include "OrbiterAPI.h"
#include "VesselAPI.h"

#ifdef ORBITER_MODULE
DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel);
DLLCLBK void ovcExit(VESSEL* vessel);
// Optional: called once when the module is loaded and once before it is released.
DLLCLBK void InitModule(HINSTANCE hModule);
DLLCLBK void ExitModule(HINSTANCE hModule);
#endif
