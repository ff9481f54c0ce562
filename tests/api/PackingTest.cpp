// Packing and unpacking loose cargo near the carrier: the reach, which cargo qualifies, the order
// of the candidates and what refuses.
#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"

namespace {

// Tests PackCargo and UnpackCargo on cargo placed at chosen distances from the carrier's centre.
// SetUp writes the vessel classes; each test then calls Start, which builds the scene and the API,
// and places its cargo with Ahead. Results are read from the cargo's own state and, for scripted
// cargo and freight, from the log of operations they received. TakeOperations empties that log, so
// a call just before the tested action discards earlier entries.
class PackingTest : public ApiFixture {
protected:
    void SetUp() override {
        CargoClass("QERN/Box", "CargoType = PACKABLE_UNPACKABLE\n");
        CargoClass("QERN/Seed", "CargoType = UNPACKABLE_ONLY\n");
        CargoClass("QERN/Tank", "CargoType = RESOURCE\n");
        CargoClass("qern/Box", "CargoType = PACKABLE_UNPACKABLE\n");
        // Scripted: one that refuses, and an unpacked unpackable-only one that would pack if
        // it were asked.
        TestCargoClass("QERN/Stubborn", "CargoType = 2\n");
        TestCargoClass("QERN/Plant", "CargoType = 3\nUnpacked = true\nWorks = true\n");
        FreightClass("QERN/Tent", "FreightType = 2\nFreightUnpacked = true\nFreightWorks = true\n");
    }

    // Separate from SetUp because one test needs the API unbound.
    void Start(bool bound = true) {
        Build(bound, true);
        api = MakeApi();
    }

    // A cargo of 1 m radius flying still, its centre `ahead` m in front of the carrier's centre.
    OBJHANDLE Ahead(const char* name, const char* className, double ahead) {
        VECTOR3 global;
        carrier->Local2Global(_V(0, 0, ahead), global);
        OBJHANDLE vessel = CreateFlying(name, className, global, _V(0, 0, 0));
        EXPECT_NE(vessel, nullptr) << name;
        return vessel;
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

// The cargo's 1 m radius is taken off the centre distance: 6.01 m leaves 5.01 m, out of reach, and
// 5.999999 m leaves 4.999999 m, within it. The negative offset puts Edge behind the carrier, so
// direction plays no part.
TEST_F(PackingTest, ReachesFiveMetresOfEdgeDistanceAndNoFurther) {
    Start();
    OBJHANDLE far = Ahead("Far", "QERN/Box", 6.01);
    // 5 m of edge distance to rounding: a micrometre within.
    OBJHANDLE edge = Ahead("Edge", "QERN/Box", -5.999999);
    EXPECT_TRUE(api->UnpackCargo());
    EXPECT_TRUE(DataOf(edge).unpacked);
    // Edge is unpacked by now and no longer a candidate, which leaves Far as the one vessel that
    // could make this succeed.
    EXPECT_FALSE(api->UnpackCargo()) << "5.01 m is beyond the reach";
    EXPECT_FALSE(DataOf(far).unpacked);
    EXPECT_TRUE(api->PackCargo());
    EXPECT_FALSE(DataOf(edge).unpacked);
}

// Opened and Tent1 are in the state for packing and Sealed is in the state for unpacking, so
// hanging is what rules them out.
TEST_F(PackingTest, HangingCargoIsNeverTouched) {
    Start();
    OBJHANDLE opened = Unpacked(Hang("Opened", "QERN/Box", 0));
    OBJHANDLE sealed = Hang("Sealed", "QERN/Box", 1);
    Hang("Tent1", "QERN/Tent", 2);
    EXPECT_FALSE(api->PackCargo());
    EXPECT_FALSE(api->UnpackCargo());
    EXPECT_TRUE(DataOf(opened).unpacked);
    EXPECT_FALSE(DataOf(sealed).unpacked);
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty());
}

// Tank1, Lower and Plant1 all float nearer than Seed1, so accepting one of them by mistake would
// show before the seed's turn.
TEST_F(PackingTest, OnlyUnpackableCargoOfTheRightStateQualifies) {
    Start();
    Ahead("Plant1", "QERN/Plant", 3.0);
    OBJHANDLE seed = Ahead("Seed1", "QERN/Seed", 3.5);
    OBJHANDLE tank = Ahead("Tank1", "QERN/Tank", 2.0);
    OBJHANDLE lower = Ahead("Lower", "qern/Box", 2.5);
    TakeOperations("ApiTestCargo");
    EXPECT_FALSE(api->PackCargo()) << "an unpackable-only cargo never packs";
    // Plant1 would accept if asked, so the empty log proves that it was passed over without a
    // call.
    EXPECT_TRUE(TakeOperations("ApiTestCargo").empty());
    EXPECT_TRUE(api->UnpackCargo());
    EXPECT_TRUE(DataOf(seed).unpacked);
    EXPECT_FALSE(api->UnpackCargo()) << "nothing else qualifies";
    EXPECT_FALSE(DataOf(tank).unpacked);
    EXPECT_FALSE(DataOf(lower).unpacked) << "a lower-case prefix is no cargo";
    EXPECT_TRUE(TakeOperations("ApiTestCargo").empty());
}

// The edge distances are 1, 3 and 4 m. Nearer is scripted and logs the attempt it refuses, while
// the other two show their result in their unpacked state.
TEST_F(PackingTest, TheNearerRefusingGivesTheTurnToTheFartherAccepting) {
    Start();
    OBJHANDLE nearer = Ahead("Nearer", "QERN/Stubborn", 2.0);
    OBJHANDLE farther = Ahead("Farther", "QERN/Box", 4.0);
    OBJHANDLE farthest = Ahead("Farthest", "QERN/Box", 5.0);
    TakeOperations("ApiTestCargo");
    EXPECT_TRUE(api->UnpackCargo());
    EXPECT_EQ(TakeOperations("ApiTestCargo"), std::vector<std::string>{"Unpack Nearer"});
    EXPECT_FALSE(DataOf(nearer).unpacked);
    EXPECT_TRUE(DataOf(farther).unpacked);
    EXPECT_FALSE(DataOf(farthest).unpacked) << "the walk ends at the first that accepts";
}

// Both refuse, so a walk over two separate candidates would log two attempts. The single entry
// shows that the later vessel took the earlier one's place at that distance.
TEST_F(PackingTest, AtEqualDistanceOnlyTheLaterVesselIsTried) {
    Start();
    Ahead("Earlier", "QERN/Stubborn", 3.0);
    Ahead("Later", "QERN/Stubborn", 3.0);
    TakeOperations("ApiTestCargo");
    EXPECT_FALSE(api->UnpackCargo());
    EXPECT_EQ(TakeOperations("ApiTestCargo"), std::vector<std::string>{"Unpack Later"});
}

// The tent starts unpacked, so packing must come first; it then leaves the tent in the state that
// unpacking needs.
TEST_F(PackingTest, PluginFreightPacksThroughItsOwnOperation) {
    Start();
    Ahead("Tent1", "QERN/Tent", 3.0);
    TakeOperations("ApiTestFreight");
    EXPECT_TRUE(api->PackCargo());
    EXPECT_TRUE(api->UnpackCargo());
    EXPECT_EQ(TakeOperations("ApiTestFreight"),
              (std::vector<std::string>{"PackFreight Tent1", "UnpackFreight Tent1"}));
}

// The box is packed and 1 m away by its edge, well within reach, so only the unbound API explains
// the two refusals.
TEST_F(PackingTest, AnUnboundApiLooksAtNothing) {
    Start(false);
    Ahead("Box1", "QERN/Box", 2.0);
    EXPECT_FALSE(api->UnpackCargo());
    EXPECT_FALSE(api->PackCargo());
    EXPECT_TRUE(TakeOperations("ApiTestCargo").empty());
}

}  // namespace
