// Unique vessel names against the host's vessel list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/UniqueName.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

namespace {

class UniqueNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Write("Config/Vessels/Plain.cfg", "Size = 1\nMass = 10\n");
        tree.Open();
    }

    // Takes its own copy, since MakeUniqueName changes the string in place.
    std::string Unique(std::string name) {
        QERN::internal::MakeUniqueName(name);
        return name;
    }

    TempTree tree;
};

TEST_F(UniqueNameTest, AppendsTheSmallestNumberNoVesselBears) {
    EXPECT_EQ(Unique("Container"), "Container1");
    ASSERT_NE(CreateLandedVessel("Container", "Plain"), nullptr);
    EXPECT_EQ(Unique("Container"), "Container1") << "the bare name is never tried";
    ASSERT_NE(CreateLandedVessel("Container1", "Plain"), nullptr);
    ASSERT_NE(CreateLandedVessel("Container2", "Plain"), nullptr);
    EXPECT_EQ(Unique("Container"), "Container3");
    // The number is appended, not counted up: Box1 becomes Box11, not Box2.
    EXPECT_EQ(Unique("Box1"), "Box11");
    EXPECT_EQ(Unique(""), "1");
    // The smallest free number wins, so a taken 10 leaves 3 the answer; highest plus one would
    // give 11.
    ASSERT_NE(CreateLandedVessel("Container10", "Plain"), nullptr);
    EXPECT_EQ(Unique("Container"), "Container3");
}

TEST_F(UniqueNameTest, HeapCopiesAreNewAndNullGivesNull) {
    EXPECT_EQ(QERN::internal::NewUniqueName(nullptr), nullptr);
    char* first = QERN::internal::NewUniqueName("Lamp");
    // Asking reserves nothing: no vessel was created as Lamp1, so both calls give that name, each
    // in its own block, which the caller frees with std::free.
    char* second = QERN::internal::NewUniqueName("Lamp");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first, "Lamp1");
    EXPECT_NE(first, second);
    std::free(first);
    std::free(second);
}

TEST_F(UniqueNameTest, LongNamesStayWhole) {
    // A fixed-size buffer would cut this name short or overrun.
    const std::string name(10000, 'n');
    EXPECT_EQ(Unique(name), name + "1");
}

}  // namespace
