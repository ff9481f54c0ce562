// SPDX-License-Identifier: MIT
// The simulator's own ImGui widgets; defined in the host, drawn by nothing headless.
#pragma once

#include "imgui.h"

namespace ImGui {
// An input field for a double kept between V_MIN and V_MAX; false: nothing was entered.
bool InputDoubleEx(const char* label, double* v, double v_min, double v_max, double step = 1.0f,
                   double step_fast = 100.0f, const char* fmt = "%.3f",
                   ImGuiInputTextFlags flags = 0);
}  // namespace ImGui
