// Releasing cargo: the ground grid filled release by release, obstacles at the spacing, in-place
// releases on the ground, and flight with the separation speed. Each test reads back where the
// host really has the cargo afterwards.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"
#include "tests/support/TreeFiles.h"

namespace {

// The Cape, away from the equator, with the carrier turned off north.
const double kCapeLng = -80.6 * RAD;
const double kCapeLat = 28.5 * RAD;
// In radians, about 40 degrees. The carrier's axes then match neither north nor east, so a mix-up
// between the carrier's frame and the horizon's shows as a wrong position.
const double kHeading = 0.7;

// The released cargo's centre stands this high unless it stands unpacked (m).
const double kReleaseHeight = 0.65;
// How near the host must put the cargo to where it belongs (m).
const double kPlaceTolerance = 1e-4;

// Brings the difference into the range from -PI to PI, so headings a full turn apart compare as
// equal: 0.7 + PI is about 3.84, and against -2.44 the result is near 0 instead of 6.28.
double AngleBetween(double a, double b) {
    return std::remainder(a - b, PI2);
}

// Common ground for the release tests. SetUp only chooses where the carrier stands; Start builds
// the scene, so a test must write its vessel classes before calling it.
class ReleaseTest : public ApiFixture {
protected:
    void SetUp() override {
        carrierLng = kCapeLng;
        carrierLat = kCapeLat;
        carrierHeading = kHeading;
    }

    void Start() {
        Build();
        api = MakeApi();
        ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));  // at (0, 0, 0)
        ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));  // at (2, 0, 0)
    }

    // The vessel stands landed at the carrier-frame (x, z), at `height`, with `heading`.
    void ExpectStanding(OBJHANDLE vessel, double x, double z, double height, double heading) {
        // Everything is read from the host after the release, not from the API's return value. An
        // empty parent name means that the cargo no longer hangs from a vessel.
        const host::VesselInfo info = Info(vessel);
        const VECTOR3 at = InCarrierFrame(vessel);
        EXPECT_NEAR(at.x, x, kPlaceTolerance) << info.name;
        EXPECT_NEAR(at.z, z, kPlaceTolerance) << info.name;
        EXPECT_NEAR(info.altitude, height, 1e-6) << info.name;
        EXPECT_NEAR(AngleBetween(info.heading, heading), 0.0, 1e-9) << info.name;
        EXPECT_TRUE(info.landed) << info.name;
        EXPECT_EQ(info.parent, "") << info.name;
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

struct GridCase {
    const char* label;
    int areaLength;
    // Four for each row that fits. Rows lie 1.5 m apart from z = 0, so a length of 4 takes rows at
    // 0, 1.5 and 3 m but not at 4.5 m, which gives 12. A length of 0 still takes the first row,
    // and a negative one takes none.
    int fits;  // cargo the grid holds before a release fails
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const GridCase& row, std::ostream* out) {
    *out << row.label;
}

// Adds the table row as a parameter to the release fixture, so each area length runs as its own
// test on a fresh scene.
class ReleaseGridTest : public ReleaseTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ReleaseGridTest, FillsFourToARowOutwardThenTheNextRowAsTheCarrierSetsThemDown) {
    const GridCase& c = GetParam();
    CargoClass("QERN/Container", "");
    Start();
    api->SetReleaseAreaLength(c.areaLength);
    // Runs one release past the capacity; that last round expects the refusal and then leaves the
    // loop.
    for (int i = 0; i <= c.fits; ++i) {
        SCOPED_TRACE("release " + std::to_string(i + 1));
        ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
        OBJHANDLE cargo = carrier->GetAttachmentStatus(Point(0));
        if (i == c.fits) {
            EXPECT_EQ(api->ReleaseCargo(0), QERN::RELEASE_NO_EMPTY_POSITION);
            EXPECT_EQ(carrier->GetAttachmentStatus(Point(0)), cargo) << "nothing was detached";
            break;
        }
        ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
        // The column changes fastest. For the sixth release i is 5, so the cargo belongs at x = 5
        // + 1.5 * 1 = 6.5 and z = 1.5 * 1 = 1.5.
        ExpectStanding(cargo, 5.0 + 1.5 * (i % 4), 1.5 * (i / 4), kReleaseHeight, kHeading);
    }
}

INSTANTIATE_TEST_SUITE_P(AreaLengths, ReleaseGridTest,
                         ::testing::Values(GridCase{"DefaultThreeRows", 4, 12},
                                           GridCase{"ZeroOneRow", 0, 4},
                                           GridCase{"NegativeNone", -1, 0}),
                         [](const ::testing::TestParamInfo<GridCase>& row) {
                             // The label becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return row.param.label;
                         });

// Fills the default grid of 12 beside a carrier that occupies a pad, and checks that the releases
// neither give the cargo a base or pad nor disturb the carrier's own.
TEST_F(ReleaseTest, CargoSetDownBesideACarrierOnAPadBooksNoPad) {
    CargoClass("QERN/Container", "");
    Build();
    // The carrier once more, now standing on the pad of a base of the tree.
    tree.Write("Config/Earth/Base/Field.cfg", tree_files::kOnePadBaseFile);
    tree.Write("Scenarios/OnPad.scn",
               "BEGIN_SHIPS\nCarrier:Carrier\n  STATUS Landed Earth\n  BASE Field:1\n"
               "  HEADING 40\nEND\nEND_SHIPS\n");
    // The base and the scenario were written after Build, so the tree is opened again before the
    // scenario is loaded.
    tree.Open();
    ASSERT_TRUE(host::LoadScenario("OnPad"));
    // Loading the scenario replaces the vessels, so the carrier must be looked up again, and the
    // API is made only after that.
    carrier = oapiGetVesselInterface(ByName("Carrier"));
    ASSERT_NE(carrier, nullptr);
    const VESSELSTATUS2 onPad = StatusOf(carrier->GetHandle());
    ASSERT_NE(onPad.base, nullptr);
    // The scenario counts pads from 1 and the status from 0, so "Field:1" reads back as port 0.
    ASSERT_EQ(onPad.port, 0);
    const VECTOR3 carrierAt = Info(carrier).globalPos;
    // This carrier takes its heading from the scenario, 40 degrees, not from kHeading, so the
    // expected heading is read from the host.
    const double heading = Info(carrier).heading;
    api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));

    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("release " + std::to_string(i + 1));
        ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
        OBJHANDLE cargo = carrier->GetAttachmentStatus(Point(0));
        ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
        ExpectStanding(cargo, 5.0 + 1.5 * (i % 4), 1.5 * (i / 4), kReleaseHeight, heading);
        const VESSELSTATUS2 released = StatusOf(cargo);
        EXPECT_EQ(released.base, nullptr);
        // -1 stands for no pad; 0 would be the carrier's own.
        EXPECT_EQ(released.port, -1);
    }
    ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
    EXPECT_EQ(api->ReleaseCargo(0), QERN::RELEASE_NO_EMPTY_POSITION) << "the grid is full";
    // Read after all twelve releases and the refused one, so a disturbance by any of them would
    // show.
    const VESSELSTATUS2 after = StatusOf(carrier->GetHandle());
    EXPECT_EQ(after.base, onPad.base);
    EXPECT_EQ(after.port, onPad.port);
    EXPECT_LT(length(Info(carrier).globalPos - carrierAt), 1e-9);
}

struct ObstacleCase {
    double behind;   // the obstacle's distance behind the first grid point (m)
    double landsAt;  // x offset of the released cargo from the slot's point
};

// With a spacing of 1.5 m, an obstacle at 1.4995 m is 0.5 mm too near and still tolerated, while
// one at 1.49 m is 10 mm too near and blocks the first point. The cargo then goes to the next one,
// at 5 + 1.5 = 6.5.
TEST_F(ReleaseTest, AnObstacleBlocksOnlyNearerThanTheSpacingByMoreThanAMillimetre) {
    CargoClass("QERN/Container", "");
    Start();
    const ObstacleCase cases[] = {{1.5, 5.0}, {1.4995, 5.0}, {1.49, 6.5}};
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE("obstacle " + std::to_string(c.behind) + " m away");
        OBJHANDLE obstacle = PlaceBeside("Obstacle", "QERN/Container", 5.0, -c.behind);
        ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
        OBJHANDLE cargo = carrier->GetAttachmentStatus(Point(0));
        ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
        ExpectStanding(cargo, c.landsAt, 0.0, kReleaseHeight, kHeading);
        // Both vessels must be gone before the next case, or they would block its grid points. The
        // deletion takes effect at the end of the frame.
        oapiDeleteVessel(obstacle);
        oapiDeleteVessel(cargo);
        host::EndFrame();
    }
}

// Ahead is only 0.5 m from the first point, but its z of 0.5 lies beyond the length of 0, so it
// does not count. Behind is about 1.58 m from the first point and leaves it free, but it blocks
// the second, 0.5 m away. With the first cargo on the first point, the second cargo goes to the
// third, at 5 + 2 * 1.5 = 8.
TEST_F(ReleaseTest, ObstaclesCountUpToTheAreaLengthForwardAndWithoutBoundBehind) {
    CargoClass("QERN/Container", "");
    Start();
    api->SetReleaseAreaLength(0);
    PlaceBeside("Ahead", "QERN/Container", 5.0, 0.5);
    PlaceBeside("Behind", "QERN/Container", 6.5, -0.5);
    ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
    OBJHANDLE first = carrier->GetAttachmentStatus(Point(0));
    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    ExpectStanding(first, 5.0, 0.0, kReleaseHeight, kHeading);
    ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
    OBJHANDLE second = carrier->GetAttachmentStatus(Point(0));
    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    ExpectStanding(second, 8.0, 0.0, kReleaseHeight, kHeading);
}

TEST_F(ReleaseTest, AQernVesselOverTheGridWithoutGroundContactIsNoObstacle) {
    CargoClass("QERN/Container", "");
    // A "QERN" vessel whose centre is its point to hang by.
    tree.Write("Config/Vessels/QERN/Pallet.cfg",
               "Size = 1\nMass = 100\nBEGIN_ATTACHMENT\nP 0 0 0  0 -1 0  0 0 1  QERN\n"
               "END_ATTACHMENT\n");
    Start();
    // One hovers 3 m over grid point 0; one is carried over it by another carrier standing there.
    VECTOR3 above;
    carrier->Local2Global(_V(5.0, 3.0, 0.0), above);
    ASSERT_NE(CreateFlying("Hovering", "QERN/Pallet", above, _V(0, 0, 0)), nullptr);
    OBJHANDLE other = PlaceBeside("Other", "Carrier", 5.0, 0.0);
    OBJHANDLE carried = PlaceBeside("Carried", "QERN/Pallet", 5.0, 0.0);
    ASSERT_TRUE(other && carried);
    VESSEL* otherVessel = oapiGetVesselInterface(other);
    ASSERT_TRUE(
        otherVessel->AttachChild(carried, otherVessel->GetAttachmentHandle(false, 0),
                                 oapiGetVesselInterface(carried)->GetAttachmentHandle(true, 0)));
    // Confirms the setup before the release: both pallets are near enough in the horizontal plane
    // to block grid point 0, and neither touches the ground. Without this the test could pass
    // because a pallet was simply elsewhere.
    for (const char* name : {"Hovering", "Carried"}) {
        const VECTOR3 at = InCarrierFrame(ByName(name));
        ASSERT_LT(std::hypot(at.x - 5.0, at.z), 1.5) << name << " stands over grid point 0";
        ASSERT_FALSE(Info(ByName(name)).groundContact) << name;
    }
    ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
    OBJHANDLE cargo = carrier->GetAttachmentStatus(Point(0));
    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    ExpectStanding(cargo, 5.0, 0.0, kReleaseHeight, kHeading);
}

// Selects which of the fixture's class writers makes the subject, and whether the freight is
// expected to be told of its release.
enum class Kind { CARGO_MODULE, SCRIPTED_CARGO, FREIGHT };

struct InPlaceCase {
    const char* label;
    Kind kind;
    const char* items;
    bool unpack;  // unpacked while it hangs
    // The altitude at which the cargo's centre must stand after the release (m).
    double height;
};

void PrintTo(const InPlaceCase& row, std::ostream* out) {
    *out << row.label;
}

class InPlaceReleaseTest : public ReleaseTest, public ::testing::WithParamInterface<InPlaceCase> {};

// In place mode skips the grid: the cargo keeps the horizontal position it had while hanging, and
// only its height and heading are set anew.
TEST_P(InPlaceReleaseTest, StandsWhereItHungTurnedHalfATurn) {
    const InPlaceCase& c = GetParam();
    switch (c.kind) {
        case Kind::CARGO_MODULE:
            CargoClass("QERN/Subject", c.items);
            break;
        case Kind::SCRIPTED_CARGO:
            TestCargoClass("QERN/Subject", c.items);
            break;
        case Kind::FREIGHT:
            FreightClass("QERN/Subject", c.items);
            break;
    }
    Start();
    api->SetInPlaceMode(true);
    OBJHANDLE cargo = Hang("Subject1", "QERN/Subject", 1);
    if (c.unpack) {
        Unpacked(cargo);
    }
    // Taken after any unpacking and before the release, so it is the last hanging position that
    // the landed one is compared with.
    const VECTOR3 hung = InCarrierFrame(cargo);
    TakeOperations("ApiTestFreight");
    ASSERT_EQ(api->ReleaseCargo(1), QERN::RELEASE_SUCCESS);
    ExpectStanding(cargo, hung.x, hung.z, c.height, kHeading + PI);
    // Freight must be told exactly once. For the cargo kinds the freight log must stay empty.
    EXPECT_EQ(TakeOperations("ApiTestFreight"),
              c.kind == Kind::FREIGHT ? std::vector<std::string>{"OnFreightReleased Subject1"}
                                      : std::vector<std::string>{});
}

// Where the packed and unpacked heights differ, the expected value tells which one was used.
// Unpacked freight of type 2 stands at its own 2.5 m, while unpacked freight without a type line
// stands at the common 0.65 m.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InPlaceReleaseTest,
    ::testing::Values(
        InPlaceCase{"PackedCargo", Kind::CARGO_MODULE,
                    "CargoType = PACKABLE_UNPACKABLE\nUnpackedHeight = 3\n", false, kReleaseHeight},
        InPlaceCase{"UnpackedCargo", Kind::CARGO_MODULE,
                    "CargoType = PACKABLE_UNPACKABLE\nUnpackedHeight = 1.8\n", true, 1.8},
        // Its point lies off its centre: the centre stays where it hung, not the point.
        InPlaceCase{"CargoHookedOffCentre", Kind::SCRIPTED_CARGO, "HookX = 0.5\n", false,
                    kReleaseHeight},
        // A cargo vessel's type is not asked.
        InPlaceCase{"UnpackedStaticCargo", Kind::SCRIPTED_CARGO,
                    "Unpacked = true\nUnpackedHeight = 1.8\n", false, 1.8},
        InPlaceCase{"UnpackedFreight", Kind::FREIGHT,
                    "FreightType = 2\nFreightUnpacked = true\nFreightUnpackedHeight = 2.5\n", false,
                    2.5},
        // Packed, it stands at the packed height whatever its unpacked one.
        InPlaceCase{"PackedFreight", Kind::FREIGHT,
                    "FreightType = 2\nFreightUnpacked = false\nFreightUnpackedHeight = 2.5\n",
                    false, kReleaseHeight},
        InPlaceCase{"UnpackedStaticFreight", Kind::FREIGHT,
                    "FreightUnpacked = true\nFreightUnpackedHeight = 2.5\n", false,
                    kReleaseHeight}),
    [](const ::testing::TestParamInfo<InPlaceCase>& row) { return row.param.label; });

// In flight there is no grid: the cargo drifts off along the slot's direction at the release
// velocity, and in place mode leaves it at rest relative to the carrier.
TEST_F(ReleaseTest, InFlightTheCargoLeavesWithTheReleaseVelocityOrNoneInPlace) {
    FreightClass("QERN/Crate", "");
    Start();
    // The carrier flies; its slot points look up its own y axis.
    VESSELSTATUS2 orbit;
    std::memset(&orbit, 0, sizeof orbit);
    // The version tells the host which status layout is passed, so it must be set before
    // GetStatusEx fills in the rest.
    orbit.version = 2;
    carrier->GetStatusEx(&orbit);
    // 0 is free flight, so the position and velocity below apply instead of a landing site.
    orbit.status = 0;
    orbit.rpos = _V(7.0e6, 0, 0);
    orbit.rvel = _V(0, 7500, 0);
    carrier->DefSetStateEx(&orbit);
    VECTOR3 up, origin;
    carrier->Local2Global(_V(0, 1, 0), up);
    carrier->Local2Global(_V(0, 0, 0), origin);
    // Local2Global also adds the carrier's position. Subtracting the transformed origin leaves
    // only the direction of the carrier's y axis in the global frame.
    up -= origin;

    // A velocity of -1 here leaves the new API's own, 0.05 m/s.
    const struct {
        bool inPlace;
        double velocity;
        double expected;
    } cases[] = {{false, -1, 0.05}, {false, 0.3, 0.3}, {true, 0.3, 0.0}};
    // The order of the cases matters, since the API keeps its velocity from one to the next. The
    // default can only be seen before the first SetReleaseVelocity, and the last case shows in
    // place mode overriding a velocity of 0.3 m/s.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inPlace ? "in place" : "") + " " + std::to_string(c.velocity));
        OBJHANDLE crate = Hang("Crate1", "QERN/Crate", 0);
        api->SetInPlaceMode(c.inPlace);
        if (c.velocity >= 0) {
            api->SetReleaseVelocity(c.velocity);
        }
        TakeOperations("ApiTestFreight");
        ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
        VECTOR3 relative;
        // Measured against the carrier, so the orbital speed of 7500 m/s they share drops out and
        // only the separation remains.
        oapiGetVesselInterface(crate)->GetRelativeVel(carrier->GetHandle(), relative);
        EXPECT_NEAR(length(relative - up * c.expected), 0.0, 1e-9);
        EXPECT_FALSE(Info(crate).landed);
        EXPECT_EQ(Info(crate).parent, "");
        EXPECT_EQ(TakeOperations("ApiTestFreight"),
                  std::vector<std::string>{"OnFreightReleased Crate1"});
        oapiDeleteVessel(crate);
        host::EndFrame();
    }
}

// The same refusal is met in both modes. Each time the crate must still hang from its point, and
// an unchanged position in the carrier's frame shows that it was not moved either.
TEST_F(ReleaseTest, ARefusedDetachLeavesTheCargoAsItWas) {
    FreightClass("QERN/Crate", "");
    Start();
    OBJHANDLE crate = Hang("Crate1", "QERN/Crate", 0);
    const VECTOR3 before = InCarrierFrame(crate);
    host::Refuse(host::Refusal::DetachChild, "Crate1");
    TakeOperations("ApiTestFreight");
    for (bool inPlace : {false, true}) {
        api->SetInPlaceMode(inPlace);
        EXPECT_EQ(api->ReleaseCargo(0), QERN::RELEASE_FAILED);
        EXPECT_EQ(carrier->GetAttachmentStatus(Point(0)), crate);
        EXPECT_LT(length(InCarrierFrame(crate) - before), 1e-9);
    }
    // Checked once after both attempts: the freight hears of a release only when the host has
    // really let it go.
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty());
}

}  // namespace
