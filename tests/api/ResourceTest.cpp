// Resource draining: from the cargo held in the slots, and from loose cargo and resource stations
// nearby; the stations' lists and the order of the search.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"

namespace {

// Runs the two drains against built scenes and checks the amount returned, the mass left in the
// cargo and the calls that test cargoes recorded. DrainGrappledResource looks in the numbered
// slots, DrainNearbyResource among the vessels set beside the carrier. Each test writes its class
// files, calls Start for the scene and the api, and then hangs or places its vessels.
// TakeOperations hands over the recorded calls and clears them, so a test drops those of its
// set-up first. The amount asked exceeds the small stocks of 3 and 4 used below, so a returned 3,
// 4 or 10 tells which vessel gave.
const double kAsked = 10.0;

class ResourceTest : public ApiFixture {
protected:
    // A resource station class: not cargo, a parent-side point "QERN_ST" and its list.
    void StationClass(const std::string& className, const std::string& listItem,
                      const char* pointId = "QERN_ST") {
        // The item is pasted in as it stands, so it must be empty or end with its own newline;
        // otherwise BEGIN_ATTACHMENT would run on in the item's line.
        tree.Write("Config/Vessels/" + className + ".cfg",
                   "Size = 1\nMass = 5000\n" + listItem +
                       "BEGIN_ATTACHMENT\nP 0 0 0  0 -1 0  0 0 1  " + pointId +
                       "\nEND_ATTACHMENT\n");
    }

    // With bound false the api finds no cargo module, and a nearby drain gives 0 even beside a
    // station.
    void Start(bool bound = true) {
        Build(bound, true);
        api = MakeApi();
    }

    // Null until Start has run, so no test may use it earlier.
    std::unique_ptr<QERN::internal::VesselAPI> api;
};

// The expected amount is kAsked or 0, with nothing between: a station that lists the name gives
// all that is asked.
struct ListCase {
    const char* label;
    std::string list;  // the item line, or empty for none
    // Borrowed text that must outlive the row; the last row takes it from a string at namespace
    // scope for that reason.
    const char* resource;
    double expected;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ListCase& row, std::ostream* out) {
    *out << row.label;
}

class StationListTest : public ResourceTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(StationListTest, SuppliesExactlyTheNamesOfItsList) {
    const ListCase& c = GetParam();
    // An empty list leaves the item out altogether, which is not the same as an item with an empty
    // value.
    StationClass("Station", c.list.empty() ? "" : "QERN_Resources = " + c.list + "\n");
    Start();
    ASSERT_NE(PlaceBeside("Station1", "Station", 0, 20), nullptr);
    EXPECT_EQ(api->DrainNearbyResource(c.resource, kAsked), c.expected);
}

// A list of 400 characters whose first 256 end with "Water".
const std::string kLongList = std::string(250, 'x') + ",Water,Oxygen," + std::string(136, 'y');
// One whose 256th character falls inside "fuelcell", after "Water".
const std::string kCutInAnEntry =
    std::string(245, 'x') + ",Water,fuelcell," + std::string(100, 'y');
// One entry longer than the cut, and the piece of it before the cut.
const std::string kOneLongEntry(300, 'z');
// Just what a plain cut at 256 would leave of the 300 characters; were that piece kept as an
// entry, asking for it would give kAsked.
const std::string kPieceOfTheLongEntry(256, 'z');

// The list is split at commas alone, so "Fuel, Oxygen" holds "Fuel" and " Oxygen" with its space.
// In kCutInAnEntry 245 + 7 characters come before "fuelcell", so characters 253 to 256 are "fuel":
// neither that piece nor the whole name may match.
INSTANTIATE_TEST_SUITE_P(
    Lists, StationListTest,
    ::testing::Values(ListCase{"FirstEntry", "Fuel, Oxygen", "Fuel", kAsked},
                      ListCase{"LeadingSpaceKept", "Fuel, Oxygen", " Oxygen", kAsked},
                      ListCase{"LeadingSpaceMissing", "Fuel, Oxygen", "Oxygen", 0},
                      ListCase{"CaseCounts", "Fuel", "fuel", 0},
                      ListCase{"CommasOnly", ",,", "Fuel", 0}, ListCase{"NoItem", "", "Fuel", 0},
                      ListCase{"LongListUpTo256", kLongList, "Water", kAsked},
                      ListCase{"LongListCut", kLongList, "Oxygen", 0},
                      ListCase{"EntryBeforeTheCutKept", kCutInAnEntry, "Water", kAsked},
                      ListCase{"EntryTheCutRunsThroughDropped", kCutInAnEntry, "fuel", 0},
                      ListCase{"EntryTheCutRunsThroughWhole", kCutInAnEntry, "fuelcell", 0},
                      ListCase{"OneEntryLongerThanTheCut", kOneLongEntry,
                               kPieceOfTheLongEntry.c_str(), 0}),
    [](const ::testing::TestParamInfo<ListCase>& row) { return row.param.label; });

TEST_F(ResourceTest, AStationNeedsItsPointAndLiesWithinRange) {
    StationClass("Station", "QERN_Resources = Fuel\n");
    StationClass("Pointless", "QERN_Resources = Fuel\n", "OTHER");
    // A point named like the station's but longer, or shorter, is no station's.
    StationClass("Longer", "QERN_Resources = Fuel\n", "QERN_STX");
    StationClass("Shorter", "QERN_Resources = Fuel\n", "QERN_S");
    Start();
    PlaceBeside("Pointless1", "Pointless", 0, 10);
    PlaceBeside("Longer1", "Longer", 0, 12);
    PlaceBeside("Shorter1", "Shorter", 0, 14);
    PlaceBeside("Far", "Station", 0, 151);  // edge distance 150
    // One 0 speaks for all four vessels: three are near but lack the exact point, and the fourth
    // has it but is too far away.
    EXPECT_EQ(api->DrainNearbyResource("Fuel", kAsked), 0.0);
    // 150.5 lies between the edge distance of 150 and the 151 given for the placing, so the
    // station comes into range only if the edge distance is what counts.
    api->SetResourceRange(150.5);
    EXPECT_EQ(api->DrainNearbyResource("Fuel", kAsked), kAsked);
}

TEST_F(ResourceTest, NothingIsAskedWithoutABindingAMassOrAName) {
    StationClass("Station", "QERN_Resources = Fuel\n");
    Start(false);
    PlaceBeside("Station1", "Station", 0, 10);
    EXPECT_EQ(api->DrainNearbyResource("Fuel", kAsked), 0.0) << "unbound";

    std::unique_ptr<QERN::internal::VesselAPI> bound;
    // The module is linked only now, and a new api is made after it; the same station then gives,
    // which shows that the 0 above came from the missing binding.
    tree.Link("Modules/QERN/Cargo.so");
    bound = MakeApi();
    EXPECT_EQ(bound->DrainNearbyResource("Fuel", kAsked), kAsked);
    EXPECT_EQ(bound->DrainNearbyResource("Fuel", 0.0), 0.0);
    EXPECT_EQ(bound->DrainNearbyResource("", kAsked), 0.0);
    EXPECT_EQ(bound->DrainNearbyResource(nullptr, kAsked), 0.0);
}

TEST_F(ResourceTest, LooseCargoGivesWhenUnpackedOrPluginFreightAndTheFirstInListOrderWins) {
    // All hold fuel; only the unpacked cargo vessel and the freight may be tapped.
    CargoClass("QERN/Tank", "CargoType = RESOURCE\nResource = Fuel\nResourceMass = 300\n");
    CargoClass("QERN/Packed",
               "CargoType = PACKABLE_UNPACKABLE\nResource = Fuel\nResourceMass = 300\n");
    CargoClass("QERN/Plant", "CargoType = UNPACKABLE_ONLY\nResource = Fuel\nResourceMass = 4\n");
    FreightClass("QERN/Drum",
                 "FreightType = 0\nFreightResource = Fuel\nFreightResourceMass = 3\n"
                 "FreightWorks = true\n");
    StationClass("Station", "QERN_Resources = Fuel\n");
    Start();
    // The distances run against the expected order: the station is nearest at 3 and the drum
    // farthest at 90, so a search by distance would fail here.
    OBJHANDLE tank = PlaceBeside("Tank1", "QERN/Tank", 0, 5);
    OBJHANDLE packed = PlaceBeside("Packed1", "QERN/Packed", 0, 6);
    PlaceBeside("Drum1", "QERN/Drum", 0, 90);
    OBJHANDLE plant = Unpacked(PlaceBeside("Plant1", "QERN/Plant", 0, 7));
    PlaceBeside("Station1", "Station", 0, 3);

    // The far drum comes first in the list; a cargo that gives 0 passes the turn on.
    EXPECT_EQ(api->DrainNearbyResource("Fuel", kAsked), 3.0);
    // A call ends with the first vessel that gives anything, even less than was asked: the drum's
    // 3 of 10 were not topped up from the plant's 4.
    EXPECT_EQ(api->DrainNearbyResource("Fuel", kAsked), 4.0) << "the plant, after the empty drum";
    EXPECT_EQ(api->DrainNearbyResource("Fuel", kAsked), kAsked) << "the station, at last";
    EXPECT_EQ(DataOf(plant).resourceMass, 0.0);
    EXPECT_EQ(DataOf(tank).resourceMass, 300.0) << "a loose RESOURCE cargo is not tapped";
    EXPECT_EQ(DataOf(packed).resourceMass, 300.0) << "nor a packed one";
    // The drum is asked in all three calls, although it has been empty since the first; its answer
    // of 0 is what sends the search on.
    EXPECT_EQ(TakeOperations("ApiTestFreight"),
              (std::vector<std::string>{"DrainFreightResource Drum1", "DrainFreightResource Drum1",
                                        "DrainFreightResource Drum1"}));
}

TEST_F(ResourceTest, HeldCargoGivesBySlotOrTheFirstResourceCargoWithMassLeft) {
    TestCargoClass("QERN/Empty", "CargoType = 1\nResource = Fuel\nResourceMass = 0\n");
    CargoClass("QERN/Tank", "CargoType = RESOURCE\nResource = Fuel\nResourceMass = 300\n");
    CargoClass("QERN/Hab", "CargoType = PACKABLE_UNPACKABLE\nResource = Fuel\nResourceMass = 50\n");
    Start();
    for (int slot = 0; slot < 3; ++slot) {
        // Slot 1 alone gets a closed door, and it is the slot the search below must draw from.
        ASSERT_TRUE(api->SetSlotAttachment(slot, Point(slot), slot != 1));
    }
    Hang("Empty1", "QERN/Empty", 0);
    OBJHANDLE tank = Hang("Tank1", "QERN/Tank", 1);  // behind a closed door: doors do not count
    OBJHANDLE hab = Hang("Hab1", "QERN/Hab", 2);
    TakeOperations("ApiTestCargo");

    // -1 searches the slots: slot 0 has no mass left and is passed over, slot 1 gives, and 300 -
    // 10 leaves 290.
    EXPECT_EQ(api->DrainGrappledResource("Fuel", kAsked, -1), kAsked);
    EXPECT_EQ(DataOf(tank).resourceMass, 290.0);
    // The slot's mass falls with the drain: 290 of resource left and 50 for the rest of the tank.
    EXPECT_EQ(api->GetCargoMass(1), 50.0 + 290.0);
    EXPECT_EQ(api->DrainGrappledResource("Fuel", kAsked, 0), 0.0);
    // A single entry also shows that the search with -1 passed this cargo over without calling it.
    EXPECT_EQ(TakeOperations("ApiTestCargo"), std::vector<std::string>{"DrainResource Empty1"})
        << "asked by its slot, although it holds nothing";
    // The search takes only RESOURCE cargo, but a slot asked by number gives whatever its type,
    // here 10 of the hab's 50.
    EXPECT_EQ(api->DrainGrappledResource("Fuel", kAsked, 2), kAsked) << "type is not asked";
    EXPECT_EQ(DataOf(hab).resourceMass, 40.0);
    EXPECT_EQ(api->DrainGrappledResource("Water", kAsked, 2), 0.0);
    EXPECT_EQ(api->DrainGrappledResource("Fuel", -1.0, 1), 0.0);
    EXPECT_EQ(api->DrainGrappledResource(nullptr, kAsked, 1), 0.0);
    EXPECT_EQ(api->DrainGrappledResource("Fuel", kAsked, 7), 0.0);
    // None of the refused calls touched the tank; a mass of -1 simply subtracted would have raised
    // it to 291.
    EXPECT_EQ(DataOf(tank).resourceMass, 290.0);
}

// A mass of zero or less, or no number, is asked of no cargo, held or loose, whatever the cargo
// would answer.
TEST_F(ResourceTest, NoCargoIsAskedToDrainAMassOfZeroOrLess) {
    TestCargoClass("QERN/Can", "CargoType = 1\nResource = Fuel\nResourceMass = 30\nWorks = true\n");
    // Both classes hold 30 of the fuel asked for, so only the mass asked can be the reason for a
    // refusal.
    FreightClass("QERN/Keg", "FreightType = 1\nFreightResource = Fuel\nFreightResourceMass = 30\n");
    Start();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    Hang("Can1", "QERN/Can", 0);
    Hang("Keg1", "QERN/Keg", 1);
    PlaceBeside("Keg2", "QERN/Keg", 0, 10);
    TakeOperations("ApiTestCargo");
    TakeOperations("ApiTestFreight");
    // NaN needs its own row, because every ordered comparison with it is false and a bare "mass <=
    // 0" would let it through.
    for (double mass : {0.0, -0.0, -1.0, -HUGE_VAL, static_cast<double>(NAN)}) {
        SCOPED_TRACE(mass);
        for (int slot : {-1, 0, 1}) {
            EXPECT_EQ(api->DrainGrappledResource("Fuel", mass, slot), 0.0) << slot;
        }
        EXPECT_EQ(api->DrainNearbyResource("Fuel", mass), 0.0);
        // A returned 0 could also come from a cargo that was asked and gave nothing; the empty
        // records rule that out.
        EXPECT_TRUE(TakeOperations("ApiTestCargo").empty());
        EXPECT_TRUE(TakeOperations("ApiTestFreight").empty());
    }
    EXPECT_EQ(api->DrainGrappledResource("Fuel", kAsked, 0), kAsked);  // the cargo does give
    EXPECT_EQ(TakeOperations("ApiTestCargo"), std::vector<std::string>{"DrainResource Can1"});
}

TEST_F(ResourceTest, AFreightThatNamesNoResourceMatchesNothing) {
    // The freight has mass and works, so the missing name is all that keeps it from giving.
    FreightClass("QERN/Nameless",
                 "FreightType = 1\nFreightResourceMass = 30\nFreightWorks = true\n");
    Start();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    Hang("Held", "QERN/Nameless", 0);
    PlaceBeside("Loose", "QERN/Nameless", 0, 10);
    TakeOperations("ApiTestFreight");
    // The blank must not pass for the missing name either.
    for (const char* name : {"Fuel", " "}) {
        EXPECT_EQ(api->DrainGrappledResource(name, kAsked, -1), 0.0);
        EXPECT_EQ(api->DrainGrappledResource(name, kAsked, 0), 0.0);
        EXPECT_EQ(api->DrainNearbyResource(name, kAsked), 0.0);
    }
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty());
}

}  // namespace
