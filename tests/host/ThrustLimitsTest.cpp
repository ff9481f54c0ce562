// The limits of a thruster's level and of the forces a step takes: a level above 1 is full
// thrust, a level or force that is not finite is ignored with a line, a single-step level lasts
// one step, and a tank that empties within a step gives the impulse of the fuel it had. Each is
// read from what the vessel does, against a twin beside it that does nothing.
#include <cmath>
#include <string>
#include <vector>

#include "tests/host/FlightWorld.h"

namespace {

const double kDt = 1.0;          // s
const double kForce = 1000.0;    // N, the thruster's
const double kIsp = 2000.0;      // m/s
const double kDryMass = 100.0;   // kg, the class Plain
const double kTankMass = 100.0;  // kg, full

class ThrustLimits : public FlightWorld {
protected:
    void SetUp() override {
        FlightWorld::SetUp();
        rocket = HighUp("Rocket", "Plain");
        twin = HighUp("Twin", "Plain", _V(100, 0, 0));  // higher: the same pull along z
        ASSERT_NE(rocket, nullptr);
        ASSERT_NE(twin, nullptr);
        tank = V(rocket)->CreatePropellantResource(kTankMass);
        // Along the vessel's z axis, which HighUp lines up with the global z axis.
        jet = V(rocket)->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), kForce, tank, kIsp);
        ASSERT_NE(jet, nullptr);
        host::TakeLog();
    }

    // How much faster the rocket goes along z than its twin, which feels the same gravity.
    double Gained() const {
        VECTOR3 mine, theirs;
        V(rocket)->GetGlobalVel(mine);
        V(twin)->GetGlobalVel(theirs);
        return mine.z - theirs.z;
    }

    OBJHANDLE rocket = nullptr;
    OBJHANDLE twin = nullptr;
    PROPELLANT_HANDLE tank = nullptr;
    THRUSTER_HANDLE jet = nullptr;
};

// The level is kept from 0 to 1, so that a level above 1 gives full thrust and burns as much.
TEST_F(ThrustLimits, ALevelAboveOneIsFullThrust) {
    VESSEL* v = V(rocket);
    for (double level : {2.5, 1e300}) {
        v->SetThrusterLevel(jet, level);
        EXPECT_EQ(v->GetThrusterLevel(jet), 1.0) << level;
    }
    v->SetThrusterLevel(jet, 0.25);
    v->IncThrusterLevel(jet, 3.0);
    EXPECT_EQ(v->GetThrusterLevel(jet), 1.0);
    host::Step(kDt);
    EXPECT_NEAR(kTankMass - v->GetPropellantMass(tank), kForce / kIsp * kDt, 1e-9);
    const double expected = kForce * kDt / (kDryMass + kTankMass);
    EXPECT_NEAR(Gained(), expected, expected * 0.01);
}

// An infinite level, or a level change that is not finite, leaves the level as it was, with a
// line; a NaN too.
TEST_F(ThrustLimits, ALevelThatIsNotFiniteIsIgnoredWithALine) {
    VESSEL* v = V(rocket);
    v->SetThrusterLevel(jet, 0.5);
    const double notFinite[] = {INFINITY, -INFINITY, NAN};
    for (double level : notFinite) {
        SCOPED_TRACE(level);
        v->SetThrusterLevel(jet, level);
        v->IncThrusterLevel(jet, level);
        v->SetThrusterLevel_SingleStep(jet, level);
        EXPECT_EQ(v->GetThrusterLevel(jet), 0.5);
        EXPECT_EQ(LogWith("a level that is not a number, ignored"),
                  (std::vector<std::string>{
                      "Host: SetThrusterLevel: a level that is not a number, ignored",
                      "Host: IncThrusterLevel: a level that is not a number, ignored",
                      "Host: SetThrusterLevel_SingleStep: a level that is not a number, ignored"}));
    }
}

// A single-step level fires for its step alone: the level after it is what it was before, and
// the next step burns nothing.
TEST_F(ThrustLimits, ASingleStepLevelIsGoneAfterItsStep) {
    VESSEL* v = V(rocket);
    v->SetThrusterLevel_SingleStep(jet, 0.5);
    EXPECT_EQ(v->GetThrusterLevel(jet), 0.5);
    host::Step(kDt);
    EXPECT_EQ(v->GetThrusterLevel(jet), 0.0);
    const double left = v->GetPropellantMass(tank);
    EXPECT_NEAR(kTankMass - left, 0.5 * kForce / kIsp * kDt, 1e-9);
    const double gained = Gained();
    host::Step(kDt);
    EXPECT_EQ(v->GetPropellantMass(tank), left);
    EXPECT_NEAR(Gained(), gained, 1e-4);
}

// A tank that holds half of what a step would burn empties within it and gives the impulse of
// that fuel alone, not a whole step's.
TEST_F(ThrustLimits, ATankThatEmptiesWithinAStepGivesOnlyTheFuelItHad) {
    VESSEL* v = V(rocket);
    const double had = 0.5 * kForce / kIsp * kDt;  // kg
    v->SetPropellantMass(tank, had);
    v->SetThrusterLevel(jet, 1.0);
    host::Step(kDt);
    EXPECT_EQ(v->GetPropellantMass(tank), 0.0);
    // The impulse of the fuel, had * kIsp, on a mass between the full and the empty one.
    EXPECT_NEAR(Gained(), had * kIsp / kDryMass, had * kIsp / kDryMass * 0.01);
    const double gained = Gained();
    host::Step(kDt);
    EXPECT_NEAR(Gained(), gained, 1e-4) << "an empty tank gives nothing";
}

// A force that is not finite is ignored with a line: the vessel goes on as its twin does.
TEST_F(ThrustLimits, AForceThatIsNotFiniteIsIgnoredWithALine) {
    VESSEL* v = V(rocket);
    const VECTOR3 forces[] = {_V(INFINITY, 0, 0), _V(0, -INFINITY, 0), _V(0, 0, NAN)};
    for (const VECTOR3& force : forces) {
        v->AddForce(force, _V(0, 0, 0));
        EXPECT_EQ(LogWith("AddForce of Rocket").size(), 1u);
    }
    v->AddForce(_V(0, 0, 1), _V(INFINITY, 0, 0));  // at a place that is not finite
    EXPECT_EQ(LogWith("AddForce of Rocket").size(), 1u);
    host::Step(kDt);
    EXPECT_NEAR(Gained(), 0.0, 1e-9);
    VECTOR3 mine, theirs;
    v->GetGlobalVel(mine);
    V(twin)->GetGlobalVel(theirs);
    EXPECT_NEAR(length(mine - theirs), 0.0, 1e-3);  // the twin, 100 m higher, falls slower
    VECTOR3 spin;
    v->GetAngularVel(spin);
    EXPECT_EQ(length(spin), 0.0);
}

}  // namespace
