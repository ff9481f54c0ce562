// Keys and the HUD reach the focus vessel only; each ends the frame.
#include "tests/host/HostWorld.h"

namespace {

class Input : public HostWorld {};

TEST_F(Input, KeyPressIsADownAndAnUpEventWithTheHeldModifiers) {
    Create("Plain1", "Plain", Landed(0, 0, 0));
    Create("Probe1", "Probe", Landed(0.1, 0, 0));
    EXPECT_STREQ(V(host::Focus())->GetName(), "Plain1");  // the first vessel takes the focus
    EXPECT_FALSE(host::PressKey(OAPI_KEY_G));             // and has no callbacks
    ASSERT_TRUE(host::SetFocus("probe1"));
    host::TakeEvents();

    struct Case {
        DWORD key;
        unsigned mods;
        bool consumed;
        const char* down;
        const char* up;
    };
    const std::string g = std::to_string(OAPI_KEY_G), a = std::to_string(OAPI_KEY_A);
    const Case cases[] = {
        {OAPI_KEY_G, host::MOD_NONE, true, " down ----", " up ----"},
        {OAPI_KEY_A, host::MOD_SHIFT, false, " down S---", " up S---"},
        {OAPI_KEY_G, host::MOD_CTRL | host::MOD_ALT, true, " down -CA-", " up -CA-"},
        {OAPI_KEY_G, host::MOD_RSHIFT, true, " down ---s", " up ---s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::PressKey(c.key, c.mods), c.consumed) << c.down;
        std::string k = std::to_string(c.key);
        EXPECT_EQ(host::TakeEvents(),
                  (std::vector<std::string>{"key Probe1 " + k + c.down, "key Probe1 " + k + c.up}));
    }

    // A vessel that deletes itself on a key still gets the up event, and is gone after it.
    EXPECT_TRUE(host::PressKey(OAPI_KEY_D));
    EXPECT_EQ(ByName("Probe1"), nullptr);
    EXPECT_STREQ(V(host::Focus())->GetName(), "Plain1");
}

TEST_F(Input, HudRecordsTheTextsOfAVessel3AndNothingOfOlderOnes) {
    Create("Plain1", "Plain", Landed(0, 0, 0));
    EXPECT_TRUE(host::DrawHud(800, 600).empty());
    Create("Probe1", "Probe", Landed(0.1, 0, 0));
    ASSERT_TRUE(host::SetFocus("Probe1"));
    std::vector<host::HudText> texts = host::DrawHud(800, 600, HUD_ORBIT);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].x, 400);
    EXPECT_EQ(texts[0].y, 300);
    EXPECT_EQ(texts[0].text, "800x600 c400,300 m1");
    EXPECT_EQ(texts[1].x, 1);
    EXPECT_EQ(texts[1].y, 2);
    EXPECT_EQ(texts[1].text, "probe");
    EXPECT_FALSE(host::SetFocus("Nobody"));
}

}  // namespace
