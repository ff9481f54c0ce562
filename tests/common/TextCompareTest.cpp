// The case-blind compare that class, module and key names go through.
#include <gtest/gtest.h>

#include <string>

#include "common/TextCompare.h"

namespace {

TEST(TextCompare, FoldsOnlyTheLettersAToZAndWantsTheWholeText) {
    const struct {
        std::string a, b;
        bool equal;
    } cases[] = {
        {"XR2Ravenstar", "xr2RAVENSTAR", true},
        {"Shift+", "SHIFT+", true},
        {"", "", true},
        {"Esc", "Escape", false},  // a prefix is not the text
        {"Escape", "Esc", false},
        {"a[", "A{", false},      // '[' and '{' lie 32 apart like the letters
        {"\xC4", "\xE4", false},  // bytes beyond ASCII compare as they are
        {std::string("a\0b", 3), std::string("A\0B", 3), true},
        {std::string("a\0b", 3), "a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QERN::internal::EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

}  // namespace
