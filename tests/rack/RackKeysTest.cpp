// The rack's keys as a pilot presses them: selections that cycle and wrap, modifiers, key-up
// events, and what the selection keys leave alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/rack/world/RackWorld.h"

namespace {

// Heights of the three selection lines. They stand above the message, so they keep their place
// when it expires and can be read at any time.
const int kSlotLine = kHudTop;
const int kCargoLine = kHudTop + 20;
const int kTankLine = kHudTop + 40;

class RackKeys : public RackWorld {
protected:
    // The wrap test relies on the catalogue having exactly these three entries; with a fourth,
    // three presses would no longer lead back to the first.
    void SetUp() override {
        LinkTree();
        tree.Write("Config/Vessels/QERN/Alpha.cfg", "Size = 1\n");
        tree.Write("Config/Vessels/QERN/Beta.cfg", "Size = 1\n");
        tree.Write("Config/Vessels/QERN/Gamma.cfg", "Size = 1\n");
        Load(Landed("Rack:PayloadRack"));
    }

    static std::string CargoName() {
        const std::string line = HudAt(kCargoLine);
        const std::string prefix = "Selected cargo to add: ";
        // A line without the prefix is returned whole, so a failed comparison shows what the page
        // really held.
        return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : line;
    }
};

TEST_F(RackKeys, SAndFCycleTheSlotAndTheTankAndWrap) {
    EXPECT_EQ(HudAt(kSlotLine), "Selected slot to use: 1");
    // Six presses for six slots: the last one, with `slot` at 7, must come back to 1.
    for (int slot = 2; slot <= 7; ++slot) {
        EXPECT_TRUE(Press(OAPI_KEY_S));
        EXPECT_EQ(HudAt(kSlotLine),
                  "Selected slot to use: " + std::to_string(slot <= 6 ? slot : 1));
    }
    EXPECT_EQ(HudAt(kTankLine), "Selected tank to drain fuel to: Main");
    for (const char* tank : {"RCS", "SCRAM", "Main"}) {
        EXPECT_TRUE(Press(OAPI_KEY_F));
        EXPECT_EQ(HudAt(kTankLine), std::string("Selected tank to drain fuel to: ") + tank);
    }
}

TEST_F(RackKeys, ShiftSCyclesTheCatalogueAndWraps) {
    // The entry selected before any key is pressed counts as the first, so three presses give four
    // names and the fourth closes the circle.
    std::vector<std::string> seen = {CargoName()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Press(OAPI_KEY_S, host::MOD_SHIFT));
        seen.push_back(CargoName());
    }
    // Compared as sets, since the order of the catalogue is not fixed.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.begin() + 3),
              (std::set<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(seen[3], seen[0]);
    EXPECT_EQ(HudAt(kSlotLine), "Selected slot to use: 1");
}

TEST_F(RackKeys, RightShiftActsAsLeftAndCtrlIsNotLookedAt) {
    const std::string first = CargoName();
    struct Case {
        unsigned modifiers;
        const char* slotLine;
        bool cargoMoves;
    };
    // The rows build on each other: the slot stays at 1 under right Shift, then moves to 2 and 3
    // because Ctrl and Alt leave S a plain S. Reordering them changes the expected slots.
    const Case cases[] = {
        {host::MOD_RSHIFT, "Selected slot to use: 1", true},
        {host::MOD_CTRL, "Selected slot to use: 2", false},
        {host::MOD_RCTRL | host::MOD_ALT, "Selected slot to use: 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        const std::string before = CargoName();
        EXPECT_TRUE(Press(OAPI_KEY_S, c.modifiers));
        EXPECT_EQ(HudAt(kSlotLine), c.slotLine);
        EXPECT_EQ(CargoName() != before, c.cargoMoves);
    }
    EXPECT_NE(CargoName(), first);
}

TEST_F(RackKeys, OnlyItsOwnKeysAreConsumed) {
    EXPECT_FALSE(Press(OAPI_KEY_X));
    EXPECT_FALSE(Press(OAPI_KEY_X, host::MOD_SHIFT));
    EXPECT_FALSE(Press(OAPI_KEY_G));
    EXPECT_FALSE(Press(OAPI_KEY_LSHIFT));
    // A command's key is consumed even when the command fails, as both do here with no cargo near
    // and no XR-2.
    EXPECT_TRUE(Press(OAPI_KEY_G, host::MOD_SHIFT));
    EXPECT_TRUE(Press(OAPI_KEY_F, host::MOD_SHIFT));
}

TEST_F(RackKeys, KeyUpDoesNothing) {
    // Lets the message present after loading expire, so that any text found at the end could only
    // come from a key.
    Step(10);
    ASSERT_EQ(Message(), "");
    auto* rack = static_cast<VESSEL2*>(Vessel("Rack"));
    ASSERT_NE(rack, nullptr);
    char kstate[256] = {};
    for (DWORD key : {OAPI_KEY_S, OAPI_KEY_F, OAPI_KEY_A, OAPI_KEY_G, OAPI_KEY_R, OAPI_KEY_D}) {
        for (bool shift : {false, true}) {
            SCOPED_TRACE(key);
            // The high bit of a key's byte marks it as held down, which is how the rack is told of
            // Shift in a direct call.
            kstate[OAPI_KEY_LSHIFT] = shift ? '\x80' : 0;
            kstate[key] = 0;
            EXPECT_EQ(rack->clbkConsumeBufferedKey(key, false, kstate), 0);
        }
    }
    EXPECT_EQ(HudAt(kSlotLine), "Selected slot to use: 1");
    EXPECT_EQ(HudAt(kTankLine), "Selected tank to drain fuel to: Main");
    // No command ran, so no message came back.
    EXPECT_EQ(Message(), "");
}

TEST_F(RackKeys, SelectionKeysLeaveTheMessageCountingDown) {
    EXPECT_TRUE(Press(OAPI_KEY_F, host::MOD_SHIFT));
    const std::string notAttached = "Couldn't drain fuel: not attached to an XR-2 vessel.";
    ASSERT_EQ(Message(), notAttached);
    // The countdown is 5 s. Had a selection key cleared the message, it would be missing at 4.5 s;
    // had one restarted the countdown, it would still show at 5 s.
    Step(6);  // 3 s
    EXPECT_TRUE(Press(OAPI_KEY_S));
    EXPECT_TRUE(Press(OAPI_KEY_F));
    EXPECT_TRUE(Press(OAPI_KEY_S, host::MOD_SHIFT));
    Step(3);  // 4.5 s
    EXPECT_EQ(Message(), notAttached);
    Step(1);
    EXPECT_EQ(Message(), "");
}

}  // namespace
