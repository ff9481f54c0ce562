// Docks: two pods dock nose to nose, move as one under one's thrust, undock with their states
// kept; DOCKINFO places a vessel at its partner's dock (or centre, where a dock is missing) and
// is saved again; class-file docks; bad docking input answered as the simulator does or refused.
#include <algorithm>

#include "tests/host/FlightWorld.h"

namespace {

const double kNose = 1.2;   // the pod's dock stands this far ahead of its centre [m]
// The pods face each other, so the gap between their docks is 3.4 - 2 * 1.2 = 1.0 m.
const double kApart = 3.4;  // the pods' centres at the start: their noses 1 m apart [m]

// Fixture for the docking tests. Most tests call TwoPods first; a test that creates or loads its
// own vessels fills a and b itself, since ExpectMated and the checks work on plain handles.
class Docking : public FlightWorld {
protected:
    // Pod A at the origin of the high place looking along +z, pod B ahead of it looking back.
    void TwoPods() {
        a = HighUp("PodA", "Pod");
        // The turn by PI about y points B's nose along -z, so the two docks look at each other.
        b = HighUp("PodB", "Pod", _V(0, 0, kApart), _V(0, PI, 0));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // The docking key acts for the vessel in focus, so this makes A the pod that docks unless
        // a test moves the focus.
        host::SetFocus("PodA");
        // Drops the events recorded so far, so that a test comparing the whole event list sees
        // only its own docking.
        host::TakeEvents();
    }

    // Docks coincide, directions opposite, rotation references parallel.
    static void ExpectMated(OBJHANDLE x, UINT i, OBJHANDLE y, UINT j) {
        // Both docks are taken in the global frame, because local dock data of two differently
        // turned vessels cannot be compared.
        GlobalDock dx = DockOf(x, i), dy = DockOf(y, j);
        EXPECT_LT(dist(dx.pos, dy.pos), 1e-9);
        // Unit directions that oppose each other add up to zero, while the rotation references
        // must be equal and so are subtracted.
        EXPECT_LT(length(dx.dir + dy.dir), 1e-9);
        EXPECT_LT(length(dx.rot - dy.rot), 1e-9);
        // The link is checked from both sides; a partner recorded on one side only would fail
        // here.
        EXPECT_EQ(V(x)->GetDockStatus(V(x)->GetDockHandle(i)), y);
        EXPECT_EQ(V(y)->GetDockStatus(V(y)->GetDockHandle(j)), x);
    }

    // Cuts one vessel's block out of a saved scenario, from its header line up to its END. A
    // missing header gives an empty string, so a search in the result fails instead of matching
    // another vessel's lines.
    static std::string Block(const std::string& text, const std::string& header) {
        size_t begin = text.find(header + "\n");
        return begin == std::string::npos ? ""
                                          : text.substr(begin, text.find("END\n", begin) - begin);
    }

    // Handles do not outlive host::Reset, so tests that reset or load a scenario set them again.
    OBJHANDLE a = nullptr, b = nullptr;
};

TEST_F(Docking, TwoPodsDockByKeyAndMoveAsOneUnderOnesThrust) {
    TwoPods();
    VECTOR3 bBefore;
    V(b)->GetGlobalPos(bBefore);
    ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
    EXPECT_EQ(host::TakeEvents(),
              (std::vector<std::string>{"dock PodA 0 PodB", "dock PodB 0 PodA"}));
    ExpectMated(a, 0, b, 0);
    VECTOR3 bAfter, aPos;
    V(b)->GetGlobalPos(bAfter);
    V(a)->GetGlobalPos(aPos);
    EXPECT_EQ(length(bAfter - bBefore), 0.0) << "the pod that docks moves, not its target";
    // Docked, the centres are 2 * 1.2 = 2.4 m apart, down from 3.4 m, and B stood still, so A
    // covered the whole metre.
    EXPECT_NEAR(dist(aPos, bAfter), 2 * kNose, 1e-9);

    // The follower's jet pushes both: the velocity along the push is thrust x time / both masses.
    const double both = V(a)->GetMass() + V(b)->GetMass();
    V(a)->SetThrusterGroupLevel(THGROUP_ATT_FORWARD, 1.0);
    const double push = V(a)->GetThrusterMax0(V(a)->GetGroupThruster(THGROUP_ATT_FORWARD, 0));
    // 20 steps of 0.1 s make the 2.0 s used in the expected velocity.
    for (int i = 0; i < 20; ++i) {
        host::Step(0.1);
    }
    VECTOR3 va, vb;
    V(a)->GetGlobalVel(va);
    V(b)->GetGlobalVel(vb);
    // The high place lies on the x axis, so gravity pulls almost wholly along x and the speed
    // along z comes from A's jet. The tolerance is a thousandth of the expected speed.
    EXPECT_NEAR(vb.z, push * 2.0 / both, 1e-3 * push * 2.0 / both);
    // Exactly zero, not merely close: docked pods that do not turn must share one velocity.
    EXPECT_EQ(length(va - vb), 0.0);
    ExpectMated(a, 0, b, 0);
    EXPECT_EQ(V(a)->GetFlightStatus(), V(b)->GetFlightStatus());
}

// Whichever of the two comes first in the vessel list, the follower's jet burns once a step and
// pushes the structure from the first step: B docking to A makes B the follower, listed after
// its leader.
TEST_F(Docking, TheFollowersJetBurnsOnceAStepAndPushesBothWhereverTheyStandInTheList) {
    for (const char* docking : {"PodA", "PodB"}) {
        SCOPED_TRACE(docking);
        // Each round needs an empty world, because TwoPods creates vessels with the same names
        // again.
        host::Reset();
        TwoPods();
        // Overrides the focus on PodA that TwoPods has just set; the pod in focus becomes the
        // follower.
        host::SetFocus(docking);
        ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
        VESSEL* follower = V(ByName(docking));
        const double both = V(a)->GetMass() + V(b)->GetMass();
        THRUSTER_HANDLE jet = follower->GetGroupThruster(THGROUP_ATT_FORWARD, 0);
        const double push = follower->GetThrusterMax0(jet);
        PROPELLANT_HANDLE tank = follower->GetPropellantHandleByIndex(0);
        const double fuel = follower->GetPropellantMass(tank);
        follower->SetThrusterGroupLevel(THGROUP_ATT_FORWARD, 1.0);
        for (int i = 0; i < 20; ++i) {
            host::Step(0.1);
        }
        VECTOR3 va, vb;
        V(a)->GetGlobalVel(va);
        V(b)->GetGlobalVel(vb);
        // B's nose points along -z, so its jet gives a negative z velocity; the absolute value
        // lets one check serve both rounds.
        EXPECT_NEAR(std::fabs(vb.z), push * 2.0 / both, 1e-3 * push * 2.0 / both);
        EXPECT_EQ(length(va - vb), 0.0);
        // Thrust divided by Isp (an exhaust speed in m/s) is the mass flow, here over 2.0 s. A jet
        // burnt twice a step would use double the fuel, and one skipped in the first step would
        // use a twentieth less.
        EXPECT_NEAR(fuel - follower->GetPropellantMass(tank),
                    push / follower->GetThrusterIsp0(jet) * 2.0, 1e-9 * fuel);
    }
}

// Each side hears of its own dock: PodA's dock 0 mated to PodB's dock 1, docked and undocked
// from either side.
TEST_F(Docking, EachSideIsToldItsOwnDockIndex) {
    TwoPods();
    V(b)->CreateDock(_V(0, 1, 0), _V(0, 1, 0), _V(0, 0, 1));  // dock 1, on its top
    auto sortedEvents = [] {
        std::vector<std::string> events = host::TakeEvents();
        std::sort(events.begin(), events.end());
        return events;
    };
    for (bool fromA : {true, false}) {
        SCOPED_TRACE(fromA ? "undocked by PodA" : "undocked by PodB");
        host::TakeEvents();
        ASSERT_EQ(V(a)->Dock(b, 0, 1, 1), 0);
        EXPECT_EQ(sortedEvents(),
                  (std::vector<std::string>{"dock PodA 0 PodB", "dock PodB 1 PodA"}));
        ASSERT_TRUE(fromA ? V(a)->Undock(0) : V(b)->Undock(1));
        EXPECT_EQ(sortedEvents(), (std::vector<std::string>{"dock PodA 0 -", "dock PodB 1 -"}));
    }
}

// Undocking keeps both places and turns, and parts the pods at 0.2 m/s along the leader's dock,
// half each as they weigh the same.
TEST_F(Docking, UndockingKeepsBothPlacesAndTurnsAndPartsThemAtTheSimulatorsSpeed) {
    TwoPods();
    ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
    V(b)->SetAngularVel(_V(0, 0.01, 0));  // the structure turns slowly, about B's up
    for (int i = 0; i < 10; ++i) {
        host::Step(0.1);
    }
    VECTOR3 posA, posB, velA, velB, spinA;
    V(a)->GetGlobalPos(posA);
    V(b)->GetGlobalPos(posB);
    V(a)->GetGlobalVel(velA);
    V(b)->GetGlobalVel(velB);
    V(a)->GetAngularVel(spinA);
    host::TakeEvents();

    ASSERT_TRUE(host::PressKey(OAPI_KEY_U));
    EXPECT_EQ(host::TakeEvents(), (std::vector<std::string>{"dock PodA 0 -", "dock PodB 0 -"}));
    EXPECT_EQ(V(a)->GetDockStatus(V(a)->GetDockHandle(0)), nullptr);
    VECTOR3 p, v, w;
    V(a)->GetGlobalPos(p);
    V(a)->GetGlobalVel(v);
    V(a)->GetAngularVel(w);
    const VECTOR3 apart = DockOf(b, 0).dir * 0.1;
    EXPECT_EQ(length(p - posA), 0.0);
    EXPECT_LT(length(v - (velA + apart)), 1e-12);
    EXPECT_LT(length(w - spinA), 1e-15) << "it turns on as it turned with B";
    V(b)->GetGlobalPos(p);
    V(b)->GetGlobalVel(v);
    EXPECT_EQ(length(p - posB), 0.0);
    EXPECT_LT(length(v - (velB - apart)), 1e-12);

    V(a)->SetAngularVel(_V(0, 0, 0));
    V(b)->SetAngularVel(_V(0, 0, 0));
    V(a)->SetThrusterGroupLevel(THGROUP_ATT_BACK, 1.0);
    host::Step(1.0);
    V(a)->GetGlobalVel(velA);
    V(b)->GetGlobalVel(velB);
    EXPECT_GT(length(velA - velB), 0.2 + 0.1) << "free again, only A is pushed";
}

// A pod let go by a hub standing on the turning Earth stands there too, carried with the
// surface: its velocity is the ground's under it, so the air is still around it.
TEST_F(Docking, APodUndockedFromALandedHubMovesWithTheSurface) {
    OBJHANDLE hub = Create("Hub", "Hub", Landed(0.3, 0.5, 0));
    OBJHANDLE pod = HighUp("PodA", "Pod");
    ASSERT_EQ(V(pod)->Dock(hub, 0, 0, 1), 0);
    ASSERT_EQ(V(pod)->GetFlightStatus() & 1, 1u);
    ASSERT_TRUE(V(pod)->Undock(0));
    EXPECT_EQ(V(pod)->GetFlightStatus() & 1, 1u);
    VECTOR3 podVel, hubVel;
    V(pod)->GetGlobalVel(podVel);
    V(hub)->GetGlobalVel(hubVel);
    EXPECT_NEAR(length(podVel - hubVel), 0.0, 0.01) << "some 400 m/s east, as the hub";
    EXPECT_NEAR(V(pod)->GetAirspeed(), 0.0, 1e-6);
}

TEST_F(Docking, DocksAreSavedAsDockinfoAndLoadDockedAgain) {
    TwoPods();
    ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
    VECTOR3 posA;
    V(a)->GetGlobalPos(posA);
    ASSERT_TRUE(host::SaveScenario("Docked"));
    const std::string text = ReadFileText(tree.Path() + "/Scenarios/Docked.scn");
    // The entry reads own dock, partner's dock, partner's name, and both vessels write one.
    EXPECT_NE(Block(text, "PodA:Pod").find("  DOCKINFO 0:0,PodB\n"), std::string::npos) << text;
    EXPECT_NE(Block(text, "PodB:Pod").find("  DOCKINFO 0:0,PodA\n"), std::string::npos) << text;

    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Docked"));
    // The reset ended the old vessels, so the handles are looked up anew by name.
    a = ByName("PodA");
    b = ByName("PodB");
    ExpectMated(a, 0, b, 0);
    VECTOR3 now;
    V(a)->GetGlobalPos(now);
    EXPECT_LT(dist(now, posA), 1e-6);
}

TEST_F(Docking, DockinfoPlacesAVesselWithoutAPositionAtItsPartnersDock) {
    tree.Write("Scenarios/Dockinfo.scn",
               "BEGIN_SHIPS\n"
               "PodA:Pod\n"  // first in the file, yet its partner stays: A has no position
               "  STATUS Orbiting Earth\n"
               "  DOCKINFO 0:0,PodB\n"
               "  PRPLEVEL 0:0.5\n"
               "END\n"
               "PodB:Pod\n"
               "  STATUS Orbiting Earth\n"
               "  RPOS 7371010 0 0\n"
               "  RVEL 0 7500 0\n"
               "  AROT 0 30 0\n"
               "END\n"
               "END_SHIPS\n");
    ASSERT_TRUE(host::LoadScenario("Dockinfo"));
    a = ByName("PodA");
    b = ByName("PodB");
    ASSERT_NE(a, nullptr);
    ExpectMated(a, 0, b, 0);
    VECTOR3 posB;
    V(b)->GetGlobalPos(posB);
    // B was given a position and must keep it; the one without a position is placed, whatever
    // their order in the file.
    EXPECT_LT(dist(posB, _V(7371010, 0, 0)), 1e-9);
    // PRPLEVEL 0:0.5 fills tank 0 to half, and 25 is half of the pod's 50 kg.
    EXPECT_NEAR(V(a)->GetPropellantMass(V(a)->GetPropellantHandleByIndex(0)), 25.0, 1e-9)
        << "the rest of its state is taken";
    EXPECT_EQ(LogWith("Host:"), std::vector<std::string>{});
}

TEST_F(Docking, AMissingDockPutsTheVesselAtItsPartnersCentreAndItStaysDocked) {
    tree.Write("Scenarios/NoDock.scn",
               "BEGIN_SHIPS\n"
               "Block:Plain\n"
               "  STATUS Orbiting Earth\n"
               "  RPOS 7371010 0 0\n"
               "  RVEL 0 7500 0\n"
               "END\n"
               "PodA:Pod\n"
               "  STATUS Orbiting Earth\n"
               "  DOCKINFO 0:2,Block\n"
               "END\n"
               "END_SHIPS\n");
    ASSERT_TRUE(host::LoadScenario("NoDock"));
    a = ByName("PodA");
    OBJHANDLE block = ByName("Block");
    // LogWith empties the log as it reads, so this one call must find its line among all those the
    // loading wrote.
    EXPECT_EQ(LogWith("Block has no dock 2; PodA stands at the centre of Block").size(), 1u);
    // Ten steps of 0.5 s at 7500 m/s carry the pair some 37 km, far beyond the 1000 m asked for
    // below.
    for (int i = 0; i < 10; ++i) {
        host::Step(0.5);
    }
    VECTOR3 pa, pb;
    V(a)->GetGlobalPos(pa);
    V(block)->GetGlobalPos(pb);
    EXPECT_EQ(length(pa - pb), 0.0);
    EXPECT_GT(dist(pb, _V(7371010, 0, 0)), 1000.0) << "they moved, together";
    // The dock link holds although Block has no dock to show for it.
    EXPECT_EQ(V(a)->GetDockStatus(V(a)->GetDockHandle(0)), block);

    ASSERT_TRUE(host::SaveScenario("NoDockSaved"));
    const std::string text = ReadFileText(tree.Path() + "/Scenarios/NoDockSaved.scn");
    EXPECT_NE(Block(text, "PodA:Pod").find("  DOCKINFO 0:2,Block\n"), std::string::npos) << text;
    // Block's own entry names the dock it lacks, number 2, so the pair survives another load.
    EXPECT_NE(Block(text, "Block:Plain").find("  DOCKINFO 2:0,PodA\n"), std::string::npos);
}

TEST_F(Docking, ACreationStatesDockListDocksTheNewVesselToItsPartner) {
    b = HighUp("PodB", "Pod", _V(0, 0, kApart), _V(0, PI, 0));
    // This position, 500 m off, must be overruled by the dock list: mating with B would fail if it
    // were kept.
    VESSELSTATUS2 s = Flying(_V(kEarthRadius + kHigh + 500, 0, 0), _V(0, 0, 0));
    // The flag tells the host that the state carries a dock list.
    s.flag = VS_DOCKINFOLIST;
    VESSELSTATUS2::DOCKINFOSPEC info = {0, 0, b};
    s.ndockinfo = 1;
    // The state only points at info, which therefore has to live until Create returns.
    s.dockinfo = &info;
    host::TakeLog();
    a = Create("PodA", "Pod", s);
    ExpectMated(a, 0, b, 0);
    EXPECT_EQ(LogWith("Host:"), std::vector<std::string>{});
}

TEST_F(Docking, ClassFileDocksFollowTheModulesAndTakeAPod) {
    OBJHANDLE hub = HighUp("Hub", "Hub");
    EXPECT_EQ(V(hub)->DockCount(), 2u);
    GlobalDock fore = DockOf(hub, 0);
    EXPECT_LT(dist(fore.dir, _V(0, 0, 1)), 1e-12);
    // The pod's dock stands at 6 - 1.2 = 4.8 m and the hub's fore dock at 3 m, which leaves 1.8 m
    // for the docking key to bridge.
    a = HighUp("PodA", "Pod", _V(0, 0, 6), _V(0, PI, 0));
    host::SetFocus("PodA");
    ASSERT_TRUE(host::PressKey(OAPI_KEY_D));
    ExpectMated(a, 0, hub, 0);
}

TEST_F(Docking, BadDockingInputIsAnsweredAsTheSimulatorDoesOrRefusedWithALine) {
    TwoPods();
    OBJHANDLE hub = HighUp("Hub", "Hub", _V(100, 0, 0));
    OBJHANDLE other = HighUp("Hub2", "Hub", _V(200, 0, 0));
    VESSEL* pa = V(a);
    host::TakeLog();
    // One refused call: its arguments, the answer expected and the log line. Answer 1 blames the
    // vessel's own dock, 2 the target's dock, 3 the pairing of the vessels.
    struct Case {
        OBJHANDLE target;
        UINT n, tgtn;
        int answer;
        const char* line;
    } cases[] = {
        {b, 5, 0, 1, "Dock of PodA: no dock 5; not docked"},
        {b, 0, 7, 2, "Dock of PodA: PodB has no dock 7; not docked"},
        {a, 0, 0, 3, "Dock of PodA: a vessel cannot dock to itself; not docked"},
        {nullptr, 0, 0, 3, "Dock of PodA: invalid target vessel handle; not docked"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pa->Dock(c.target, c.n, c.tgtn, 1), c.answer) << c.line;
        EXPECT_EQ(LogWith(c.line).size(), 1u) << c.line;
    }
    EXPECT_EQ(pa->GetDockHandle(1), nullptr);
    EXPECT_FALSE(pa->Undock(4));
    EXPECT_EQ(LogWith("Undock of PodA: no dock 4").size(), 1u);
    EXPECT_FALSE(pa->Undock(0)) << "nothing docked there";

    // The simulator's answers: a dock in use, a target already in the structure.
    ASSERT_EQ(pa->Dock(hub, 0, 0, 1), 0);
    EXPECT_EQ(V(b)->Dock(hub, 0, 0, 1), 2);
    EXPECT_EQ(V(b)->Dock(a, 0, 0, 1), 2);
    ASSERT_EQ(V(other)->Dock(hub, 0, 1, 2), 0) << "mode 2: the hub moves to Hub2";
    // Hub2's dock 1 is free but A's dock 0 is taken, so the target's dock is blamed. In the next
    // call it is the hub's own dock 1 that is in use.
    EXPECT_EQ(V(other)->Dock(a, 1, 0, 1), 2);
    EXPECT_EQ(V(hub)->Dock(other, 1, 1, 0), 1);
    // The hub took A along when it moved, so both joints must still fit.
    ExpectMated(a, 0, hub, 0);
    ExpectMated(hub, 1, other, 0);
    // B gets two new docks, aft as number 0 and top as number 1, and A a second one, so the chain
    // A, hub, Hub2, B still has a free dock at each end.
    V(b)->ClearDockDefinitions();
    DOCKHANDLE aft = V(b)->CreateDock(_V(0, 0, -1), _V(0, 0, -1), _V(0, 1, 0));
    V(b)->CreateDock(_V(0, 1, 0), _V(0, 1, 0), _V(0, 0, 1));
    pa->CreateDock(_V(0, 1, 0), _V(0, 1, 0), _V(0, 0, 1));
    ASSERT_EQ(V(b)->Dock(other, 0, 1, 1), 0);
    EXPECT_EQ(V(b)->GetDockStatus(aft), other);
    EXPECT_EQ(pa->Dock(b, 1, 1, 1), 3) << "both free, one structure";
    // Splits the chain into A with the hub and Hub2 with B. The hub's dock 1 is now free while B
    // still holds Hub2's dock 1, hence answer 2.
    V(hub)->Undock(1);
    EXPECT_EQ(V(hub)->Dock(other, 1, 1, 0), 2);
    host::TakeLog();

    // What would give a vessel two placers is refused: attaching a docked vessel, docking one
    // that hangs from a parent.
    ATTACHMENTHANDLE bay =
        V(other)->CreateAttachment(false, _V(0, 5, 0), _V(0, 1, 0), _V(0, 0, 1), "BAY");
    ATTACHMENTHANDLE hook =
        pa->CreateAttachment(true, _V(0, -1, 0), _V(0, -1, 0), _V(0, 0, 1), "HOOK");
    EXPECT_FALSE(V(other)->AttachChild(a, bay, hook));
    EXPECT_EQ(LogWith("the child is docked behind another vessel").size(), 1u);
    // Frees the hub's dock 0, so that the crate's refusal below can only come from its attachment.
    pa->Undock(0);
    OBJHANDLE crate = HighUp("Crate", "Crate", _V(300, 0, 0));
    ATTACHMENTHANDLE crateHook = V(crate)->GetAttachmentHandle(true, 0);
    ASSERT_TRUE(V(other)->AttachChild(crate, bay, crateHook));
    DOCKHANDLE crateDock = V(crate)->CreateDock(_V(0, 0, 1), _V(0, 0, 1), _V(0, 1, 0));
    ASSERT_NE(crateDock, nullptr);
    EXPECT_EQ(V(crate)->Dock(hub, 0, 0, 1), 3);
    EXPECT_EQ(LogWith("hangs, with its docked structure, from an attachment parent").size(), 1u);

    // A docked vessel's end frees its partner, whose stale dock handle of it answers nothing.
    DOCKHANDLE hubFore = V(hub)->GetDockHandle(0);
    ASSERT_EQ(pa->Dock(hub, 0, 0, 1), 0);
    host::TakeEvents();
    ASSERT_TRUE(oapiDeleteVessel(hub));
    // The frame is ended before looking at A, so that the deletion has been carried through.
    host::EndFrame();
    EXPECT_EQ(pa->GetDockStatus(pa->GetDockHandle(0)), nullptr);
    EXPECT_EQ(host::TakeEvents(), std::vector<std::string>{"dock PodA 0 -"});
    EXPECT_EQ(oapiGetDockStatus(hubFore), nullptr);
    EXPECT_EQ(LogWith("oapiGetDockStatus: stale dock handle").size(), 1u);
    host::Step(1.0);
}

}  // namespace
