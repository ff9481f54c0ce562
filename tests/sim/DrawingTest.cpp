// The picture layer without a simulation: PNG files written and read back, text and shapes
// where they are drawn, the release grid and the map's view.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "sim/pictures/Canvas.h"
#include "sim/pictures/Font.h"
#include "sim/pictures/MapPicture.h"
#include "sim/pictures/MapScene.h"
#include "sim/pictures/MapView.h"
#include "sim/pictures/PngFile.h"
#include "sim/pictures/ReleaseGrid.h"
#include "sim/pictures/Shapes.h"
#include "tests/sim/PngRead.h"
#include "tests/support/TempTree.h"

namespace {

namespace fs = std::filesystem;

const sim::Colour kBlack = {0, 0, 0};
const sim::Colour kWhite = {255, 255, 255};
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Counts the pixels with red above 60 from x0, y0 up to but not including x1, y1, so 0, 0, 200, 20
// covers rows 0 to 19. Red alone is enough because the tests that use it draw white on black; the
// threshold leaves out the faintest edge pixels.
int Ink(const sim::Canvas& canvas, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += canvas.At(x, y).r > 60 ? 1 : 0;
        }
    }
    return count;
}

TEST(PngFile, WritesWhatReadsBackAndReplacesOnlyWhenComplete) {
    TempTree folder;
    // Width and height differ, so that a mix-up of rows and columns would show when the file is
    // read back.
    sim::Canvas canvas(7, 5, {10, 20, 30});
    canvas.FillRect(2, 1, 3, 2, {200, 100, 50});
    const std::string path = folder.Path() + "/p.png";
    std::string error;
    ASSERT_TRUE(sim::WritePng(canvas, path, error)) << error;
    ASSERT_TRUE(sim::WritePng(canvas, path, error)) << error;  // over an earlier picture
    Picture read;
    ASSERT_TRUE(ReadPng(path, read));
    ASSERT_EQ(read.width, 7);
    ASSERT_EQ(read.height, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const sim::Colour c = canvas.At(x, y);
            EXPECT_EQ(read.At(x, y).r, c.r);
            EXPECT_EQ(read.At(x, y).g, c.g);
            EXPECT_EQ(read.At(x, y).b, c.b);
        }
    }
    // The picture is written under this name first; after a success it must not be left behind.
    EXPECT_FALSE(fs::exists(path + ".part"));

    EXPECT_FALSE(sim::WritePng(canvas, folder.Path() + "/none/p.png", error));
    EXPECT_NE(error.find("no folder"), std::string::npos) << error;
    EXPECT_FALSE(sim::WritePng(canvas, folder.Path(), error)) << "a folder is not a file";
    EXPECT_NE(error.find("cannot write the picture"), std::string::npos) << error;
    // A write that fails because the path is a folder must clear its partial file away too.
    EXPECT_FALSE(fs::exists(folder.Path() + ".part"));
}

TEST(Font, DrawsInsideTheBoxItMeasures) {
    std::string error;
    const auto font = sim::Font::Open(sim::DefaultFontFile(), 15, error);
    ASSERT_TRUE(font) << error;
    EXPECT_GT(font->Width("MMMM"), font->Width("iiii"));
    EXPECT_GT(font->LineHeight(), font->Ascent());
    sim::Canvas canvas(200, 60, kBlack);
    // The measured width sets the box for the checks below. They allow the smoothed edges of the
    // letters a pixel to the left and two to the right.
    const int width = font->Width("Shift + A");
    font->Draw(canvas, 30, 20, "Shift + A", kWhite);
    EXPECT_GT(Ink(canvas, 30, 20, 30 + width, 20 + font->LineHeight()), 50);
    EXPECT_EQ(Ink(canvas, 0, 0, 200, 20), 0) << "nothing above the line's top";
    EXPECT_EQ(Ink(canvas, 0, 0, 29, 60), 0) << "nothing left of its point";
    EXPECT_EQ(Ink(canvas, 32 + width, 0, 200, 60), 0) << "nothing beyond its width";
    // Parts beyond the edges are cut, wherever a module puts the text.
    sim::Canvas edges(20, 20, kBlack);
    font->Draw(edges, 10, 10, "clipped at the edges", kWhite);
    // At these positions, adding a letter's offset in int would overflow, so the text has to be
    // cut without such sums.
    font->Draw(edges, INT_MIN, INT_MIN, "far", kWhite);
    font->Draw(edges, INT_MAX, INT_MAX, "far", kWhite);
    font->Draw(edges, INT_MIN, 0, std::string(200, 'x'), kWhite);
    EXPECT_GT(Ink(edges, 10, 10, 20, 20), 10);
    // Text from far outside must not wrap around into the picture's top left corner.
    EXPECT_EQ(Ink(edges, 0, 0, 10, 10), 0);

    EXPECT_FALSE(sim::Font::Open("/no/such/font.ttf", 15, error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
}

TEST(Shapes, OutlinesLinesAndDegeneratePaths) {
    sim::Canvas canvas(100, 100, kBlack);
    sim::Shapes shapes(canvas);
    // The outline crosses x = 70 on the right and y = 30 at the top, 20 from the centre; the
    // centre and x = 80 stay black.
    shapes.Circle({50, 50}, 20, 2, kWhite);
    EXPECT_GT(canvas.At(70, 50).r, 100);
    EXPECT_GT(canvas.At(50, 30).r, 100);
    EXPECT_EQ(canvas.At(50, 50).r, 0) << "an outline, not a disc";
    EXPECT_EQ(canvas.At(80, 50).r, 0);

    sim::Canvas dots(40, 40, kBlack);
    sim::Shapes dotShapes(dots);
    dotShapes.Stroke({{10, 10}, {10, 10}}, false, 4, kWhite);  // a line of no length: a dot
    // A single point, even as a closed path, gives a dot, and the empty path after it draws
    // nothing.
    dotShapes.Stroke({{30, 30}}, true, 4, kWhite);
    dotShapes.Stroke({}, false, 4, kWhite);
    EXPECT_GT(dots.At(10, 10).r, 100);
    EXPECT_GT(dots.At(30, 30).r, 100);
    EXPECT_EQ(dots.At(20, 20).r, 0);

    sim::Canvas dashes(100, 10, kBlack);
    sim::Shapes dashShapes(dashes);
    // Dashes and gaps are 10 long each: ink from 0 to 10, a gap to 20, ink again to 30. The checks
    // look at the middle of each, at 5, 15 and 25.
    dashShapes.Dashed({{0, 5}, {100, 5}}, false, 2, 10, kWhite);
    EXPECT_GT(dashes.At(5, 5).r, 100);
    EXPECT_EQ(dashes.At(15, 5).r, 0) << "a gap";
    EXPECT_GT(dashes.At(25, 5).r, 100);
}

// What reaches far outside costs only what shows: a dashed line of 1e300 pixels is walked only
// where it crosses the picture (it used to be walked dash by dash, for ever).
TEST(Shapes, EveryShapeIsClippedToThePictureHoweverFarItReaches) {
    sim::Canvas dashes(100, 10, kBlack);
    sim::Shapes dashShapes(dashes);
    dashShapes.Dashed({{0, 5}, {1e300, 5}}, false, 2, 10, kWhite);
    // Only the amount of ink is checked for this one: near 1e300 neighbouring doubles lie much
    // further apart than a pixel, so the place of its dashes cannot be foretold.
    dashShapes.Dashed({{-1e300, 8}, {1e300, 8}}, false, 2, 10, kWhite);
    EXPECT_GT(dashes.At(5, 5).r, 100);
    EXPECT_EQ(dashes.At(15, 5).r, 0) << "a gap, in step from the start";
    EXPECT_GT(dashes.At(25, 5).r, 100);
    EXPECT_GT(Ink(dashes, 0, 7, 100, 10), 30) << "a line from far to far crosses the picture";

    sim::Canvas canvas(100, 100, kBlack);
    sim::Shapes shapes(canvas);
    shapes.Stroke({{-1e12, 50}, {1e12, 50}}, false, 2, kWhite);
    EXPECT_GT(canvas.At(0, 50).r, 100);
    EXPECT_GT(canvas.At(99, 50).r, 100);
    // A path through a point that is no number keeps its other sides.
    shapes.Stroke({{10, 10}, {90, 10}, {kNaN, 40}, {10, 90}, {90, 90}}, false, 2, kWhite);
    EXPECT_GT(canvas.At(50, 10).r, 100);
    EXPECT_GT(canvas.At(50, 90).r, 100);
    shapes.Circle({50, 50}, 1e300, 2, kWhite);
    shapes.Circle({50, 50}, kInfinity, 2, kWhite);
    shapes.Disc({kNaN, 50}, 5, kWhite);
    // The rows from 20 to 47 lie between the lines already drawn at y = 10 and y = 50, so any ink
    // here would come from the circles or the disc. This has to be checked before the fill below
    // covers it.
    EXPECT_EQ(Ink(canvas, 0, 20, 100, 48), 0) << "nothing of outlines far outside";
    shapes.Fill({{-1e9, -1e9}, {1e9, -1e9}, {0, 1e9}}, kWhite);
    EXPECT_EQ(Ink(canvas, 30, 30, 70, 70), 40 * 40) << "a triangle around the picture fills it";
}

TEST(MapPicture, VesselsOfAnySizeAndPointsAnywhereDrawWithoutOverflow) {
    std::string error;
    const auto font = sim::Font::Open(sim::DefaultFontFile(), sim::kMapFontPixels, error);
    ASSERT_TRUE(font) << error;
    sim::MapScene scene;
    sim::MapVessel focus;
    focus.name = "Focus";
    focus.focus = true;
    focus.size = 2;
    focus.childPoints = {{kNaN, 0}, {1e300, -1e300}, {1, 1}};
    sim::MapVessel giant;
    giant.name = "Giant";
    giant.landed = true;
    giant.centre = {3, 4};
    // Close to the largest double: twice this is already infinity, so even a simple sum with it
    // can overflow.
    giant.size = 1e308;
    giant.forward = {0, 1};
    sim::MapVessel lost = giant;
    lost.name = "Lost";
    lost.centre = {kNaN, kInfinity};
    lost.size = 1;
    scene.vessels = {focus, giant, lost};
    scene.slot = 1;
    scene.releaseGrid = {{1e300, 0}, {kNaN, 1}, {1e300 + 1.5, kInfinity}};
    // Whatever the half span, a picture of the full size must come back.
    for (double halfSpan : {20.0, 1e-300, 1e308, kInfinity, kNaN}) {
        SCOPED_TRACE(halfSpan);
        const sim::Canvas map = sim::DrawMapPicture(scene, halfSpan, *font);
        EXPECT_EQ(map.Width(), sim::kMapPictureSide);
        EXPECT_EQ(map.Height(), sim::kMapPictureSide);
    }
    // At 20 m the giant's centre stands 3 m right and 4 m forward of the focus.
    const sim::Canvas map = sim::DrawMapPicture(scene, 20, *font);
    // The view for the same half span as the picture tells which pixel the giant's centre falls
    // on.
    const sim::MapView view = sim::MapPictureView(20);
    const sim::OutputPoint at = view.Where(giant.centre);
    EXPECT_EQ(map.At(static_cast<int>(at.x), static_cast<int>(at.y)), sim::kMapLandedColour);
    EXPECT_EQ(sim::FitHalfSpan(scene), sim::kMostMapHalfSpan) << "however far its points reach";

    // A null pointer means that the vessel can be drawn: 1e308 is huge but finite.
    EXPECT_EQ(sim::WhyNotDrawn({1, 2}, 1e308), nullptr);
    EXPECT_STREQ(sim::WhyNotDrawn({kNaN, 2}, 1), "its position is not finite");
    EXPECT_STREQ(sim::WhyNotDrawn({1, -kInfinity}, 1), "its position is not finite");
    EXPECT_STREQ(sim::WhyNotDrawn({1, 2}, kNaN), "its size is not finite");
}

TEST(ReleaseGrid, FourColumnsRightOfTheSlotRowsForwardWithinTheArea) {
    // Without a length given there are 12 points, rows at 0, 1.5 and 3 m.
    const auto grid = sim::ReleaseGridPoints({0.7, 1.6});
    ASSERT_EQ(grid.size(), 12u);
    const double columns[] = {5.0, 6.5, 8.0, 9.5};
    for (size_t i = 0; i < grid.size(); ++i) {
        // Points run along a row before the next row starts. Point 5 is in column 1 of row 1: x =
        // 0.7 + 6.5 = 7.2 and z = 1.6 + 1.5 = 3.1.
        EXPECT_DOUBLE_EQ(grid[i].x, 0.7 + columns[i % 4]) << i;
        EXPECT_DOUBLE_EQ(grid[i].z, 1.6 + 1.5 * static_cast<double>(i / 4)) << i;
    }
    EXPECT_EQ(sim::ReleaseGridPoints({0, 0}, 0).size(), 4u);
    EXPECT_EQ(sim::ReleaseGridPoints({0, 0}, 4.5).size(), 16u);  // a row at exactly the length
    EXPECT_TRUE(sim::ReleaseGridPoints({0, 0}, -1).empty());
}

TEST(MapView, CentresTheFocusAndFitsTheScene) {
    // 1000 pixels for 2 * 20 m make 25 a metre, so {4, 2} lands at 500 + 100 = 600 and 500 - 50 =
    // 450.
    const sim::MapView pixels(20, 1000, 1000);
    EXPECT_DOUBLE_EQ(pixels.UnitsPerMetre(), 25);
    EXPECT_DOUBLE_EQ(pixels.Where({0, 0}).x, 500);
    EXPECT_DOUBLE_EQ(pixels.Where({4, 2}).x, 600);
    EXPECT_DOUBLE_EQ(pixels.Where({4, 2}).y, 450);  // forward is up
    // Cells twice as tall as wide: a metre forward is half as many rows as columns across.
    const sim::MapView cells(10, 60, 10, 2.0);
    EXPECT_DOUBLE_EQ(cells.UnitsPerMetre(), 1);
    EXPECT_DOUBLE_EQ(cells.Where({0, 4}).y, 3);

    sim::MapScene scene;
    // A scene without vessels still gets a usable span.
    EXPECT_DOUBLE_EQ(sim::FitHalfSpan(scene), 10);
    sim::MapVessel far;
    far.centre = {-30, 3};
    far.size = 4;
    scene.vessels.push_back(far);
    // The 34 is the distance of 30 to the side plus the size of 4. Rounding alone would give 35;
    // the margin carries it to 40.
    EXPECT_DOUBLE_EQ(sim::FitHalfSpan(scene), 40);  // 34 m and a margin, in steps of 5
    EXPECT_DOUBLE_EQ(sim::GridStep(10), 2);
    EXPECT_DOUBLE_EQ(sim::GridStep(40), 10);
    EXPECT_DOUBLE_EQ(sim::GridStep(65), 20);
}

}  // namespace
