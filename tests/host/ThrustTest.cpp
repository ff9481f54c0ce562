// Thrusters that fly: a hovering lander is freed, climbs, turns under its attitude jets, burns
// its tank at thrust over ISP until it runs dry, falls and lands again; levels survive a save;
// bad thruster input is answered without harm.
#include <cmath>

#include "host/src/world/Frames.h"
#include "tests/host/FlightWorld.h"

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

    // The lander standing level on its four legs, each pressed by a quarter of its full weight
    // (1250 kg on 1e6 N/m), in that explicit pose. Without a pose it would stand on the first
    // three, as the simulator sets a vessel on its gear, tilted with the fourth in the ground.
    static OBJHANDLE OnFourLegs(double lng, double lat, double hdg) {
        using namespace host::detail;
        VESSELSTATUS2 s = Landed(lng, lat, hdg);
        // A landed state's angles are in the body's own frame.
        const VECTOR3 e = HorizonEast(lng), u = HorizonUp(lng, lat), n = HorizonNorth(lng, lat);
        s.arot = ArotFromRotation(FromColumns(e * std::cos(hdg) - n * std::sin(hdg), u,
                                              n * std::cos(hdg) + e * std::sin(hdg)));
        s.vrot.x = 1.5 - 1250 * GravityAt(kEarthRadius) / 4e6;
        return Create("Lander", "Lander", s);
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

// Any thrust frees a landed lander (that frame it still stands, and the thrust is lost, though
// its propellant burns): above its weight it climbs, below it it stays on its legs.
TEST_F(Thrust, HoverFreesTheLanderAndAboveItsWeightItClimbs) {
    struct Case {
        double thrustOverWeight;
        bool climbs;
    } cases[] = {{1.2, true}, {0.9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thrustOverWeight);
        host::Reset();
        OBJHANDLE h = OnFourLegs(0.3, 0.2, 0.5);
        VESSEL* v = V(h);
        WithoutAir(v);
        ASSERT_EQ(v->GetGroupThrusterCount(THGROUP_HOVER), 4u);
        const double standing = v->GetAltitude();
        double mass = v->GetMass();
        const double thrust = c.thrustOverWeight * mass * GravityAt(DistanceFromCentre(h));
        v->SetThrusterGroupLevel(THGROUP_HOVER, thrust / (4 * HoverEngine(v)));
        host::Step(kDt);
        EXPECT_EQ(v->GetFlightStatus() & 1, 0u) << "freed";
        EXPECT_NEAR(v->GetAltitude(), standing, 1e-9) << "the freeing frame moves it as landed";
        mass -= thrust / Isp(v) * kDt;
        for (int i = 1; i < 50; ++i) {
            host::Step(kDt);
            mass -= thrust / Isp(v) * kDt;
        }
        EXPECT_NEAR(v->GetMass(), mass, 1e-9);
        EXPECT_EQ(v->GetFlightStatus() & 1, 0u);
        if (c.climbs) {
            // A fifth of g for the 4.9 s after the freeing frame gives 23.6 m, straight up, less
            // what the legs' dampers hold back in the first 0.2 s while they stretch (the ground
            // pulls through them, as in the simulator): some 22 m.
            EXPECT_FALSE(v->GroundContact());
            EXPECT_GT(v->GetAltitude() - standing, 21.5);
            EXPECT_LT(v->GetAltitude() - standing, 23.6);
            // Flying, it keeps its attitude in space while Earth turns under it (7.3e-5 rad/s
            // times the sine of the latitude, for 5 s: 7e-5 rad).
            EXPECT_NEAR(Info(h).heading, 0.5, 1e-4);
        } else {
            EXPECT_TRUE(v->GroundContact());
            EXPECT_NEAR(v->GetAltitude(), standing, 0.02) << "on its legs";
        }
    }
}

TEST_F(Thrust, TheTankEmptiesAtThrustOverIspAndThenTheEngineStops) {
    OBJHANDLE h = HighUp("Lander", "Lander");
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
    EXPECT_NEAR(full - v->GetPropellantMass(tank), flow * 10.0, flow * 10.0 * 1e-9);
    VECTOR3 T;
    ASSERT_TRUE(v->GetThrustVector(T));
    EXPECT_NEAR(T.z, v->GetThrusterMax0(main), 1e-9);

    const double lasts = v->GetPropellantMass(tank) / flow;
    host::Step(lasts + 5.0);  // the last step burns what is left and no more
    EXPECT_EQ(v->GetPropellantMass(tank), 0.0);
    host::Step(kDt);
    EXPECT_FALSE(v->GetThrustVector(T));
    EXPECT_EQ(length(T), 0.0);
    EXPECT_EQ(v->GetThrusterLevel(main), 0.0) << "a dry tank sets its thrusters to level 0";
    EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_MAIN), 0.0);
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
    ASSERT_GT(torque.x, 0.0) << "pitch up is +x";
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
    // The nose rises toward the vessel's own up, by half alpha t^2.
    MATRIX3 R;
    v->GetRotationMatrix(R);
    const double pitch = 0.5 * alpha * (steps * kDt) * (steps * kDt);
    // (The tank lightens by some 1e-5 in the second: the rate grows as much.)
    EXPECT_NEAR(R.m23, std::sin(pitch), 1e-4 * pitch) << "forward's height on the start's up";
    EXPECT_GT(R.m23, 0.0);

    v->SetThrusterGroupLevel(THGROUP_ATT_PITCHUP, 0.0);
    host::Step(1.0);
    VECTOR3 after;
    v->GetAngularVel(after);
    EXPECT_NEAR(after.x, w.x, 1e-12) << "no air, no drag: it keeps turning";
}

TEST_F(Thrust, CuttingTheHoverLetsTheLanderFallAndLandOnItsTouchdownPoints) {
    OBJHANDLE h = OnFourLegs(0.1, -0.4, 2.0);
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
    for (int i = 0; i < 50; ++i) {
        host::Step(kDt);
    }
    EXPECT_EQ(v->GetFlightStatus() & 1, 0u) << "not before 5 s at rest";
    for (int i = 0; i < 300 && (v->GetFlightStatus() & 1) == 0; ++i) {
        host::Step(kDt);
    }
    EXPECT_EQ(v->GetFlightStatus() & 1, 1u);
    // On its four legs, each pressed by a quarter of its weight, lighter by the fuel burnt.
    EXPECT_NEAR(v->GetAltitude(), standing, 1e-3) << "on its legs";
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

    // No tank: as in the simulator, the thruster exists, gives nothing and falls to level 0.
    THRUSTER_HANDLE tankless = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 100.0, NULL, 1e4);
    ASSERT_NE(tankless, nullptr);
    EXPECT_TRUE(LogWith("CreateThruster").empty());
    // Another vessel's tank: refused, with a line, so that one vessel never burns another's.
    THRUSTER_HANDLE stolen = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 100.0, foreign, 1e4);
    ASSERT_NE(stolen, nullptr);
    EXPECT_EQ(v->GetThrusterResource(stolen), nullptr);
    EXPECT_EQ(LogWith("belongs to Other").size(), 1u);
    // No ISP: the simulator's default of 5e4 m/s, silently; one below zero is logged.
    THRUSTER_HANDLE noIsp = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 100.0, own);
    EXPECT_EQ(v->GetThrusterIsp0(noIsp), 5e4);
    EXPECT_TRUE(LogWith("ISP").empty());
    v->SetThrusterIsp(noIsp, -3.0);
    EXPECT_EQ(v->GetThrusterIsp0(noIsp), 5e4);
    EXPECT_EQ(LogWith("ISP -3.000000 is taken as the default 50000 m/s").size(), 1u);
    for (THRUSTER_HANDLE th : {tankless, stolen, noIsp}) {
        v->SetThrusterLevel(th, 1.0);
    }
    const double theirs = V(other)->GetPropellantMass(foreign);
    host::Step(1.0);
    VECTOR3 T;
    ASSERT_TRUE(v->GetThrustVector(T));
    EXPECT_NEAR(T.z, 100.0, 1e-12) << "the default-ISP thruster alone";
    EXPECT_EQ(V(other)->GetPropellantMass(foreign), theirs);
    EXPECT_NEAR(v->GetPropellantMass(own), 10.0 - 100.0 / 5e4, 1e-12);
    EXPECT_EQ(v->GetThrusterLevel(tankless), 0.0);
    EXPECT_EQ(v->GetThrusterLevel(noIsp), 1.0) << "its tank holds propellant";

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
    v->SetThrusterLevel(tankless, 0.5);
    v->SetThrusterLevel(tankless, std::nan(""));
    EXPECT_EQ(v->GetThrusterLevel(tankless), 0.5);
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
