// The simulator's additions to ImGui, defined in the host so that a module calling them loads:
// no ImGui frame is drawn headless, so they are never reached while a dialog draws, and draw
// nothing if called. Declared as ImGui declares them (ImGuiInputTextFlags is an int).
namespace ImGui {

void SeparatorText(const char* /*label*/) {}

__attribute__((visibility("default"))) bool InputDoubleEx(const char* /*label*/, double* /*v*/,
                                                          double /*v_min*/, double /*v_max*/,
                                                          double /*step*/, double /*step_fast*/,
                                                          const char* /*fmt*/, int /*flags*/) {
    return false;
}

}  // namespace ImGui
