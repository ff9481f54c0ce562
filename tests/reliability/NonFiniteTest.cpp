// Positions and masses that are no number or infinite: the host refuses such states, and the
// API copes with them where they come from elsewhere (a module's mass, the simulator's own
// integration): such cargo lies in no reach and passes no mass limit, and nothing else stops
// working.
#include <algorithm>
#include <cmath>

#include "host/src/world/World.h"
#include "tests/api/fixture/ApiFixture.h"

namespace {

class NonFiniteTest : public ApiFixture {
protected:
    void SetUp() override {
        FreightClass("QERN/Crate", "FreightType = 0\n");
        FreightClass("QERN/Tent",
                     "FreightType = 2\nFreightUnpacked = true\nFreightBreathable = true\n"
                     "FreightWorks = true\n");
        FreightClass("QERN/Tank",
                     "FreightType = 1\nFreightResource = fuel\nFreightResourceMass = 100\n"
                     "FreightWorks = true\n");
        Build();
        api = MakeApi();
        ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
        ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    }

    // A vessel of the class flying at a position whose x is `x`. The host never lets a state
    // become so; the simulator's integration can, so the position goes straight into the host's
    // record.
    static OBJHANDLE FlungTo(const char* name, const char* className, double x) {
        OBJHANDLE vessel = CreateFlying(name, className, _V(7e6, 0, 0), _V(0, 0, 0));
        EXPECT_NE(vessel, nullptr) << name;
        if (vessel != nullptr) {
            static_cast<host::detail::VesselRecord*>(vessel)->pos = _V(x, 0, 0);
        }
        return vessel;
    }

    std::unique_ptr<QERN::internal::VesselAPI> api;
};

// Whatever a status holds that is not finite, or makes a place that is not, DefSetStateEx refuses
// it with a log line and the vessel stays as it was; a new vessel given one is made all the same.
TEST_F(NonFiniteTest, TheHostRefusesAStateThatIsNotFinite) {
    OBJHANDLE crate = PlaceBeside("Crate1", "QERN/Crate", 0, 2);
    VESSEL* vessel = oapiGetVesselInterface(crate);
    VESSELSTATUS2 good;
    std::memset(&good, 0, sizeof good);
    good.version = 2;
    vessel->GetStatusEx(&good);
    const struct {
        const char* what;
        void (*spoil)(VESSELSTATUS2&);
    } cases[] = {
        {"landed at no longitude", [](VESSELSTATUS2& s) { s.surf_lng = NAN; }},
        {"landed level at an infinite heading",
         [](VESSELSTATUS2& s) {
             s.arot.x = host::kStandLevelArot;
             s.surf_hdg = INFINITY;
         }},
        {"landed in a pose of no number", [](VESSELSTATUS2& s) { s.arot.y = NAN; }},
        {"landed at an infinite elevation", [](VESSELSTATUS2& s) { s.vrot.x = INFINITY; }},
        {"flying at no place",
         [](VESSELSTATUS2& s) {
             s.status = 0;
             s.rpos = _V(NAN, 0, 0);
         }},
        {"flying at an infinite speed",
         [](VESSELSTATUS2& s) {
             s.status = 0;
             s.rpos = _V(7e6, 0, 0);
             s.rvel = _V(0, -INFINITY, 0);
         }},
    };
    const VECTOR3 before = Info(crate).globalPos;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VESSELSTATUS2 status = good;
        c.spoil(status);
        host::TakeLog();
        vessel->DefSetStateEx(&status);
        EXPECT_EQ(length(Info(crate).globalPos - before), 0.0);
        EXPECT_TRUE(Info(crate).landed);
        const std::vector<std::string> log = host::TakeLog();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("not finite") != std::string::npos;
        }));
    }
    OBJHANDLE fresh = CreateFlying("Crate2", "QERN/Crate", _V(NAN, 0, 0), _V(0, 0, 0));
    ASSERT_NE(fresh, nullptr);
    const VECTOR3 at = Info(fresh).globalPos;
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(NonFiniteTest, CargoAtAPositionThatIsNoNumberOrInfiniteIsInNoReach) {
    for (double x : {NAN, INFINITY, -INFINITY}) {
        SCOPED_TRACE(x);
        OBJHANDLE crate = FlungTo("Crate1", "QERN/Crate", x);
        OBJHANDLE tent = FlungTo("Tent1", "QERN/Tent", x);
        OBJHANDLE tank = FlungTo("Tank1", "QERN/Tank", x);
        EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_NOT_IN_RANGE);
        EXPECT_FALSE(api->PackCargo());
        EXPECT_EQ(api->DrainNearbyResource("fuel", 10), 0.0);
        EXPECT_EQ(api->GetNearestBreathable(), nullptr);
        EXPECT_FALSE(api->InBreathableArea());
        for (OBJHANDLE vessel : {crate, tent, tank}) {
            oapiDeleteVessel(vessel);
        }
        host::EndFrame();
    }
    // A cargo within reach after one that is nowhere is still found.
    FlungTo("Tent1", "QERN/Tent", NAN);
    OBJHANDLE near = PlaceBeside("Tent2", "QERN/Tent", 5, 0);
    EXPECT_EQ(api->GetNearestBreathable(), oapiGetVesselInterface(near));
}

TEST_F(NonFiniteTest, ACargoOfNoNumberOrInfiniteMassPassesNoMassLimit) {
    OBJHANDLE crate = PlaceBeside("Crate1", "QERN/Crate", 0, 2);
    for (double mass : {NAN, INFINITY}) {
        SCOPED_TRACE(mass);
        oapiGetVesselInterface(crate)->SetEmptyMass(mass);
        api->SetMaxTotalCargoMass(-1);
        api->SetMaxCargoMass(1e12);
        EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_MAX_MASS_EXCEEDED);
        api->SetMaxCargoMass(-1);
        api->SetMaxTotalCargoMass(1e12);
        EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED);
    }
    // Without limits it is taken, and its mass is reported as it is.
    api->SetMaxTotalCargoMass(-1);
    ASSERT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_SUCCESS);
    EXPECT_TRUE(std::isinf(api->GetCargoMass(0)));
    oapiGetVesselInterface(crate)->SetEmptyMass(NAN);
    EXPECT_TRUE(std::isnan(api->GetTotalCargoMass()));
    // The total it makes is no number: no further cargo passes a total limit.
    PlaceBeside("Crate2", "QERN/Crate", 2, 2);
    api->SetMaxTotalCargoMass(1e12);
    EXPECT_EQ(api->GrappleCargo(1), QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED);
    EXPECT_EQ(carrier->GetAttachmentStatus(Point(1)), nullptr);
}

TEST_F(NonFiniteTest, LimitsAndReachesThatAreNoNumberAdmitNothing) {
    PlaceBeside("Crate1", "QERN/Crate", 0, 2);
    api->SetMaxCargoMass(NAN);
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_MAX_MASS_EXCEEDED);
    api->SetMaxCargoMass(-1);
    api->SetGrappleRange(NAN);
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_NOT_IN_RANGE);
    api->SetGrappleRange(INFINITY);
    EXPECT_EQ(api->GrappleCargo(0), QERN::GRAPPLE_SUCCESS);
}

TEST_F(NonFiniteTest, LandedCargoAtNoPositionDoesNotBlockTheReleaseGrid) {
    Hang("Crate1", "QERN/Crate", 0);
    OBJHANDLE lost = PlaceBeside("Crate2", "QERN/Crate", 5, 0);
    static_cast<host::detail::VesselRecord*>(lost)->pos = _V(NAN, NAN, NAN);
    ASSERT_EQ(api->ReleaseCargo(0), QERN::RELEASE_SUCCESS);
    const VECTOR3 at = InCarrierFrame(ByName("Crate1"));
    EXPECT_NEAR(at.x, 5.0, 1e-3) << "the first grid point";
    EXPECT_NEAR(at.z, 0.0, 1e-3);
}

}  // namespace
