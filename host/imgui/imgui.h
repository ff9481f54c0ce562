// SPDX-License-Identifier: MIT
// ImGui as a module written for the simulator finds it: Debian's ImGui 1.86, with the names of
// the simulator's newer ImGui that 1.86 lacks. No ImGui frame is drawn headless.
#pragma once

#include_next <imgui.h>

namespace ImGui {
// A separator with a label; drawn by nothing headless (the host defines it).
IMGUI_API void SeparatorText(const char* label);
}  // namespace ImGui

// The newer ImGui has the vector operators in imgui.h when asked for; 1.86 keeps them in
// imgui_internal.h.
#if defined(IMGUI_DEFINE_MATH_OPERATORS)
#include <imgui_internal.h>
#endif
