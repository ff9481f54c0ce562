// Thrusters that fly: a hovering lander lifts off, climbs, turns under its attitude jets, burns
// its tank at thrust over ISP, falls and lands again; levels survive a save; bad thruster input
// is answered without harm.
#include <cmath>

#include "FlightWorld.h"

namespace {

const double kDt = 0.1;

class Thrust : public FlightWorld {
protected:
    // The thrust of one hover engine and the lander's vacuum ISP, as its module set them.
    static double HoverEngine(VESSEL* v) {
        return v->GetThrusterMax0(v->GetGroupThruster(THGROUP_HOVER, 0));
    }
    static double Isp(VESSEL* v) {
        return v->GetThrusterIsp(v->GetGroupThruster(THGROUP_HOVER, 0));
    }
    // Takes the air's hold off the lander (no wings, no surfaces, no cross sections, no rotation
    // drag), so that a test follows the integration alone through Earth's air.
    static void WithoutAir(VESSEL* v) {
        v->ClearAirfoilDefinitions();
        v->ClearControlSurfaceDefinitions();
        v->SetCrossSections(_V(0, 0, 0));
        v->SetRotDrag(_V(0, 0, 0));
    }
};

TEST_F(Thrust, HoverAboveTheWeightLiftsTheLanderAndItClimbsAsTheIntegrationSays) {
    struct Case {
        double thrustOverWeight;
        bool lifts;
    } cases[] = {{1.2, true}, {0.9, false}};
    for (const Case& c : cases) {
        host::Reset();
        OBJHANDLE h = Create("Lander", "Lander", Landed(0.3, 0.2, 0.5));
        VESSEL* v = V(h);
        WithoutAir(v);
        ASSERT_EQ(v->GetGroupThrusterCount(THGROUP_HOVER), 4u);
        const double r0 = DistanceFromCentre(h);
        double mass = v->GetMass();
        const double thrust = c.thrustOverWeight * mass * GravityAt(r0);
        v->SetThrusterGroupLevel(THGROUP_HOVER, thrust / (4 * HoverEngine(v)));
        const host::VesselInfo start = Info(h);

        // Semi-implicit Euler as the host integrates: propellant drawn first, then the velocity
        // from thrust over the mass left and gravity where the vessel was, then the position.
        double height = 0, speed = 0;
        const int steps = 50;
        for (int i = 0; i < steps; ++i) {
            host::Step(kDt);
            mass -= thrust / Isp(v) * kDt;
            speed += (thrust / mass - GravityAt(r0 + height)) * kDt;
            height += speed * kDt;
        }
        if (!c.lifts) {
            EXPECT_EQ(v->GetFlightStatus() & 1, 1u) << "lifted at " << c.thrustOverWeight;
            EXPECT_EQ(DistanceFromCentre(h), r0);
            continue;
        }
        EXPECT_EQ(v->GetFlightStatus() & 1, 0u);
        EXPECT_FALSE(v->GroundContact());
        EXPECT_NEAR(height, 0.5 * 0.2 * GravityAt(r0) * 25, 1.0);  // about a fifth of g for 5 s
        EXPECT_NEAR(DistanceFromCentre(h) - r0, height, 1e-6);
        EXPECT_NEAR(v->GetMass(), mass, 1e-9);
        const host::VesselInfo now = Info(h);
        EXPECT_NEAR(now.longitude, start.longitude, 1e-12) << "straight up";
        EXPECT_NEAR(now.latitude, start.latitude, 1e-12);
        EXPECT_NEAR(now.heading, start.heading, 1e-12);
    }
}

TEST_F(Thrust, TheTankEmptiesAtThrustOverIspAndThenTheEngineGivesNothing) {
    OBJHANDLE h = Create("Lander", "Lander", Landed(0, 0, 0));
    EXPECT_EQ(LogWith("Host:"), std::vector<std::string>{}) << "the sample's set-up all taken";
    VESSEL* v = V(h);
    PROPELLANT_HANDLE tank = v->GetPropellantHandleByIndex(0);
    THRUSTER_HANDLE main = v->GetGroupThruster(THGROUP_MAIN, 0);
    const double full = v->GetPropellantMass(tank);
    const double flow = v->GetThrusterMax0(main) / v->GetThrusterIsp(main);  // kg/s
    v->SetThrusterGroupLevel(THGROUP_MAIN, 1.0);
    for (int i = 0; i < 100; ++i) {
        host::Step(kDt);
    }
    EXPECT_NEAR(full - v->GetPropellantMass(tank), flow * 10.0, flow * 10.0 * 0.01);
    EXPECT_EQ(v->GetFlightStatus() & 1, 1u) << "a level thrust does not lift it";
    VECTOR3 T;
    ASSERT_TRUE(v->GetThrustVector(T));
    EXPECT_NEAR(T.z, v->GetThrusterMax0(main), 1e-9);

    const double lasts = v->GetPropellantMass(tank) / flow;
    host::Step(lasts + 5.0);  // the last step burns what is left and no more
    EXPECT_EQ(v->GetPropellantMass(tank), 0.0);
    host::Step(kDt);
    EXPECT_FALSE(v->GetThrustVector(T));
    EXPECT_EQ(length(T), 0.0);
    EXPECT_EQ(v->GetThrusterLevel(main), 1.0) << "the level stays, the thrust is gone";
}

TEST_F(Thrust, AnAttitudeCoupleTurnsTheLanderAtTorqueOverMassTimesPmi) {
    OBJHANDLE h = HighUp("Lander", "Lander");
    VESSEL* v = V(h);
    VECTOR3 pmi;
    v->GetPMI(pmi);
    VECTOR3 torque = _V(0, 0, 0), force = _V(0, 0, 0);
    v->SetThrusterGroupLevel(THGROUP_ATT_PITCHUP, 1.0);
    for (DWORD i = 0; i < v->GetGroupThrusterCount(THGROUP_ATT_PITCHUP); ++i) {
        VECTOR3 F, T;
        v->GetThrusterMoment(v->GetGroupThruster(THGROUP_ATT_PITCHUP, i), F, T);
        force += F;
        torque += T;
    }
    EXPECT_NEAR(length(force), 0.0, 1e-9) << "a pure couple";
    ASSERT_LT(torque.x, 0.0);
    const double alpha = torque.x / (v->GetMass() * pmi.x);

    const int steps = 10;
    for (int i = 0; i < steps; ++i) {
        host::Step(kDt);
    }
    VECTOR3 w;
    v->GetAngularVel(w);
    EXPECT_NEAR(w.x, alpha * steps * kDt, std::fabs(alpha) * 1e-4);
    EXPECT_NEAR(w.y, 0.0, 1e-12);
    EXPECT_NEAR(w.z, 0.0, 1e-12);
    // The nose rises toward the vessel's own up: by the turns of each step's new rate.
    MATRIX3 R;
    v->GetRotationMatrix(R);
    const double pitch = -alpha * kDt * kDt * steps * (steps + 1) / 2;
    // (The tank lightens by some 1e-5 in the second: the rate grows as much.)
    EXPECT_NEAR(R.m23, std::sin(pitch), 1e-4 * pitch) << "forward's height on the start's up";

    v->SetThrusterGroupLevel(THGROUP_ATT_PITCHUP, 0.0);
    host::Step(1.0);
    VECTOR3 after;
    v->GetAngularVel(after);
    EXPECT_NEAR(after.x, w.x, 1e-12) << "no air, no drag: it keeps turning";
}

TEST_F(Thrust, CuttingTheHoverLetsTheLanderFallAndLandOnItsTouchdownPoints) {
    OBJHANDLE h = Create("Lander", "Lander", Landed(0.1, -0.4, 2.0));
    VESSEL* v = V(h);
    WithoutAir(v);
    const double standing = v->GetAltitude();
    v->SetThrusterGroupLevel(THGROUP_HOVER, 1.0);
    for (int i = 0; i < 30; ++i) {
        host::Step(kDt);
    }
    ASSERT_GT(v->GetAltitude(), standing + 5.0);
    v->SetThrusterGroupLevel(THGROUP_HOVER, 0.0);
    int steps = 0;
    while (!v->GroundContact() && steps++ < 300) {
        host::Step(kDt);
    }
    ASSERT_TRUE(v->GroundContact());
    EXPECT_EQ(v->GetFlightStatus() & 1, 0u) << "in contact, not yet landed";
    for (int i = 0; i < 52; ++i) {
        host::Step(kDt);
    }
    EXPECT_EQ(v->GetFlightStatus() & 1, 1u);
    EXPECT_NEAR(v->GetAltitude(), standing, 1e-6) << "on its legs, as it stood before";
}

TEST_F(Thrust, LevelsAreSavedAsThlevelLinesAndReadBack) {
    OBJHANDLE h = Create("Lander", "Lander", Landed(0.2, 0.1, 0));
    V(h)->SetThrusterGroupLevel(THGROUP_MAIN, 0.25);
    V(h)->SetThrusterLevel(V(h)->GetThrusterHandleByIndex(7), 0.5);
    ASSERT_TRUE(host::SaveScenario("Saved"));
    std::string text = ReadFileText(tree.Path() + "/Scenarios/Saved.scn");
    EXPECT_NE(text.find("  THLEVEL 0:0.25 7:0.5\n"), std::string::npos) << text;

    // A bad token is skipped on its own; a level past 1 is a bad token.
    size_t at = text.find("  THLEVEL");
    text.insert(at, "  THLEVEL 3:x 4:0.75 5:2\n");
    tree.Write("Scenarios/Edited.scn", text);
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Edited"));
    VESSEL* v = oapiGetVesselInterface(ByName("Lander"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_MAIN), 0.25);
    EXPECT_EQ(v->GetThrusterLevel(v->GetThrusterHandleByIndex(7)), 0.5);
    EXPECT_EQ(v->GetThrusterLevel(v->GetThrusterHandleByIndex(4)), 0.75);
    EXPECT_EQ(v->GetThrusterLevel(v->GetThrusterHandleByIndex(3)), 0.0);
    EXPECT_EQ(v->GetThrusterLevel(v->GetThrusterHandleByIndex(5)), 0.0);
    EXPECT_EQ(LogWith("THLEVEL token").size(), 2u);
}

TEST_F(Thrust, BadThrusterInputIsAnsweredWithoutHarm) {
    OBJHANDLE plain = HighUp("Plain", "Plain");
    OBJHANDLE other = HighUp("Other", "Lander", _V(0, 0, 100));
    VESSEL* v = V(plain);
    PROPELLANT_HANDLE own = v->CreatePropellantResource(10.0);
    PROPELLANT_HANDLE foreign = V(other)->GetPropellantHandleByIndex(0);
    host::TakeLog();

    // No tank: as in the simulator, the thruster exists and gives nothing.
    THRUSTER_HANDLE tankless = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 100.0, NULL, 1e4);
    ASSERT_NE(tankless, nullptr);
    EXPECT_TRUE(LogWith("CreateThruster").empty());
    // Another vessel's tank: refused, with a line, so that one vessel never burns another's.
    THRUSTER_HANDLE stolen = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 100.0, foreign, 1e4);
    ASSERT_NE(stolen, nullptr);
    EXPECT_EQ(v->GetThrusterResource(stolen), nullptr);
    EXPECT_EQ(LogWith("belongs to Other").size(), 1u);
    // No ISP: nothing to burn at.
    THRUSTER_HANDLE noIsp = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 100.0, own);
    EXPECT_EQ(LogWith("no ISP").size(), 1u);
    for (THRUSTER_HANDLE th : {tankless, stolen, noIsp}) {
        v->SetThrusterLevel(th, 1.0);
    }
    const double theirs = V(other)->GetPropellantMass(foreign);
    host::Step(1.0);
    VECTOR3 T;
    EXPECT_FALSE(v->GetThrustVector(T));
    EXPECT_EQ(V(other)->GetPropellantMass(foreign), theirs);
    EXPECT_EQ(v->GetPropellantMass(own), 10.0);

    // A group of no thrusters is a group, as in the simulator; a null list of two is not.
    THGROUP_HANDLE empty = v->CreateThrusterGroup(NULL, 0, THGROUP_USER);
    ASSERT_NE(empty, nullptr);
    v->SetThrusterGroupLevel(empty, 1.0);
    EXPECT_EQ(v->GetThrusterGroupLevel(empty), 0.0);
    EXPECT_EQ(v->GetGroupThrusterCount(empty), 0u);
    EXPECT_EQ(v->CreateThrusterGroup(NULL, 2, THGROUP_MAIN), nullptr);
    EXPECT_EQ(LogWith("null thruster list").size(), 1u);
    EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_RETRO), 0.0) << "no such group";

    // A level that is no number leaves the level; a deleted thruster's handle is stale.
    v->SetThrusterLevel(tankless, std::nan(""));
    EXPECT_EQ(v->GetThrusterLevel(tankless), 1.0);
    THRUSTER_HANDLE gone = tankless;
    ASSERT_TRUE(v->DelThruster(gone));
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(v->GetThrusterLevel(tankless), 0.0);
    EXPECT_EQ(LogWith("GetThrusterLevel: stale thruster handle").size(), 1u);
    THRUSTER_HANDLE theirsToo = V(other)->GetThrusterHandleByIndex(0);
    EXPECT_FALSE(v->DelThruster(theirsToo));
    EXPECT_EQ(LogWith("belongs to another vessel").size(), 1u);

    // The handles of a deleted vessel answer nothing.
    THRUSTER_HANDLE main = V(other)->GetGroupThruster(THGROUP_MAIN, 0);
    ASSERT_TRUE(oapiDeleteVessel(other));
    host::EndFrame();
    EXPECT_EQ(v->GetThrusterMax0(main), 0.0);
    EXPECT_EQ(LogWith("stale thruster handle").size(), 1u);
}

}  // namespace
