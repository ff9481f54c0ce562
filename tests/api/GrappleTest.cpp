// Grappling: the nearest loose cargo by horizontal edge distance from the slot's point, the mass
// limits and their pending result, unpacked cargo, refusals by the host, and the freight's call.
#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"

namespace {

// The slot's point: the carrier's point 2, at x = 4 in its frame.
const int kSlot = 0;
const double kSlotX = 4.0;

class GrappleTest : public ApiFixture {
protected:
    void SetUp() override {
        CargoClass("QERN/Box", "");
        CargoClass("QERN/Heavy", "", 900);
        CargoClass("QERN/Hab", "CargoType = PACKABLE_UNPACKABLE\n");
        TestCargoClass("QERN/Post", "CargoType = 0\nUnpacked = true\n");
        FreightClass("QERN/Crate", "");
        FreightClass("QERN/Tent", "FreightType = 2\nFreightUnpacked = true\n");
        FreightClass("QERN/Stake", "FreightType = 0\nFreightUnpacked = true\n");
        // A "QERN" vessel of neither kind: a class without a module.
        tree.Write("Config/Vessels/QERN/Lump.cfg", "Size = 1\nMass = 900\n");
        Build();
        api = MakeApi();
        ASSERT_TRUE(api->SetSlotAttachment(kSlot, Point(2), true));
    }

    // A landed vessel `dx` to the right of and `dz` ahead of the slot's point.
    OBJHANDLE Near(const char* name, const char* className, double dx, double dz = 0.0) {
        return PlaceBeside(name, className, kSlotX + dx, dz);
    }

    OBJHANDLE Held() { return carrier->GetAttachmentStatus(Point(2)); }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

TEST_F(GrappleTest, HeightDoesNotCount) {
    VECTOR3 above;
    carrier->Local2Global(_V(kSlotX, 30.0, 0.0), above);
    OBJHANDLE high = CreateFlying("High", "QERN/Box", above, _V(0, 0, 0));
    ASSERT_NE(high, nullptr);
    api->SetGrappleRange(5.0);
    EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_SUCCESS);
    EXPECT_EQ(Held(), high);
}

TEST_F(GrappleTest, TheNearestByEdgeDistanceComesFirstAndTheRangeHolds) {
    // Far is first in list order and nearer centre to centre than Big is; Big's radius of 3 m
    // puts the slot's point inside it.
    OBJHANDLE far = Near("Far", "QERN/Box", 2.0);
    CargoClass("QERN/Big", "", 50, 3.0);
    OBJHANDLE big = Near("Big", "QERN/Big", 0.0, 2.5);
    Near("Outside", "QERN/Box", 0.0, 60.0);
    ASSERT_TRUE(far && big);
    EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_SUCCESS);
    EXPECT_EQ(Held(), big);

    ASSERT_TRUE(carrier->DetachChild(Point(2)));
    oapiDeleteVessel(big);
    oapiDeleteVessel(far);
    host::EndFrame();
    EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_NOT_IN_RANGE) << "60 m is beyond 50 m";
}

// A new API grapples within 50 m of edge distance, no further.
TEST_F(GrappleTest, ANewApiReachesFiftyMetres) {
    OBJHANDLE outside = Near("Outside", "QERN/Box", 0.0, 51.5);  // 50.5 m from its edge
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_NOT_IN_RANGE);
    OBJHANDLE inside = Near("Inside", "QERN/Box", 0.0, -50.5);  // 49.5 m
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_SUCCESS);
    EXPECT_EQ(Held(), inside);
}

struct RefusalCase {
    const char* label;
    double firstAt, secondAt;  // right of the slot's point, in list order
    const char* secondClass;
    bool unpackSecond;    // unpacked after it was made, so no candidate out of place mode
    const char* refused;  // the vessel whose attachment the host refuses, or null
    QERN::GrappleResult expected;
    int held;  // which of the two hangs afterwards: 0, 1 or -1 for neither
};

TEST_F(GrappleTest, ARefusalPassesTheTurnToTheNextCandidateInTheMap) {
    const RefusalCase cases[] = {
        // At equal distance the later vessel replaces the earlier one, which is never tried.
        {"EqualDistanceLaterRefused", 3.0, 3.0, "QERN/Box", false, "Second", QERN::GRAPPLE_FAILED,
         -1},
        {"EqualDistance", 3.0, 3.0, "QERN/Box", false, nullptr, QERN::GRAPPLE_SUCCESS, 1},
        // A later vessel that is no candidate never enters the map, so the earlier one stays.
        {"EqualDistanceLaterNoCandidate", 3.0, 3.0, "QERN/Hab", true, nullptr,
         QERN::GRAPPLE_SUCCESS, 0},
        {"NearestRefused", 2.0, 6.0, "QERN/Box", false, "First", QERN::GRAPPLE_SUCCESS, 1},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.label);
        const OBJHANDLE made[] = {Near("First", "QERN/Box", c.firstAt),
                                  Near("Second", c.secondClass, c.secondAt)};
        if (c.unpackSecond) {
            Unpacked(made[1]);
        }
        if (c.refused != nullptr) {
            host::Refuse(host::Refusal::AttachChild, c.refused);
        }
        EXPECT_EQ(api->GrappleCargo(kSlot), c.expected);
        EXPECT_EQ(Held(), c.held < 0 ? nullptr : made[c.held]);
        host::ClearRefusals();
        carrier->DetachChild(Point(2));
        for (OBJHANDLE vessel : made) {
            oapiDeleteVessel(vessel);
        }
        host::EndFrame();
    }
}

TEST_F(GrappleTest, CargoHangingFromAnyVesselIsNeverACandidate) {
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    Hang("InSlot", "QERN/Box", 0);  // on the carrier, outside the slot table
    OBJHANDLE other = PlaceBeside("Other", "Carrier", kSlotX + 10.0, 0.0);
    ASSERT_NE(other, nullptr);
    OBJHANDLE hung = Near("Hung", "QERN/Box", 12.0);
    VESSEL* otherVessel = oapiGetVesselInterface(other);
    ASSERT_TRUE(
        otherVessel->AttachChild(hung, otherVessel->GetAttachmentHandle(false, 0),
                                 oapiGetVesselInterface(hung)->GetAttachmentHandle(true, 0)));
    EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_NOT_IN_RANGE);
    EXPECT_EQ(api->GrappleCargo(1), QERN::GRAPPLE_NOT_IN_RANGE);
}

struct MassCase {
    const char* label;
    std::vector<const char*> classes;  // in list order, nearest last
    double maxMass;
    double maxTotal;
    QERN::GrappleResult expected;
};

TEST_F(GrappleTest, MassResultsComeOnlyWhenNoVesselBecameACandidate) {
    // 600 kg already held in slot 1; Heavy and Lump are 900 kg, Box 50 kg.
    CargoClass("Ballast", "", 600);
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    Hang("Ballast1", "Ballast", 1);
    const MassCase cases[] = {
        {"HeavyThenTotal",
         {"QERN/Heavy", "QERN/Box"},
         800,
         620,
         QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED},
        {"TotalThenHeavy", {"QERN/Box", "QERN/Heavy"}, 800, 620, QERN::GRAPPLE_MAX_MASS_EXCEEDED},
        {"HeavyAndACandidate", {"QERN/Box", "QERN/Heavy"}, 800, -1, QERN::GRAPPLE_SUCCESS},
        {"TotalAtEquality", {"QERN/Box"}, -1, 650, QERN::GRAPPLE_SUCCESS},
        {"MassAtEquality", {"QERN/Heavy"}, 900, -1, QERN::GRAPPLE_SUCCESS},
        {"MassOneKilogramOver", {"QERN/Heavy"}, 899, -1, QERN::GRAPPLE_MAX_MASS_EXCEEDED},
        {"NoLimits", {"QERN/Heavy"}, -1, -1, QERN::GRAPPLE_SUCCESS},
        // The mass tests come before the vessel is recognised as cargo.
        {"TooHeavyOfNeitherKind", {"QERN/Lump"}, 800, -1, QERN::GRAPPLE_MAX_MASS_EXCEEDED},
        {"BeyondTheTotalOfNeitherKind",
         {"QERN/Lump"},
         -1,
         620,
         QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED},
        {"WithinTheLimitsOfNeitherKind", {"QERN/Lump"}, 900, -1, QERN::GRAPPLE_NOT_IN_RANGE},
    };
    for (const MassCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<OBJHANDLE> made;
        double dx = 8.0;
        for (const char* className : c.classes) {
            made.push_back(Near(("Cargo" + std::to_string(made.size())).c_str(), className, dx));
            dx -= 3.0;
        }
        api->SetMaxCargoMass(c.maxMass);
        api->SetMaxTotalCargoMass(c.maxTotal);
        EXPECT_EQ(api->GrappleCargo(kSlot), c.expected);
        carrier->DetachChild(Point(2));
        for (OBJHANDLE vessel : made) {
            oapiDeleteVessel(vessel);
        }
        host::EndFrame();
    }
}

TEST_F(GrappleTest, UnpackedCargoOnlyInPlaceModeExceptStaticCargo) {
    const struct {
        const char* className;
        bool unpack;  // a cargo module vessel is unpacked after it was made
    } unpackedKinds[] = {{"QERN/Hab", true}, {"QERN/Tent", false}};
    for (const auto& kind : unpackedKinds) {
        SCOPED_TRACE(kind.className);
        OBJHANDLE cargo = Near("Unpacked", kind.className, 3.0);
        if (kind.unpack) {
            Unpacked(cargo);
        }
        api->SetInPlaceMode(false);
        EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_NOT_IN_RANGE);
        api->SetInPlaceMode(true);
        EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_SUCCESS);
        EXPECT_EQ(Held(), cargo);
        carrier->DetachChild(Point(2));
        oapiDeleteVessel(cargo);
        host::EndFrame();
    }
    api->SetInPlaceMode(false);
    for (const char* staticKind : {"QERN/Post", "QERN/Stake"}) {
        SCOPED_TRACE(staticKind);
        OBJHANDLE cargo = Near("Static", staticKind, 3.0);
        EXPECT_EQ(api->GrappleCargo(kSlot), QERN::GRAPPLE_SUCCESS);
        EXPECT_EQ(Held(), cargo);
        carrier->DetachChild(Point(2));
        oapiDeleteVessel(cargo);
        host::EndFrame();
    }
}

TEST_F(GrappleTest, OnlyPluginFreightIsToldItWasGrappled) {
    OBJHANDLE crate = Near("Crate1", "QERN/Crate", 3.0);
    ASSERT_NE(crate, nullptr);
    TakeOperations("ApiTestFreight");
    EXPECT_EQ(api->GrappleCargo(-1), QERN::GRAPPLE_SUCCESS);
    EXPECT_EQ(Held(), crate);
    EXPECT_EQ(TakeOperations("ApiTestFreight"),
              std::vector<std::string>{"OnFreightGrappled Crate1"});

    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    OBJHANDLE box = Near("Box1", "QERN/Box", 3.0);
    TakeOperations("ApiTestCargo");
    EXPECT_EQ(api->GrappleCargo(-1), QERN::GRAPPLE_SUCCESS);
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(1)), box);
    EXPECT_TRUE(TakeOperations("ApiTestFreight").empty());
    EXPECT_TRUE(TakeOperations("ApiTestCargo").empty());
}

}  // namespace
