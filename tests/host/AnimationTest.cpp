// Animations as state: a hatch opens over the steps at its speed, its state survives a save and
// a reload; bad animation input is refused with a line, and deleting one keeps the others.
#include "tests/host/FlightWorld.h"

namespace {

// The tests create a landed Hatch vessel and work its animations through key presses, host steps
// and direct calls. One follows the state through time and through a scenario file; the other
// passes bad arguments and reads the refusals from the log. Animations are addressed by number
// alone, so a changed creation order in the module would make these checks look at the wrong ones.
const UINT kHatch = 0, kAntenna = 1, kArray = 2;  // the module's animations, in creation order

class Animation : public FlightWorld {
protected:
    void SetUp() override {
        FlightWorld::SetUp();
        // Four groups make 0 to 3 the valid group indexes, which puts group 7 of the refusal test
        // past the last.
        tree.Write("Meshes/AnimatedHatch.msh", "MSHX1\nGROUPS 4\nMATERIAL 0\n");
    }
};

TEST_F(Animation, AHatchOpensOverTheStepsAndItsStateSurvivesASaveAndAReload) {
    OBJHANDLE h = Create("Hatch", "Hatch", Landed(0.5, 0.5, 0));
    VESSEL* v = V(h);
    EXPECT_EQ(v->GetAnimation(kHatch), 0.0);
    ASSERT_TRUE(host::PressKey(OAPI_KEY_1));
    for (int i = 0; i < 20; ++i) {
        host::Step(0.1);
    }
    // 20 steps of 0.1 s make 2 s, and 2 times 0.25 is 0.5; the tolerance absorbs the rounding of
    // the summed steps.
    EXPECT_NEAR(v->GetAnimation(kHatch), 0.5, 1e-9) << "a quarter of the swing a second";
    EXPECT_EQ(v->GetAnimation(kAntenna), 0.0);
    EXPECT_FALSE(host::PressKey(OAPI_KEY_2, host::MOD_CTRL)) << "Ctrl is the simulator's";

    ASSERT_TRUE(host::SaveScenario("Half"));
    const std::string text = ReadFileText(tree.Path() + "/Scenarios/Half.scn");
    EXPECT_NE(text.find("  HATCH 3 0.5000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  STATUS Landed Earth\n"), std::string::npos) << "the default state";

    // The reset ends the old world, so the vessel must be fetched again by name before v is used.
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Half"));
    v = oapiGetVesselInterface(ByName("Hatch"));
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->GetAnimation(kHatch), 0.5, 1e-9);
    for (int i = 0; i < 30; ++i) {
        host::Step(0.1);
    }
    // No key is pressed after the load, so the motion itself was restored. Another 3 s would add
    // 0.75 to 0.5, but the state stops at exactly 1.
    EXPECT_EQ(v->GetAnimation(kHatch), 1.0) << "it opened on to the end";
    EXPECT_EQ(v->GetAnimation(kArray), 0.0);
    EXPECT_EQ(LogWith("Host:"), std::vector<std::string>{});
}

TEST_F(Animation, BadAnimationInputIsRefusedWithALineAndDeletingOneKeepsTheOthers) {
    OBJHANDLE h = Create("Hatch", "Hatch", Landed(0.5, 0.5, 0));
    VESSEL* v = V(h);
    host::TakeLog();
    UINT missing[1] = {7};
    MGROUP_ROTATE pastTheLast(0, missing, 1, _V(0, 0, 0), _V(1, 0, 0), 1.0f);
    EXPECT_EQ(v->AddAnimationComponent(kHatch, 0, 1, &pastTheLast), nullptr);
    EXPECT_EQ(LogWith("mesh 0 (AnimatedHatch) has 4 groups, no group 7; not added").size(), 1u);
    // The same group 7 is accepted here, because mesh 3 has no known group count to check it
    // against.
    MGROUP_ROTATE onALaterMesh(3, missing, 1, _V(0, 0, 0), _V(1, 0, 0), 1.0f);
    EXPECT_NE(v->AddAnimationComponent(kHatch, 0, 1, &onALaterMesh), nullptr)
        << "a mesh not added yet is taken on trust, as modules add meshes after animations";
    // Claims two groups but gives no list to read them from.
    MGROUP_ROTATE listless(0, nullptr, 2, _V(0, 0, 0), _V(1, 0, 0), 1.0f);
    EXPECT_EQ(v->AddAnimationComponent(kHatch, 0, 1, &listless), nullptr);
    EXPECT_EQ(v->AddAnimationComponent(kHatch, 0, 1, nullptr), nullptr);
    EXPECT_EQ(LogWith("not added").size(), 2u);
    // This component was accepted above, so only the animation index 9 can be the reason for the
    // refusal.
    EXPECT_EQ(v->AddAnimationComponent(9, 0, 1, &onALaterMesh), nullptr);
    EXPECT_EQ(LogWith("AddAnimationComponent of Hatch: no animation 9").size(), 1u);

    EXPECT_FALSE(v->SetAnimation(9, 0.5));
    EXPECT_EQ(v->GetAnimation(9), 0.0);
    EXPECT_EQ(LogWith("no animation 9").size(), 2u);
    EXPECT_FALSE(v->SetAnimation(kAntenna, std::nan("")));

    ASSERT_TRUE(v->SetAnimation(kArray, 0.75));
    ASSERT_TRUE(v->DelAnimation(kHatch));
    EXPECT_FALSE(v->SetAnimation(kHatch, 1.0));
    EXPECT_EQ(v->GetAnimation(kArray), 0.75) << "the others keep their indexes";
    // The new animation gets 3, the index after the last, and not the 0 freed by the deletion.
    EXPECT_EQ(v->CreateAnimation(0.25), 3u);
    // Runs one more frame with the hatch's animation gone and the later ones still in place.
    host::Step(1.0);
}

}  // namespace
