// The rack's HUD page: where its lines stand for HUD areas of several shapes, and how the cargo
// section moves up once the message has expired.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/rack/world/RackWorld.h"

namespace {

using Texts = std::vector<host::HudText>;

// The page of a rack with an empty slot and a fresh message, relative to its first line.
const std::vector<std::pair<int, std::string>> kPage = {
    {0, "Selected slot to use: 1"},
    {20, "Selected cargo to add: (none)"},
    {40, "Selected tank to drain fuel to: Main"},
    {76, "S = Select a slot to use"},
    {96, "Shift + S = Select a cargo to add"},
    {116, "F = Select a tank to drain fuel to"},
    {136, "Shift + A = Add the selected cargo"},
    {156, "Shift + G = Grapple the nearest cargo"},
    {176, "Shift + R = Release the grappled cargo"},
    {196, "Shift + F = Drain the nearest fuel resource"},
    {216, "Shift + D = Delete the grappled cargo"},
    {252, "Couldn't drain fuel: not attached to an XR-2 vessel."},
    {288, "Cargoes information"},
    {308, "Cargoes count: 0/6"},
    {328, "Total cargoes mass: 0kg"},
};

// A rack that stands alone on the ground, hung in no XR-2 and with no cargo around it, so the page
// it draws holds just the fixed lines of kPage.
class RackHud : public RackWorld {
protected:
    // Shift+F has to come after Load and be the last thing done: outside an XR-2 it can drain
    // nothing, and its failure message is the line kPage expects at 252. Time has not moved on
    // yet, so each test starts with the message at its full lifetime.
    void SetUp() override {
        LinkTree();
        Load(Landed("Rack:PayloadRack"));
        ASSERT_TRUE(Press(OAPI_KEY_F, host::MOD_SHIFT));
    }
};

// Each area's page is compared line by line with kPage. Only the starting point depends on the
// area; the distances between lines are the same in all five, 20 from line to line and 36 where a
// new block begins.
TEST_F(RackHud, PageStandsAtTheMarginAndFirstLineOfTheHudArea) {
    struct Case {
        int width, height;
        int x, y0;
    };
    // The two 16:9 areas get a left margin, 310 and 210. At 4:3 and narrower the lines start at 0,
    // and a width of 0 must give 0 too, not a negative margin.
    const Case cases[] = {
        {1920, 1080, 310, 112},                      // 16:9, wide
        {1280, 720, 210, 74},   {1024, 768, 0, 79},  // 4:3
        {800, 800, 0, 83},      {0, 600, 0, 62},     // no width at all: no margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Texts texts = Hud(c.width, c.height);
        // An assertion rather than an expectation, because the loop below indexes texts by kPage's
        // length and would read past the end of a shorter page. It also catches a line too many.
        ASSERT_EQ(texts.size(), kPage.size());
        for (size_t i = 0; i < kPage.size(); ++i) {
            EXPECT_EQ(texts[i].x, c.x);
            // For the ninth key line on the 1280 x 720 area, for example, this is 74 + 216 = 290.
            EXPECT_EQ(texts[i].y, c.y0 + kPage[i].first);
            EXPECT_EQ(texts[i].text, kPage[i].second);
        }
    }
}

// The message was entry 11 of the page. Once it is gone the cargo heading takes that index, and
// the heading's height falls by the 36 the message block took up, from 288 to 252.
TEST_F(RackHud, CargoSectionMovesUpIntoTheExpiredMessagesPlace) {
    // Ten steps of half a second make 5 s, which is when a message expires.
    Step(10);
    const Texts texts = Hud();
    // One line fewer, 14 instead of 15: the expired message leaves no blank entry behind.
    ASSERT_EQ(texts.size(), kPage.size() - 1);
    EXPECT_EQ(texts[11].text, "Cargoes information");
    EXPECT_EQ(texts[11].y, kHudTop + 288 - 36);
    EXPECT_EQ(texts[13].text, "Total cargoes mass: 0kg");
    EXPECT_EQ(texts[13].y, kHudTop + 328 - 36);
}

}  // namespace

namespace {

using Lines = std::vector<std::pair<int, std::string>>;

// A rack standing alone with one cargo of a class of the test's own in a slot: where its section
// starts on a 1920 x 1080 HUD while the version line is shown.
const int kCargoTop = kHudTop + 288;

// Tests on this fixture read the page straight after loading, without stepping. Once the message
// expires the section moves up by 36, its heading lands above kCargoTop, and Section would drop
// it.
class RackHudCargo : public RackWorld {
protected:
    // Hangs a cargo of class QERN/<name> with the given items at slot `slot`, under the vessel
    // name `vessel`.
    void Hang(const std::string& name, const std::string& items, int slot = 0,
              const std::string& vessel = "Cargo") {
        CargoClass(name, items);
        // Slots count from 0 here but from 1 on the page, so slot 0 is the one shown as "Selected
        // slot to use: 1" after loading.
        InSlot(slot, vessel, name);
    }

    // Loads the rack together with the cargoes gathered in `ships`, so every Hang has to come
    // before it.
    void LoadRack() {
        LinkTree();
        Load(Landed("Rack:PayloadRack") + ships);
    }

    // The page's lines from the cargo section's top on, relative to it.
    static Lines Section() {
        // Lines above the section are skipped and the rest keep the order in which the page drew
        // them. Tests compare the whole list, so an unexpected extra line fails them as well.
        Lines lines;
        for (const host::HudText& text : Hud()) {
            if (text.y >= kCargoTop) {
                lines.emplace_back(text.y - kCargoTop, text.text);
            }
        }
        return lines;
    }
};

// One kind of cargo: the items of its class file and the detail lines they must lead to.
struct CargoCase {
    const char* what;
    const char* items;
    Lines details;  // from 76 below the section's top
};

// gtest finds this by the argument's type, so it has to stay in the same namespace as CargoCase.
// Failures then name the case instead of dumping its bytes.
void PrintTo(const CargoCase& c, std::ostream* out) {
    *out << c.what;
}

class RackHudCargoKinds : public RackHudCargo, public ::testing::WithParamInterface<CargoCase> {};

TEST_P(RackHudCargoKinds, SelectedSlotShowsTheCargosDetails) {
    const CargoCase& c = GetParam();
    // The page shows the vessel's name and not its class, which is why each case expects "Name:
    // Cargo" and none mentions Thing.
    Hang("Thing", c.items);
    LoadRack();
    // These four lines are shared by all cases, so each cargo must weigh 500 kg in total. The
    // Resource case gets there with 200 kg of its own and 300 kg of fuel.
    Lines expected = {{0, "Cargoes information"},
                      {20, "Cargoes count: 1/6"},
                      {40, "Total cargoes mass: 500kg"},
                      {76, "Selected slot cargo information"}};
    expected.insert(expected.end(), c.details.begin(), c.details.end());
    EXPECT_EQ(Section(), expected);
}

// A line that does not apply to a kind is left out and the following ones close up: "Unpacking
// type" stands at 176 below a spawn count but at 156 without one. The delay shows only in delaying
// mode, and Breathable reads "No" when the class file does not set it.
const CargoCase kCargoCases[] = {
    {"Static",
     "Mass = 500\nCargoType = STATIC\n",
     {{96, "Type: Static"}, {116, "Name: Cargo"}, {136, "Mass: 500kg"}}},
    {"Resource",
     "Mass = 200\nCargoType = RESOURCE\nResource = fuel\nResourceMass = 300\n",
     {{96, "Type: Resource"},
      {116, "Name: Cargo"},
      {136, "Mass: 500kg"},
      {156, "Resource: fuel"},
      {176, "Resource mass: 300kg"}}},
    {"PackableResource",
     "Mass = 500\nCargoType = PACKABLE_UNPACKABLE\nUnpackingType = QERN_RESOURCE\n",
     {{96, "Type: Packable and unpackable"},
      {116, "Name: Cargo"},
      {136, "Mass: 500kg"},
      {156, "Unpacking type: QERN Resource"}}},
    {"PackableModule",
     "Mass = 500\nCargoType = PACKABLE_UNPACKABLE\nUnpackingType = QERN_MODULE\n"
     "Breathable = true\n",
     {{96, "Type: Packable and unpackable"},
      {116, "Name: Cargo"},
      {136, "Mass: 500kg"},
      {156, "Unpacking type: QERN Module"},
      {176, "Breathable: Yes"}}},
    {"UnpackableVesselDelaying",
     "Mass = 500\nCargoType = UNPACKABLE_ONLY\nUnpackingType = ORBITER_VESSEL\nSpawnCount = 3\n"
     "SpawnModule = WeatherProbe\nUnpackingMode = DELAYING\nUnpackingDelay = 10\n",
     {{96, "Type: Unpackable only"},
      {116, "Name: Cargo"},
      {136, "Mass: 500kg"},
      {156, "Unpacked spawn count: 3 cargo(es)"},
      {176, "Unpacking type: Orbiter vessel"},
      {196, "Spawn module: WeatherProbe"},
      {216, "Unpacking mode: Delaying"},
      {236, "Unpacking delay: 10s"}}},
    {"PackableVesselLanding",
     "Mass = 500\nCargoType = PACKABLE_UNPACKABLE\nUnpackingType = ORBITER_VESSEL\n"
     "SpawnModule = Rover\nUnpackingMode = LANDING\n",
     {{96, "Type: Packable and unpackable"},
      {116, "Name: Cargo"},
      {136, "Mass: 500kg"},
      {156, "Unpacking type: Orbiter vessel"},
      {176, "Spawn module: Rover"},
      {196, "Unpacking mode: Landing"}}},
    {"PackableVesselManual",
     "Mass = 500\nCargoType = PACKABLE_UNPACKABLE\nUnpackingType = ORBITER_VESSEL\n"
     "SpawnModule = Rover\nUnpackingMode = MANUAL\n",
     {{96, "Type: Packable and unpackable"},
      {116, "Name: Cargo"},
      {136, "Mass: 500kg"},
      {156, "Unpacking type: Orbiter vessel"},
      {176, "Spawn module: Rover"},
      {196, "Unpacking mode: Manual"}}},
    {"UnpackableCustom",
     "Mass = 500\nCargoType = UNPACKABLE_ONLY\nUnpackingType = PLUGIN_FREIGHT\nSpawnCount = 5\n",
     {{96, "Type: Unpackable only"},
      {116, "Name: Cargo"},
      {136, "Mass: 500kg"},
      {156, "Unpacked spawn count: 5 cargo(es)"},
      {176, "Unpacking type: Custom cargo"},
      {196, "Breathable: No"}}},
};

// The names come from `what`, so each must be unique and hold only characters gtest accepts in a
// test name; a space would be refused.
INSTANTIATE_TEST_SUITE_P(Kinds, RackHudCargoKinds, ::testing::ValuesIn(kCargoCases),
                         [](const ::testing::TestParamInfo<CargoCase>& param) {
                             return std::string(param.param.what);
                         });

TEST_F(RackHudCargo, SummaryCountsEverySlotAndAnEmptySelectedSlotShowsNoMore) {
    // The second and the sixth slot are filled and the selected first one stays empty. The total
    // counts the resource too: 500 + 250 + 1500 = 2250 kg.
    Hang("Box", "Mass = 500\n", 1, "Box");
    Hang("Tank", "Mass = 250\nCargoType = RESOURCE\nResource = fuel\nResourceMass = 1500\n", 5,
         "Tank");
    LoadRack();
    EXPECT_EQ(Section(), (Lines{{0, "Cargoes information"},
                                {20, "Cargoes count: 2/6"},
                                {40, "Total cargoes mass: 2250kg"}}));
    // One press selects the second slot, and its cargo's details appear.
    ASSERT_TRUE(Press(OAPI_KEY_S));
    EXPECT_EQ(HudAt(kCargoTop + 116), "Name: Box");
}

// A line holds at most 255 characters, its label included. "Name: " takes 6, so 249 of the 300
// letters remain; "Resource: " takes 10 and leaves 245.
TEST_F(RackHudCargo, LongNamesAreCutAtTheEndOfTheLine) {
    const std::string name(300, 'n');
    const std::string resource(300, 'r');
    const std::string type(250, 't');  // a catalogue entry as long as a file name may be
    Hang("Tank",
         "Mass = 100\nCargoType = RESOURCE\nResource = " + resource + "\nResourceMass = 1\n", 0,
         name);
    // With its extension the file name has 254 characters. The label takes 23 of the line's 255,
    // so 232 of the 250 letters are left to show.
    tree.Write("Config/Vessels/QERN/" + type + ".cfg", "Module = QERN/Cargo\n");
    LoadRack();
    EXPECT_EQ(HudAt(kCargoTop + 116), ("Name: " + name).substr(0, 255));
    EXPECT_EQ(HudAt(kCargoTop + 156), ("Resource: " + resource).substr(0, 255));
    // The catalogue's order is the folder's: the long entry is first or second.
    const std::string longEntry = ("Selected cargo to add: " + type).substr(0, 255);
    if (HudAt(kHudTop + 20) != longEntry) {
        // The catalogue holds just this entry and Tank, so a single Shift+S is enough to reach the
        // other one.
        ASSERT_TRUE(Press(OAPI_KEY_S, host::MOD_SHIFT));
    }
    EXPECT_EQ(HudAt(kHudTop + 20), longEntry);
}

}  // namespace
