// The interactive screen without a terminal: the HUD page in rows, keys typed as simulator keys,
// the map in cells and the whole screen at 80x24, a larger size and too small a size.
#include <curses.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "sim/interactive/HudRows.h"
#include "sim/interactive/InteractiveScreen.h"
#include "sim/interactive/TerminalKeys.h"
#include "sim/interactive/TerminalMap.h"
#include "sim/interactive/TextPanel.h"
#include "sim/script/KeyNames.h"

namespace {

using Texts = std::vector<host::HudText>;

// Drops the blanks at the end of a row only, so that expected rows need no padding to the panel's
// width. Leading blanks stay, since they carry columns and indents, and a row of nothing but
// blanks becomes an empty string.
std::string Trimmed(const std::string& row) {
    const size_t end = row.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : row.substr(0, end + 1);
}

// Keeps empty rows too, so the result has exactly panel.Height() entries and an index into it is a
// screen row.
std::vector<std::string> Rows(const sim::TextPanel& panel) {
    std::vector<std::string> rows;
    for (int y = 0; y < panel.Height(); ++y) {
        rows.push_back(Trimmed(panel.Row(y)));
    }
    return rows;
}

// A page laid out as carriers lay theirs: lines 20 pixels apart, wider gaps between groups.
Texts Page() {
    // The steps in y are 20 inside a group and 56, 36 and 36 between groups (132 to 188, 208 to
    // 244, 244 to 280). The tests expect one blank row for each wider step, whatever its size.
    return {{310, 112, "Selected slot to use: 1"},
            {310, 132, "Selected cargo to add: Crate"},
            {310, 188, "S = Select a slot to use"},
            {310, 208, "Shift + A = Add the selected cargo"},
            {310, 244,
             "Couldn't add the selected cargo: the maximum total cargo mass will be "
             "exceeded."},
            {310, 280, "Cargoes information"}};
}

TEST(HudRows, ReadingOrderWithGapsAndWrappedLongLines) {
    // Six texts, one of them wrapped onto a second row, and three gaps take 10 of the 12 rows, so
    // two empty rows end the list. The long text breaks after 44 characters because " total" would
    // make 50, more than the 48 columns.
    const auto rows = Rows(sim::DrawHudRows(Page(), 48, 12));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Selected slot to use: 1", "Selected cargo to add: Crate", "",
                        "S = Select a slot to use", "Shift + A = Add the selected cargo", "",
                        "Couldn't add the selected cargo: the maximum",
                        "  total cargo mass will be "
                        "exceeded.",
                        "", "Cargoes information", "", ""}));
}

TEST(HudRows, TooFewRowsDropTheGapsThenSayWhatIsMissing) {
    // Seven rows are just enough for the six texts and the wrapped half once the three gaps are
    // gone, so no notice is due.
    auto rows = Rows(sim::DrawHudRows(Page(), 48, 7));
    EXPECT_EQ(rows[2], "S = Select a slot to use") << "gaps dropped first";
    EXPECT_EQ(rows[6], "Cargoes information");
    // With five rows the last one goes to the notice and four are left for the page. The count is
    // in rows, not texts: 7 - 4 = 3, both halves of the wrapped text included.
    rows = Rows(sim::DrawHudRows(Page(), 48, 5));
    EXPECT_EQ(rows[3], "Shift + A = Add the selected cargo");
    EXPECT_EQ(rows[4], "(3 more HUD rows: enlarge the terminal)");
    // A panel without rows has no place even for the notice, and must come back empty.
    EXPECT_EQ(Rows(sim::DrawHudRows(Page(), 48, 0)).size(), 0u);
}

TEST(HudRows, ColumnsFromTheLeftmostTextAndKeptInsideThePanel) {
    // The texts are out of reading order on purpose: "beside" comes before "left" but stands to
    // its right in the same row. The leftmost x, 10, becomes column 0.
    const Texts texts = {
        {90, 20, "beside"}, {10, 20, "left"}, {10, 40, "below"}, {1870, 1070, "corner"}};
    const auto rows = Rows(sim::DrawHudRows(texts, 40, 4));
    EXPECT_EQ(rows[0], "left      beside");  // 80 pixels: ten columns on
    EXPECT_EQ(rows[1], "below");
    EXPECT_EQ(rows[2], "");
    // At 8 pixels a column, x 1870 would be column 232, far past the 40 there are; the text is
    // moved left until its six letters end at the edge, 40 - 6 = 34.
    EXPECT_EQ(rows[3], std::string(34, ' ') + "corner");
    EXPECT_EQ(Rows(sim::DrawHudRows({}, 40, 2)), (std::vector<std::string>{"", ""}));
    // A module may draw anywhere an int reaches.
    const Texts far = {{INT_MIN, INT_MIN, "first"}, {INT_MAX, INT_MAX, "last"}};
    // The distance between these two places does not fit an int, so the drawing must not compute
    // it in one. Both texts have to show: the wide gap between them gives way, as there are only
    // two rows.
    EXPECT_EQ(Rows(sim::DrawHudRows(far, 40, 2)),
              (std::vector<std::string>{"first", std::string(36, ' ') + "last"}));
}

TEST(TerminalKeys, TypedCharactersAreTheSimulatorsKeys) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {'a', "A"},
        {'A', "Shift+A"},
        {'s', "S"},
        {'S', "Shift+S"},
        {'7', "7"},
        {' ', "Space"},
        {'\r', "Return"},
        {'\t', "Tab"},
        {2, "Ctrl+B"},
        {'!', "Shift+1"},
        {'_', "Shift+Minus"},
        {'[', "LBracket"},
        {KEY_F(1), "F1"},
        {KEY_F(12), "F12"},
        {KEY_LEFT, "Left"},
        {KEY_BACKSPACE, "Back"},
        {KEY_MOUSE, ""},
        {0, ""},
        {200, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sim::TerminalKeyName(c.code), c.name) << c.code;
    }
    // Every name is one the key command knows.
    for (int code = 0; code < KEY_MAX; ++code) {
        const std::string name = sim::TerminalKeyName(code);
        sim::KeyPress key;
        // ParseKey is asked only about codes that have a name, so a new name in TerminalKeyName
        // must be one that ParseKey accepts too.
        EXPECT_TRUE(name.empty() || sim::ParseKey(name, key)) << name;
    }
    // Quitting depends on case: 'q' and code 3 (Ctrl+C) quit, while 'Q' remains a key for the
    // simulator, Shift+Q.
    EXPECT_TRUE(sim::IsQuitKey('q'));
    EXPECT_TRUE(sim::IsQuitKey(3));
    EXPECT_FALSE(sim::IsQuitKey('Q'));
}

// A focus vessel with two attachment points, a free crate 10 m to its right and a second crate
// riding on the focus. The tests rely on the order of the vessels: the crates get the letters a
// and b in that order, the focus takes '@' and uses up no letter.
sim::MapScene Scene() {
    sim::MapScene scene;
    sim::MapVessel focus;
    focus.name = "Rack1";
    focus.focus = true;
    focus.landed = true;
    focus.size = 2;
    focus.childPoints = {{1, 2}, {-1, 2}};
    sim::MapVessel crate;
    crate.name = "Crate1";
    crate.landed = true;
    crate.centre = {10, 0};
    crate.size = 1;
    // A copy of the free crate, so it is landed and of size 1 as well; what differs is set below.
    sim::MapVessel riding = crate;
    riding.name = "Crate2";
    // The same place as childPoints[1], so that this crate's marker and the digit of its point
    // compete for one cell.
    riding.centre = {-1, 2};
    riding.parent = "Rack1";
    riding.parentPoint = 1;
    scene.vessels = {crate, focus, riding};
    // Slots and points count from 0 here and from 1 on the screen: slot 0 is shown as "slot 1",
    // parentPoint 1 as "slot 2".
    scene.slot = 0;
    scene.releaseGrid = {{6, 2}};
    scene.fartherCount = 2;
    scene.reach = 100;
    return scene;
}

TEST(TerminalMap, MarkersPointsGridAndLegend) {
    const sim::TextPanel map = sim::DrawTerminalMap(Scene(), 20, 41, 21);
    // 41 / 40 columns a metre, half as many rows: the focus vessel at the middle cell.
    EXPECT_EQ(map.At(20, 10).ch, '@');
    EXPECT_EQ(map.At(30, 10).ch, 'a');  // 10 m to starboard
    // Worked out: 6 x 1.025 = 6.15 columns right of 20 gives 26, and 2 x 0.5125 = 1.03 rows up
    // from 10 gives 9. Forward is up, so the row number falls as the distance grows.
    EXPECT_EQ(map.At(26, 9).ch, '+');   // the grid point 6 m right, 2 m forward
    EXPECT_EQ(map.At(21, 9).ch, '1');   // the chosen point, slot 1, in the grid's style
    EXPECT_EQ(map.At(21, 9).style, sim::CellStyle::Grid);
    EXPECT_EQ(map.At(19, 9).ch, 'b');  // what rides on point 1 hides its digit
    // The slots first: the digit of the one Crate2 rides on is hidden, the legend shows it.
    EXPECT_EQ(Rows(sim::DrawMapLegend(Scene(), 30, 7)),
              (std::vector<std::string>{"slots 1:- 2:b", "a Crate1 10 m", "@ Rack1 (focus)",
                                        "b Crate2 on Rack1 slot 2", "+ release grid of slot 1",
                                        "2 more beyond 100 m", ""}));
    // When the entries do not fit, the last row counts those not shown: two of the six stand above
    // it, so four remain.
    EXPECT_EQ(Rows(sim::DrawMapLegend(Scene(), 30, 3)),
              (std::vector<std::string>{"slots 1:- 2:b", "a Crate1 10 m", "... 4 more"}));
    // The slots, three vessels, the release grid and the farther ones make six, the rows filled in
    // the full legend above.
    EXPECT_EQ(sim::MapLegendRows(Scene()), 6);
}

// An outline is walked cell by cell: that of a vessel of 100,000 km used to take a billion.
TEST(TerminalMap, AGiantVesselIsMarkedAndALeftOutOneListed) {
    sim::MapScene scene = Scene();
    // The outline now lies far outside the 20 m shown, yet the letter must still stand at the
    // vessel's centre.
    scene.vessels[0].size = 1e8;  // Crate1, 10 m to starboard
    scene.leftOut = {{"Lost", "its position is not finite"}};
    const sim::TextPanel map = sim::DrawTerminalMap(scene, 20, 41, 21);
    EXPECT_EQ(map.At(30, 10).ch, 'a');
    // Row 5 follows the slots, the three vessels and the grid, the place of the farther vessels'
    // count when nothing is left out.
    EXPECT_EQ(Rows(sim::DrawMapLegend(scene, 50, 7))[5],
              "Lost left out: its position is not finite");
}

TEST(InteractiveScreen, PageMapEventsAndHelpFitTheTerminal) {
    sim::ScreenState state;
    state.focusName = "Rack1";
    state.simTime = 12.34;
    state.hud = Page();
    state.scene = Scene();
    state.halfSpan = 20;
    state.events = {"0.0 s sound 2 Probe\\Ready.wav", "12.3 s key Shift+A consumed"};
    // 80x24 is the smallest size that gets the full screen; the larger one shows that the title
    // and the help line keep to their edges.
    for (const auto& size : {std::make_pair(80, 24), std::make_pair(200, 60)}) {
        SCOPED_TRACE(size.first);
        const sim::TextPanel screen = sim::DrawScreen(state, size.first, size.second);
        const auto rows = Rows(screen);
        // An ASSERT, because the first and last rows are taken from the list below.
        ASSERT_EQ(rows.size(), static_cast<size_t>(size.second));
        EXPECT_EQ(rows[0].substr(0, 23), "Selected slot to use: 1");
        EXPECT_NE(rows[0].find("|map: 20 m around, forward up"), std::string::npos) << rows[0];
        const std::string help = rows.back();
        EXPECT_EQ(help.find(" q/Esc: quit  keys go to Rack1"), 0u) << help;
        // The clock closes the help line, and 12.34 is shown with one decimal: "t 12.3 s" is the
        // last 8 characters.
        EXPECT_EQ(help.substr(help.size() - 8), "t 12.3 s");
        std::string all;
        for (const std::string& row : rows) {
            // The line end between rows keeps a search from matching text that runs from one row
            // into the next.
            all += row + "\n";
        }
        EXPECT_NE(all.find("@ Rack1 (focus)"), std::string::npos) << all;
        EXPECT_NE(all.find("12.3 s key Shift+A consumed"), std::string::npos) << all;
        EXPECT_NE(all.find("sound 2 Probe\\Ready.wav"), std::string::npos) << all;
    }
}

TEST(InteractiveScreen, TooSmallATerminalGetsANoticeAlone) {
    sim::ScreenState state;
    state.hud = Page();
    // One column short, one row short, then two sizes far too small: either dimension alone is
    // enough to refuse the screen.
    for (const auto& size : {std::make_pair(79, 24), std::make_pair(80, 23), std::make_pair(30, 6),
                             std::make_pair(1, 1)}) {
        const auto rows = Rows(sim::DrawScreen(state, size.first, size.second));
        ASSERT_EQ(rows.size(), static_cast<size_t>(size.second));
        std::string all;
        for (const std::string& row : rows) {
            // Joined with a blank here, so that a notice wrapped between two words is still found
            // as one text.
            all += row + " ";
        }
        EXPECT_EQ(all.find("Selected"), std::string::npos) << all;
        // Narrower windows cannot be expected to show the notice in full; for 1x1 only the row
        // count and the absence of the page are checked.
        if (size.first >= 30) {
            EXPECT_NE(all.find("at least 80x24"), std::string::npos) << all;
        }
    }
}

TEST(TextPanel, WrapsAtBlanksAndCutsWordsTooLong) {
    EXPECT_EQ(sim::WrapText("one two three", 7), (std::vector<std::string>{"one two", "three"}));
    // The third argument indents the rows after the first, and the indent counts towards the
    // width: four letters, then a blank and three letters a row.
    EXPECT_EQ(sim::WrapText("abcdefghij", 4, 1),
              (std::vector<std::string>{"abcd", " efg", " hij"}));
    // No text and no width both give no rows at all, not one empty row.
    EXPECT_TRUE(sim::WrapText("", 10).empty());
    EXPECT_TRUE(sim::WrapText("text", 0).empty());
    sim::TextPanel panel(5, 1);
    // From column -2, "ab" falls off the left edge, the tab lands in column 0, "cdef" fills
    // columns 1 to 4 and "gh" falls off the right.
    panel.Put(-2, 0, "ab\tcdefgh");
    EXPECT_EQ(panel.Row(0), "?cdef");  // cut at both edges, a tab shown as '?'
}

}  // namespace
