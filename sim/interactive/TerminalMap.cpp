/*
 * Draws a map scene as characters on a panel and builds the legend that explains them.
 * DrawTerminalMap turns ground points into cells through one MapView and paints in layers, where a
 * later write replaces an earlier one in the same cell. Map and legend both ask MapMarker for a
 * vessel's letter, which is worked out from the scene's list order, so both must be given the same
 * scene in the same order. The legend's text comes from LegendRows alone, which serves both
 * counting and drawing.
 */
#include "sim/interactive/TerminalMap.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "sim/pictures/SlotNumbers.h"

namespace sim {

const double kCellAspect = 2.0;

namespace {

const double kPi = 3.14159265358979323846;
const double kOutlineCells = 1.5;  // an outline smaller than this would only hide the marker
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Slots are numbered from 1, as carriers' HUD pages number them; one digit each.
const size_t kNumberedSlots = 9;

// Keeps only the first character of the number, so the caller has to stop at kNumberedSlots: index
// 8 gives '9', but index 9 (slot 10) would come out as '1'.
char SlotDigit(size_t index) {
    return SlotNumber(static_cast<int>(index)).front();
}

// The order of the tests sets the priority: focus wins over riding on a parent, and riding wins
// over landed, so an attached vessel that also counts as landed is shown as Attached.
CellStyle StyleOf(const MapVessel& vessel) {
    if (vessel.focus) {
        return CellStyle::Focus;
    }
    if (!vessel.parent.empty()) {
        return CellStyle::Attached;
    }
    return vessel.landed ? CellStyle::Landed : CellStyle::Flying;
}

// Points off the panel are dropped. The range is tested on the doubles, before the casts, so a
// huge position or NaN fails the test and never reaches an int. Rounding down first matters at the
// left and top edges: -0.3 becomes -1 and is dropped, where a plain cast would put it in cell 0.
void Mark(TextPanel& panel, const MapView& view, GroundPoint point, char ch, CellStyle style) {
    const OutputPoint at = view.Where(point);
    const double x = std::floor(at.x);
    const double y = std::floor(at.y);
    if (x >= 0 && y >= 0 && x < panel.Width() && y < panel.Height()) {
        panel.Put(static_cast<int>(x), static_cast<int>(y), std::string(1, ch), style);
    }
}

void Outline(TextPanel& panel, const MapView& view, const MapVessel& vessel) {
    const double size = DrawnSize(vessel.size, view.HalfSpan());
    const double radius = size * view.UnitsPerMetre();
    // Written as a negated test so that a NaN radius also returns here, before it is cast to a
    // step count.
    if (!(radius >= kOutlineCells)) {
        return;
    }
    // Eight steps per unit of radius are more than the circumference's 6.28, so neighbouring dots
    // lie less than one unit apart. A radius of 3 gives 32 steps about 0.6 apart.
    const int steps = static_cast<int>(radius * 8) + 8;
    for (int i = 0; i < steps; ++i) {
        const double angle = 2 * kPi * i / steps;
        Mark(panel, view,
             {vessel.centre.x + size * std::cos(angle), vessel.centre.z + size * std::sin(angle)},
             '.', StyleOf(vessel));
    }
}

// Measures from the origin of the ground coordinates and rounds to whole metres: (3, 4) gives "5
// m". A text longer than the buffer is cut by snprintf.
std::string Distance(GroundPoint point) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f m", std::hypot(point.x, point.z));
    return text;
}

}  // namespace

// Counts the vessels before `position` that are not the focus, so the focus uses up no letter:
// with the focus second of three, the others get 'a' and 'b'. `position` must be a valid index.
char MapMarker(const MapScene& scene, size_t position) {
    if (scene.vessels[position].focus) {
        return '@';
    }
    size_t letter = 0;
    for (size_t i = 0; i < position; ++i) {
        letter += scene.vessels[i].focus ? 0 : 1;
    }
    // sizeof counts the closing zero of the string, hence the -1: indices 0 to 51 are letters and
    // the 53rd vessel gets '*'.
    return letter < sizeof kLetters - 1 ? kLetters[letter] : '*';
}

TextPanel DrawTerminalMap(const MapScene& scene, double halfSpan, int width, int height) {
    TextPanel panel(width, height);
    const MapView view(halfSpan, width, height, kCellAspect);
    // The grid goes first as the lowest layer; outlines, slot digits and markers may then cover
    // it.
    for (const GroundPoint& point : scene.releaseGrid) {
        Mark(panel, view, point, '+', CellStyle::Grid);
    }
    for (const MapVessel& vessel : scene.vessels) {
        Outline(panel, view, vessel);
    }
    for (const MapVessel& vessel : scene.vessels) {
        if (!vessel.focus) {
            continue;
        }
        for (size_t i = 0; i < vessel.childPoints.size() && i < kNumberedSlots; ++i) {
            // A negative scene.slot matches no index, so no digit is highlighted then.
            const bool chosen = static_cast<int>(i) == scene.slot;
            Mark(panel, view, vessel.childPoints[i], SlotDigit(i),
                 chosen ? CellStyle::Grid : CellStyle::Point);
        }
    }
    // The focus vessel's marker last, over anything riding on it.
    for (bool focus : {false, true}) {
        for (size_t i = 0; i < scene.vessels.size(); ++i) {
            const MapVessel& vessel = scene.vessels[i];
            if (vessel.focus == focus) {
                Mark(panel, view, vessel.centre, MapMarker(scene, i), StyleOf(vessel));
            }
        }
    }
    return panel;
}

namespace {

// What each slot of the focus vessel holds, by the marker of the vessel in it ('-' for none):
// "slots 1:- 2:b". The digits on the map cover one another and the markers of what stands over
// them; this row shows them all.
std::string SlotsRow(const MapScene& scene) {
    const MapVessel* focus = nullptr;
    for (const MapVessel& vessel : scene.vessels) {
        // Keeps the last vessel flagged as focus, or null when there is none.
        focus = vessel.focus ? &vessel : focus;
    }
    if (focus == nullptr || focus->childPoints.empty()) {
        return std::string();
    }
    std::string row = "slots";
    for (size_t point = 0; point < focus->childPoints.size(); ++point) {
        char held = '-';
        for (size_t i = 0; i < scene.vessels.size(); ++i) {
            const MapVessel& vessel = scene.vessels[i];
            // A vessel holds the slot when both its parent's name and its point index match. If
            // several match, the last in the list is shown.
            if (vessel.parent == focus->name && vessel.parentPoint == static_cast<int>(point)) {
                held = MapMarker(scene, i);
            }
        }
        // Uses the whole slot number, so slots beyond the nine digits on the map are listed here
        // too.
        row += ' ' + SlotNumber(static_cast<int>(point)) + ':' + held;
    }
    return row;
}

// A riding vessel's row says what it rides on in place of a distance. Others read like "a Crate1
// 12 m" or "a Crate1 flying 12 m", and the focus has "(focus)" where the distance would be.
std::vector<std::pair<std::string, CellStyle>> LegendRows(const MapScene& scene) {
    std::vector<std::pair<std::string, CellStyle>> rows;
    // First, so that a short legend still shows every slot.
    const std::string slots = SlotsRow(scene);
    if (!slots.empty()) {
        rows.push_back({slots, CellStyle::Point});
    }
    for (size_t i = 0; i < scene.vessels.size(); ++i) {
        const MapVessel& vessel = scene.vessels[i];
        std::string row = std::string(1, MapMarker(scene, i)) + ' ' + vessel.name;
        if (!vessel.parent.empty()) {
            row += RidingOn(vessel);
        } else {
            row += vessel.landed ? "" : " flying";
            row += vessel.focus ? " (focus)" : ' ' + Distance(vessel.centre);
        }
        rows.push_back({row, StyleOf(vessel)});
    }
    if (scene.slot >= 0) {
        rows.push_back({"+ " + ReleaseGridCaption(scene), CellStyle::Grid});
    }
    for (const LeftOutVessel& vessel : scene.leftOut) {
        rows.push_back({vessel.name + " left out: " + vessel.why, CellStyle::Dim});
    }
    if (scene.fartherCount > 0) {
        rows.push_back(
            {std::to_string(scene.fartherCount) + " more beyond " + Distance({scene.reach, 0}),
             CellStyle::Dim});
    }
    return rows;
}

}  // namespace

// Builds the rows just to count them, so the count cannot drift from what DrawMapLegend has to
// show.
int MapLegendRows(const MapScene& scene) {
    return static_cast<int>(LegendRows(scene).size());
}

TextPanel DrawMapLegend(const MapScene& scene, int width, int height) {
    const std::vector<std::pair<std::string, CellStyle>> rows = LegendRows(scene);
    TextPanel panel(width, height);
    // When the rows do not fit, the last line is kept for the "more" note: 10 rows at height 6
    // show 5 rows and "... 5 more". At height 1 only the note is left.
    const int shown = RowsShown(rows.size(), height);
    for (int row = 0; row < shown; ++row) {
        panel.Put(0, row, rows[row].first, rows[row].second);
    }
    if (shown < static_cast<int>(rows.size()) && height > 0) {
        panel.Put(0, height - 1, "... " + std::to_string(rows.size() - shown) + " more",
                  CellStyle::Dim);
    }
    return panel;
}

}  // namespace sim
