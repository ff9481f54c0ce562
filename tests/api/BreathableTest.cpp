// The nearest unpacked breathable cargo, and whether the carrier stands inside one.
#include "tests/api/fixture/ApiFixture.h"

namespace {

class BreathableTest : public ApiFixture {
protected:
    // Habitats of 20 m radius, with air or without, and a breathable freight tent of 5 m.
    void Classes() {
        CargoClass("QERN/Hab", "CargoType = PACKABLE_UNPACKABLE\nBreathable = true\n", 50, 20);
        CargoClass("QERN/Airless", "CargoType = PACKABLE_UNPACKABLE\n", 50, 20);
        FreightClass("QERN/Tent",
                     "FreightType = 3\nFreightUnpacked = true\nFreightBreathable = true\n", 50, 5);
    }
};

TEST_F(BreathableTest, TheNearestUnpackedBreathableCargoWithinRange) {
    Classes();
    Build();
    auto api = MakeApi();
    Unpacked(PlaceBeside("Far", "QERN/Hab", 0, 100));          // edge distance 80
    OBJHANDLE tent = PlaceBeside("Tent", "QERN/Tent", 0, 45);  // 40
    PlaceBeside("Packed", "QERN/Hab", 0, 30);
    Unpacked(PlaceBeside("Airless", "QERN/Airless", 0, 25));
    ASSERT_NE(api->GetNearestBreathable(), nullptr);
    EXPECT_EQ(api->GetNearestBreathable()->GetHandle(), tent);
    api->SetBreathableRange(39.0);
    EXPECT_EQ(api->GetNearestBreathable(), nullptr);
    EXPECT_FALSE(api->InBreathableArea()) << "the tent is near, but the carrier is outside it";
}

TEST_F(BreathableTest, AtTheSameDistanceTheLaterVesselWins) {
    Classes();
    Build();
    auto api = MakeApi();
    Unpacked(PlaceBeside("First", "QERN/Hab", 0, 100));
    OBJHANDLE second = Unpacked(PlaceBeside("Second", "QERN/Hab", 0, 100));
    ASSERT_NE(api->GetNearestBreathable(), nullptr);
    EXPECT_EQ(api->GetNearestBreathable()->GetHandle(), second);
}

TEST_F(BreathableTest, InsideLooksFiftyMetresWhateverTheRangeAndLeavesItAlone) {
    Classes();
    Build();
    auto api = MakeApi();
    Unpacked(PlaceBeside("Hab", "QERN/Hab", 0, 8));  // the carrier's centre lies within its 20 m
    api->SetBreathableRange(-100.0);
    EXPECT_TRUE(api->InBreathableArea());
    EXPECT_EQ(api->GetNearestBreathable(), nullptr) << "the range was restored";
    api->SetBreathableRange(1000.0);
    EXPECT_NE(api->GetNearestBreathable(), nullptr);
}

TEST_F(BreathableTest, InsideMeansWithinTheSizeOfTheCentreNotOfTheEdge) {
    Classes();
    Build();
    auto api = MakeApi();
    // 30 m from a habitat of 20 m: 10 m from its edge, so found, but outside it.
    OBJHANDLE hab = Unpacked(PlaceBeside("Hab", "QERN/Hab", 0, 30));
    ASSERT_NE(api->GetNearestBreathable(), nullptr);
    EXPECT_EQ(api->GetNearestBreathable()->GetHandle(), hab);
    EXPECT_FALSE(api->InBreathableArea());
}

// Of two habitats in range the nearer is found, in either list order; the carrier is inside one
// only while its centre lies within the habitat's size.
TEST_F(BreathableTest, TheNearerOfTwoInEitherOrderAndInsideOnlyWithinItsSize) {
    Classes();
    Build();
    auto api = MakeApi();
    const struct {
        const char* what;
        double first, second;  // ahead of the carrier, in list order
        bool nearerFirst;
        bool inside;
    } cases[] = {
        {"nearer first, carrier outside it", 21, 60, true, false},
        {"nearer last, carrier outside it", 60, 21, false, false},
        {"nearer first, carrier inside it", 19, 60, true, true},
        {"nearer last, carrier inside it", 60, 19, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OBJHANDLE first = Unpacked(PlaceBeside("First", "QERN/Hab", 0, c.first));
        OBJHANDLE second = Unpacked(PlaceBeside("Second", "QERN/Hab", 0, c.second));
        ASSERT_NE(api->GetNearestBreathable(), nullptr);
        EXPECT_EQ(api->GetNearestBreathable()->GetHandle(), c.nearerFirst ? first : second);
        EXPECT_EQ(api->InBreathableArea(), c.inside);
        oapiDeleteVessel(first);
        oapiDeleteVessel(second);
        host::EndFrame();
    }
}

TEST_F(BreathableTest, UnboundFindsNothingBesideAHabitat) {
    Classes();
    Build(true, false);  // the cargo module makes the habitat; the API lacks the registry
    auto api = MakeApi();
    Unpacked(PlaceBeside("Hab", "QERN/Hab", 0, 8));
    EXPECT_EQ(api->GetNearestBreathable(), nullptr);
    EXPECT_FALSE(api->InBreathableArea());
}

}  // namespace
