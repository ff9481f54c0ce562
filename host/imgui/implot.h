// SPDX-License-Identifier: MIT
// The plotting extension of ImGui, as far as the simulator's dialogs use it. Headless no ImGui
// frame is drawn: a plot never begins, so nothing is plotted.
#pragma once

#include "imgui.h"

typedef int ImAxis;
typedef int ImPlotFlags;
typedef int ImPlotAxisFlags;
typedef int ImPlotLineFlags;

enum ImAxis_ { ImAxis_X1 = 0, ImAxis_X2, ImAxis_X3, ImAxis_Y1, ImAxis_Y2, ImAxis_Y3, ImAxis_COUNT };

enum ImPlotFlags_ {
    ImPlotFlags_None = 0,
    ImPlotFlags_NoTitle = 1 << 0,
    ImPlotFlags_NoLegend = 1 << 1,
    ImPlotFlags_NoMouseText = 1 << 2,
    ImPlotFlags_NoInputs = 1 << 3,
    ImPlotFlags_NoMenus = 1 << 4
};

enum ImPlotAxisFlags_ {
    ImPlotAxisFlags_None = 0,
    ImPlotAxisFlags_NoLabel = 1 << 0,
    ImPlotAxisFlags_NoGridLines = 1 << 1,
    ImPlotAxisFlags_NoTickMarks = 1 << 2,
    ImPlotAxisFlags_NoTickLabels = 1 << 3,
    ImPlotAxisFlags_Opposite = 1 << 5,
    ImPlotAxisFlags_AutoFit = 1 << 11,
    ImPlotAxisFlags_AuxDefault = ImPlotAxisFlags_NoGridLines | ImPlotAxisFlags_Opposite
};

enum ImPlotLineFlags_ { ImPlotLineFlags_None = 0 };

namespace ImPlot {

// False: the plot is not drawn, so its caller plots nothing and does not end it.
inline bool BeginPlot(const char* /*title_id*/, const ImVec2& /*size*/ = ImVec2(-1, 0),
                      ImPlotFlags /*flags*/ = 0) {
    return false;
}
inline void EndPlot() {}
inline void SetupAxis(ImAxis /*axis*/, const char* /*label*/ = nullptr,
                      ImPlotAxisFlags /*flags*/ = 0) {}
inline void SetupAxisLimitsConstraints(ImAxis /*axis*/, double /*v_min*/, double /*v_max*/) {}
inline void SetAxes(ImAxis /*x_axis*/, ImAxis /*y_axis*/) {}
template <typename T>
inline void PlotLine(const char* /*label_id*/, const T* /*values*/, int /*count*/,
                     double /*xscale*/ = 1, double /*xstart*/ = 0, ImPlotLineFlags /*flags*/ = 0,
                     int /*offset*/ = 0, int /*stride*/ = sizeof(T)) {}
template <typename T>
inline void PlotLine(const char* /*label_id*/, const T* /*xs*/, const T* /*ys*/, int /*count*/,
                     ImPlotLineFlags /*flags*/ = 0, int /*offset*/ = 0,
                     int /*stride*/ = sizeof(T)) {}

}  // namespace ImPlot
