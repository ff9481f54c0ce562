// The rack's HUD page: where its lines stand for HUD areas of several shapes, and how the cargo
// section moves up once the message has expired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RackWorld.h"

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

class RackHud : public RackWorld {
protected:
    void SetUp() override {
        LinkTree();
        Load(Landed("Rack:PayloadRack"));
        ASSERT_TRUE(Press(OAPI_KEY_F, host::MOD_SHIFT));
    }
};

TEST_F(RackHud, PageStandsAtTheMarginAndFirstLineOfTheHudArea) {
    struct Case {
        int width, height;
        int x, y0;
    };
    const Case cases[] = {
        {1920, 1080, 310, 112},  // 16:9, wide
        {1280, 720, 210, 74},
        {1024, 768, 0, 79},  // 4:3
        {800, 800, 0, 83},
        {0, 600, 0, 62},  // no width at all: no margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Texts texts = Hud(c.width, c.height);
        ASSERT_EQ(texts.size(), kPage.size());
        for (size_t i = 0; i < kPage.size(); ++i) {
            EXPECT_EQ(texts[i].x, c.x);
            EXPECT_EQ(texts[i].y, c.y0 + kPage[i].first);
            EXPECT_EQ(texts[i].text, kPage[i].second);
        }
    }
}

TEST_F(RackHud, CargoSectionMovesUpIntoTheExpiredMessagesPlace) {
    Step(10);
    const Texts texts = Hud();
    ASSERT_EQ(texts.size(), kPage.size() - 1);
    EXPECT_EQ(texts[11].text, "Cargoes information");
    EXPECT_EQ(texts[11].y, kHudTop + 288 - 36);
    EXPECT_EQ(texts[13].text, "Total cargoes mass: 0kg");
    EXPECT_EQ(texts[13].y, kHudTop + 328 - 36);
}

}  // namespace
