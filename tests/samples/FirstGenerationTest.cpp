// The first generation's interface that the samples still call: engines as thruster groups,
// VESSELSTATUS, animation sequences, AnimState's lines; and what a vessel sets for its own
// queries: its default tank, the tank's flow, the three-point touchdown form.
#include "tests/samples/SamplesWorld.h"

namespace {

using FirstGeneration = SamplesWorld;

TEST_F(FirstGeneration, EnginesAreTheStandardGroupsAndTheirFlowIsTheTanksDraw) {
    OBJHANDLE h = Make("Lander", "NavRadio");
    VESSEL* v = oapiGetVesselInterface(h);
    // The tank created first is the vessel's default until another is chosen, so the status below
    // reads its fuel from this one, while the thruster draws only on the second.
    PROPELLANT_HANDLE first = v->CreatePropellantResource(100.0);
    PROPELLANT_HANDLE main = v->CreatePropellantResource(500.0);
    THRUSTER_HANDLE th = v->CreateThruster(_V(0, 0, -2), _V(0, 0, 1), 2000.0, main, 1000.0);
    v->CreateThrusterGroup(&th, 1, THGROUP_MAIN);
    v->SetEngineLevel(ENGINE_MAIN, 0.5);
    EXPECT_DOUBLE_EQ(v->GetEngineLevel(ENGINE_MAIN), 0.5);
    // No thruster belongs to a hover group here, and the level of such an engine reads as 0.
    EXPECT_DOUBLE_EQ(v->GetEngineLevel(ENGINE_HOVER), 0.0);
    EXPECT_DOUBLE_EQ(v->GetPropellantFlowrate(main), 1.0);  // 1000 N at 1000 m/s
    EXPECT_DOUBLE_EQ(v->GetPropellantFlowrate(first), 0.0);
    v->SetMaxThrust(ENGINE_MAIN, 4000.0);
    v->SetISP(2000.0);
    EXPECT_DOUBLE_EQ(v->GetThrusterMax0(th), 4000.0);
    EXPECT_DOUBLE_EQ(v->GetISP(), 2000.0);
    // Both setters reach the thruster that already exists: 0.5 * 4000 N / 2000 m/s is again 1
    // kg/s. Had only the thrust changed, the flow would be 2.
    EXPECT_DOUBLE_EQ(v->GetPropellantFlowrate(main), 1.0);
    v->SetPropellantMass(main, 0.0);
    EXPECT_DOUBLE_EQ(v->GetPropellantFlowrate(main), 0.0);  // an empty tank draws nothing

    // VESSELSTATUS's fuel is the default tank's level.
    v->SetPropellantMass(first, 25.0);
    VESSELSTATUS vs;
    v->GetStatus(vs);
    // 25 kg in a tank of 100 kg; the field is a fraction, not a mass.
    EXPECT_DOUBLE_EQ(vs.fuel, 0.25);
    // The engine keeps the level it was set to although its tank is empty and its flow is 0.
    EXPECT_DOUBLE_EQ(vs.eng_main, 0.5);
    v->SetDefaultPropellantResource(main);
    v->GetStatus(vs);
    EXPECT_DOUBLE_EQ(vs.fuel, 0.0);
    EXPECT_EQ(vs.rbody, oapiGetGbodyByName(const_cast<char*>("Earth")));
    EXPECT_NEAR(vs.rpos.y, kEarthRadius + 10e3, 1e-3);
    v->SetDefaultPropellantResource(nullptr);  // no tank of the vessel: kept as it was
    EXPECT_TRUE(LogHas("Host: SetDefaultPropellantResource: not a tank of Lander"));
}

TEST_F(FirstGeneration, StatusMakesAVesselWhereItSays) {
    OBJHANDLE a = Make("A", "NavRadio");
    VESSELSTATUS vs;
    oapiGetVesselInterface(a)->GetStatus(vs);
    // B's status is A's but for this shift, and no step runs before the distance is read, so the
    // two stay exactly 100 m apart along x.
    vs.rpos.x += 100.0;
    OBJHANDLE b = oapiCreateVessel("B", "NavRadio", vs);
    ASSERT_NE(b, nullptr);
    VECTOR3 rel;
    oapiGetRelativePos(b, a, &rel);
    EXPECT_NEAR(rel.x, 100.0, 1e-6);
}

TEST_F(FirstGeneration, SequencesKeepTheirStatesAndAnimStateReadsItsLine) {
    VESSEL* v = oapiGetVesselInterface(Make("A", "NavRadio"));
    const UINT seq = v->RegisterAnimSequence(0.0);
    UINT groups[1] = {0};
    ANIMCOMP comp = {groups, 1, 0.0, 1.0, {}};
    EXPECT_TRUE(v->AddAnimComp(seq, &comp));
    EXPECT_TRUE(v->SetAnimState(seq, 0.75));
    // No sequence was registered under the next number, so setting its state and adding a
    // component to it are both refused.
    EXPECT_FALSE(v->SetAnimState(seq + 1, 0.5));
    EXPECT_FALSE(v->AddAnimComp(seq + 1, &comp));

    AnimState s;
    s.Set(AnimState::OPENING, 0.9);
    // 0.9 + 0.2 passes the end, so the position stops at 1.0 and the action turns from opening to
    // open. The move that arrives still answers true; the next has nothing to move and answers
    // false.
    EXPECT_TRUE(s.Move(0.2));
    EXPECT_TRUE(s.Open());
    EXPECT_DOUBLE_EQ(s.pos, 1.0);
    EXPECT_FALSE(s.Move(0.2));
    char line[] = "4 0.2500";
    sscan_state(line, s);
    EXPECT_EQ(s.action, AnimState::OPENING);
    EXPECT_DOUBLE_EQ(s.pos, 0.25);
    // 9 is no action's number, so the action read from the line before stays.
    char bad[] = "9 0.5";
    sscan_state(bad, s);
    EXPECT_EQ(s.action, AnimState::OPENING);
}

TEST_F(FirstGeneration, ThreePointTouchdownIsTheTriangleOfTheClassFileForm) {
    VESSEL* v = oapiGetVesselInterface(Make("A", "NavRadio"));
    v->SetTouchdownPoints(_V(0, -2, 5), _V(-3, -2, -3), _V(3, -2, -3));
    ASSERT_EQ(v->GetTouchdownPointCount(), 3u);
    TOUCHDOWNVTX p{};
    // Points keep the order they were given in, so index 1 is the second. This form passes no
    // stiffness, yet the point has a positive one.
    ASSERT_TRUE(v->GetTouchdownPoint(p, 1));
    EXPECT_EQ(p.pos.x, -3.0);
    EXPECT_GT(p.stiffness, 0.0);
}

TEST_F(FirstGeneration, MachineTimeIsTheSimulationsAndValuesFormatWithPrefixes) {
    ASSERT_NE(Make("A", "NavRadio"), nullptr);
    host::Step(0.5);
    EXPECT_DOUBLE_EQ(oapiGetSysTime(), oapiGetSimTime());
    EXPECT_DOUBLE_EQ(oapiGetSysStep(), 0.5);
    for (int i = 0; i < 100; ++i) {
        const double r = oapiRand();
        ASSERT_GE(r, 0.0);
        ASSERT_LE(r, 1.0);
    }
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // The precision counts digits, a leading zero included: 0.5 at 2 gives "0.5". The prefix
    // follows the rounded value: 999.96 at 4 digits rounds to 1000 and so becomes "1.000k".
    const Case cases[] = {{12.3456, 4, "12.35"}, {1234.6, 4, "1.235k"}, {-2.5e6, 3, "-2.50M"},
                          {999.96, 4, "1.000k"}, {0.5, 2, "0.5"},       {7e9, 4, "7.000G"}};
    for (const Case& c : cases) {
        char text[32];
        FormatValue(text, sizeof text, c.value, c.precision);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

}  // namespace
