// The lamp's two configurations in every detail: a new crate is packed, an unpacked one is a
// lamp; lights, focus and the freight record that carriers read.
#include <cmath>
#include <string>
#include <vector>

#include "tests/lamp/LampFixture.h"

namespace {

// Expected values of one configuration, which ExpectConfiguration compares with a live vessel. The
// tables below fill it by position, so a member added or moved here must be added or moved in both
// of them; two neighbouring doubles that change places would still compile.
struct Configuration {
    const char* mesh;
    double mass;  // kg
    double size;  // m
    VECTOR3 attachmentPos;
    VECTOR3 attachmentDir;
    VECTOR3 pmi;
    VECTOR3 crossSections;
    // Compared index by index, so the order counts. The first three share one depth below the
    // origin and are what the vessel stands on; the fourth lies high above it.
    VECTOR3 feet[4];
    // N/m. Both tables hold mass * 9.81 * 1000, for example 325 * 9.81 * 1000 = 3188250, so a
    // change of mass goes with a change here.
    double stiffness;
    // Both tables hold 1.8 * sqrt(mass * stiffness), rounded to one decimal: 1.8 * sqrt(50 *
    // 490500) = 8914.1.
    double damping;
    bool lit;  // spot light on and beacon active
};

// Must stay above kUnpacked, whose initialiser reads it. The lamp's feet form an equilateral
// triangle of radius 4 m: for two of them x = +/-4 * cos 30 = +/-3.464 and z = -4 * sin 30 = -2.
const double kCos30 = std::cos(30.0 * RAD);

const Configuration kPacked = {
    "QERN/Container3",
    325.0,
    0.65,
    _V(0, -0.65, 0),
    _V(0, -1, 0),
    _V(0.28, 0.28, 0.28),
    _V(1.69, 1.69, 1.69),
    {_V(1.3, -0.65, -0.012), _V(0, -0.65, 0.65), _V(-1.3, -0.65, -0.012), _V(0, 19.5, 0)},
    3188250.0,
    57941.6,
    false};

// The attachment direction is reversed from the crate's, and the feet reach 2.9 m below the
// origin, the same figure the freight record gives as unpackedHeight.
const Configuration kUnpacked = {
    "QERN/Lamp",
    50.0,
    4.0,
    _V(0, -2.9, -0.2),
    _V(0, 1, 0),
    _V(1.44, 0.2, 1.56),
    _V(0.58, 0.24, 0.6),
    {_V(4 * kCos30, -2.9, -2.0), _V(0, -2.9, 4), _V(-4 * kCos30, -2.9, -2.0), _V(0, 60, 0)},
    490500.0,
    8914.1,
    true};

void ExpectVector(const VECTOR3& actual, const VECTOR3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

class LampConfigurationTest : public LampFixture {
protected:
    // An ASSERT returns from this helper alone, so after a fatal failure here the calling test
    // still runs on.
    void ExpectConfiguration(OBJHANDLE lamp, const Configuration& c) {
        VESSEL* v = oapiGetVesselInterface(lamp);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(host::Meshes(lamp), std::vector<std::string>{c.mesh});
        EXPECT_EQ(v->GetEmptyMass(), c.mass);
        EXPECT_EQ(oapiGetMass(lamp), c.mass);
        EXPECT_EQ(v->GetSize(), c.size);
        EXPECT_FALSE(v->GetEnableFocus());

        // One point toward a parent, the one carriers hang the lamp by.
        ASSERT_EQ(v->AttachmentCount(true), 1u);
        ASSERT_EQ(v->AttachmentCount(false), 0u);
        ATTACHMENTHANDLE point = v->GetAttachmentHandle(true, 0);
        EXPECT_EQ(Freight(lamp)->GetFreightAttachment(), point);
        EXPECT_STREQ(v->GetAttachmentId(point), "QERN");
        VECTOR3 pos, dir, rot;
        v->GetAttachmentParams(point, pos, dir, rot);
        ExpectVector(pos, c.attachmentPos, "attachment position");
        ExpectVector(dir, c.attachmentDir, "attachment direction");
        ExpectVector(rot, _V(0, 0, 1), "attachment rotation");

        VECTOR3 pmi, cs;
        v->GetPMI(pmi);
        v->GetCrossSections(cs);
        ExpectVector(pmi, c.pmi, "inertia");
        ExpectVector(cs, c.crossSections, "cross sections");

        ASSERT_EQ(v->GetTouchdownPointCount(), 4u);
        for (DWORD i = 0; i < 4; ++i) {
            TOUCHDOWNVTX t;
            ASSERT_TRUE(v->GetTouchdownPoint(t, i));
            ExpectVector(t.pos, c.feet[i], "touchdown point");
            EXPECT_NEAR(t.stiffness, c.stiffness, 1e-6) << i;
            // The tables round the damping to 0.1, which leaves an error of up to 0.05.
            EXPECT_NEAR(t.damping, c.damping, 0.05) << i;
            EXPECT_EQ(t.mu, 3.0);
            EXPECT_EQ(t.mu_lng, 3.0);
        }

        auto lights = host::Lights(lamp);
        // One emitter in both states: unpacking must not leave a second light behind.
        ASSERT_EQ(lights.size(), 1u);
        EXPECT_EQ(lights[0]->IsActive(), c.lit);
        auto beacons = host::Beacons(lamp);
        ASSERT_EQ(beacons.size(), 1u);
        EXPECT_EQ(beacons[0]->active, c.lit);
    }
};

TEST_F(LampConfigurationTest, NewCrateIsPackedAndDark) {
    Open();
    OBJHANDLE crate = NewCrate("Crate");
    ExpectConfiguration(crate, kPacked);
    // The side feet lie at z = -0.012 and the front one at 0.65, so balance puts about 0.49 of the
    // weight on each side foot. At a stiffness of about 1000 weights per metre they sink some 0.49
    // mm and the origin 0.483 mm: 0.65 - 0.000483 = 0.649517.
    EXPECT_NEAR(Info(crate).altitude, 0.649517, 1e-6);  // its feet compressed under its weight

    QERN::FreightInfo info = Freight(crate)->GetFreightInfo();
    EXPECT_EQ(info.type, QERN::UNPACKABLE_ONLY);
    EXPECT_EQ(info.resource, nullptr);
    EXPECT_EQ(info.resourceMass, 0.0);
    EXPECT_FALSE(info.unpacked);
    // Counts the crate itself, which becomes a lamp too: 1 + 4 spawned.
    EXPECT_EQ(info.spawnCount, 5);
    EXPECT_FALSE(info.breathable);
    EXPECT_EQ(info.unpackedHeight, 2.9);
    EXPECT_EQ(Freight(crate)->GetFreightHandle(), crate);
    EXPECT_TRUE(TakeLogLines("").empty()) << "neither the lamp nor the host complained";
}

TEST_F(LampConfigurationTest, LightsHaveTheirParameters) {
    Open();
    OBJHANDLE crate = NewCrate("Crate");
    auto lights = host::Lights(crate);
    ASSERT_EQ(lights.size(), 1u);
    const LightEmitter* spot = lights[0];
    EXPECT_EQ(spot->GetType(), LightEmitter::LT_SPOT);
    ExpectVector(spot->GetPosition(), _V(0, 2.55, 0.5), "spot position");
    // This is (0, -sin 20, cos 20) in degrees: forward and 20 degrees below the horizontal.
    ExpectVector(spot->GetDirection(), _V(0, -0.3420201433256687, 0.9396926207859084),
                 "spot direction");
    EXPECT_EQ(spot->GetRange(), 10.0);
    double a0, a1, a2;
    spot->GetAttenuation(a0, a1, a2);
    EXPECT_EQ(a0, 0.001);
    EXPECT_EQ(a1, 0.0);
    EXPECT_EQ(a2, 0.005);
    EXPECT_DOUBLE_EQ(spot->GetUmbra(), PI / 4);
    EXPECT_DOUBLE_EQ(spot->GetPenumbra(), PI / 2);
    const COLOUR4 white = {1, 1, 1, 0}, black = {0, 0, 0, 0};
    for (const auto& colour : {std::make_pair(spot->GetDiffuseColour(), white),
                               std::make_pair(spot->GetSpecularColour(), white),
                               std::make_pair(spot->GetAmbientColour(), black)}) {
        EXPECT_EQ(colour.first.r, colour.second.r);
        EXPECT_EQ(colour.first.g, colour.second.g);
        EXPECT_EQ(colour.first.b, colour.second.b);
        EXPECT_EQ(colour.first.a, colour.second.a);
    }

    auto beacons = host::Beacons(crate);
    ASSERT_EQ(beacons.size(), 1u);
    const BEACONLIGHTSPEC* beacon = beacons[0];
    EXPECT_EQ(beacon->shape, static_cast<DWORD>(BEACONSHAPE_DIFFUSE));
    ExpectVector(*beacon->pos, _V(0, 2.55, 0.65), "beacon position");
    ExpectVector(*beacon->col, _V(1, 1, 1), "beacon colour");
    EXPECT_EQ(beacon->size, 2.0);
    EXPECT_EQ(beacon->falloff, 0.2);
    EXPECT_EQ(beacon->period, 0.0);
    EXPECT_EQ(beacon->duration, 0.0);
    EXPECT_EQ(beacon->tofs, 0.0);
}

TEST_F(LampConfigurationTest, UnpackedLampStandsLitOnItsFeet) {
    Open();
    OBJHANDLE crate = NewCrate("Crate", 0.3, -0.2, 1.0);
    ATTACHMENTHANDLE packedPoint = Freight(crate)->GetFreightAttachment();
    ASSERT_TRUE(Freight(crate)->UnpackFreight());
    ExpectConfiguration(crate, kUnpacked);
    EXPECT_NE(Freight(crate)->GetFreightAttachment(), packedPoint) << "a new point";
    EXPECT_TRUE(Unpacked(crate));
}

TEST_F(LampConfigurationTest, WithoutTheRegistryCrateIsAnOrdinaryPackedVessel) {
    // Open() is not used here, as it links the registry and asserts that it loads.
    tree.Link("Modules/LumenCrate.so");
    tree.Write(kLampClassFile, BuiltClassFile());
    tree.Open();
    OBJHANDLE crate = NewCrate("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(TakeLogLines(),
              std::vector<std::string>{"QERN Fatal Error: Couldn't load the custom cargo API"});
    EXPECT_EQ(host::Meshes(crate), std::vector<std::string>{"QERN/Container3"});
    EXPECT_EQ(oapiGetMass(crate), 325.0);
    // Stepping and deletion run with no registry behind the module; the log must stay empty, so
    // the message above is not repeated.
    host::Step(0.1);
    oapiDeleteVessel(crate);
    // Deletion takes effect at the end of the frame, so the frame has to end before the log is
    // read.
    host::EndFrame();
    EXPECT_TRUE(TakeLogLines("").empty());
}

}  // namespace
