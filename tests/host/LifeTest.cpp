// Creation and deletion of vessels: the order of the module's callbacks, the vessel list, and
// deletion deferred to the end of the frame.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/host/HostWorld.h"

namespace {

class Life : public HostWorld {};

std::vector<std::string> Without(const std::vector<std::string>& events, const std::string& kind) {
    std::vector<std::string> kept;
    for (const std::string& e : events) {
        if (e.compare(0, kind.size(), kind) != 0) {
            kept.push_back(e);
        }
    }
    return kept;
}

TEST_F(Life, CreationRunsTheStagesInOrderAndAppendsToTheList) {
    ASSERT_NE(Create("First", "Plain", Landed(0, 0, 0)), nullptr);
    OBJHANDLE probe = Create("Second", "Probe", Landed(0.1, 0, 0));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(host::TakeEvents(),
              (std::vector<std::string>{"init Second", "caps Second points=0 item=hello",
                                        "state Second", "post Second count=2 parent=-"}));
    ASSERT_NE(Create("Third", "Plain", Landed(0.2, 0, 0)), nullptr);

    ASSERT_EQ(oapiGetVesselCount(), 3u);
    const char* names[] = {"First", "Second", "Third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(V(oapiGetVesselByIndex(i))->GetName(), names[i]);
    }
    EXPECT_EQ(oapiGetVesselByIndex(3), nullptr);

    // Class items, then the module's own point, then the class file's points.
    VESSEL* v = V(probe);
    EXPECT_EQ(v->Version(), 3);
    EXPECT_EQ(V(oapiGetVesselByIndex(0))->Version(), 0);
    EXPECT_DOUBLE_EQ(v->GetSize(), 1.5);
    EXPECT_DOUBLE_EQ(v->GetEmptyMass(), 500.0);
    EXPECT_DOUBLE_EQ(v->GetMass(), 600.0);  // with its full 100 kg tank
    EXPECT_EQ(host::Meshes(probe), std::vector<std::string>{"ProbeMesh"});
    EXPECT_STREQ(v->GetAttachmentId(v->GetAttachmentHandle(false, 0)), "PROBE_OWN");
    EXPECT_STREQ(v->GetAttachmentId(v->GetAttachmentHandle(false, 1)), "SIDE");
    EXPECT_STREQ(v->GetAttachmentId(v->GetAttachmentHandle(true, 0)), "HANG");
    EXPECT_STREQ(v->GetClassNameA(), "Probe");
}

// The class file's items are read after clbkSetClassCaps and override what the module set; what
// neither sets has the simulator's default.
TEST_F(Life, ClassItemsOverrideTheModuleAndDefaultsFillTheRest) {
    const std::string module =
        "Module = HostProbe\nProbeSize = 3\nProbeMass = 300\n"
        "ProbeMesh = ModuleMesh\n";
    const std::string items = "Size = 7\nMass = 700 ; kg\nMeshName = ClassMesh\n";
    struct Case {
        const char* what;
        std::string classFile;
        double size;
        double emptyMass;
        std::vector<std::string> meshes;
    };
    const Case cases[] = {
        {"both set them: the class file wins", module + items, 7, 700, {"ModuleMesh", "ClassMesh"}},
        {"only the module", module, 3, 300, {"ModuleMesh"}},
        {"only the class file, without a module", items, 7, 700, {"ClassMesh"}},
        {"neither", "Module = HostProbe\n", 10, 1000, {}},
        {"a plain vessel without items", "; nothing\n", 10, 1000, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string cls = "Caps" + std::to_string(n++);
        tree.Write("Config/Vessels/" + cls + ".cfg", c.classFile);
        OBJHANDLE h = Create(cls.c_str(), cls.c_str(), Landed(0.1 * n, 0, 0));
        ASSERT_NE(h, nullptr);
        EXPECT_DOUBLE_EQ(V(h)->GetSize(), c.size);
        EXPECT_DOUBLE_EQ(V(h)->GetEmptyMass(), c.emptyMass);
        EXPECT_EQ(host::Meshes(h), c.meshes);
    }
    // A plain vessel stands on the simulator's three default touchdown points.
    VESSEL* plain = V(ByName("Caps4"));
    ASSERT_EQ(plain->GetTouchdownPointCount(), 3u);
    const VECTOR3 defaults[3] = {_V(0, -2, 10), _V(-3, -2, -5), _V(3, -2, -5)};
    for (DWORD i = 0; i < 3; ++i) {
        TOUCHDOWNVTX t;
        ASSERT_TRUE(plain->GetTouchdownPoint(t, i));
        EXPECT_EQ(t.pos.x, defaults[i].x);
        EXPECT_EQ(t.pos.y, defaults[i].y);
        EXPECT_EQ(t.pos.z, defaults[i].z);
        EXPECT_EQ(t.stiffness, 1e6);
        EXPECT_EQ(t.damping, 1e5);
        EXPECT_EQ(t.mu, 0.5);
        EXPECT_EQ(t.mu_lng, 0.1);
    }
    EXPECT_NEAR(plain->GetAltitude(), 1.996727, 1e-6);  // the points pressed by 1000 kg
}

TEST_F(Life, ClassFileSetsFocusTouchdownTanksAndPointsAndIsFoundInConfig) {
    tree.Write("Config/Station.cfg",  // not below Vessels/: Config/ is the second place
               "EnableFocus = false\n"
               "TouchdownPoints = 0 -4 1  -1 -4 -1  1 -4 -1\n"
               "PropellantResource1 = 200\n"
               "PropellantResource2 = 50 0.5\n"
               "PropellantResource4 = 999 ; after a gap: not read\n"
               "BEGIN_ATTACHMENT\n"
               "C  0 1 0  0 1 0  0 0 1  FREE LOOSE ; words after the id mean nothing\n"
               "END_ATTACHMENT\n");
    // Config/Vessels/ is the first place: its file wins over Config/'s.
    tree.Write("Config/Vessels/Plain.cfg", "Size = 2\nMass = 100\n");
    tree.Write("Config/Plain.cfg", "Size = 9\nMass = 900\n");
    EXPECT_DOUBLE_EQ(V(Create("P", "Plain", Landed(0.1, 0, 0)))->GetSize(), 2.0);
    OBJHANDLE h = Create("S", "Station", Landed(0, 0, 0));
    ASSERT_NE(h, nullptr);
    VESSEL* v = V(h);
    EXPECT_FALSE(v->GetEnableFocus());
    EXPECT_FALSE(host::SetFocus("S"));
    TOUCHDOWNVTX t;
    ASSERT_EQ(v->GetTouchdownPointCount(), 3u);
    ASSERT_TRUE(v->GetTouchdownPoint(t, 0));
    EXPECT_EQ(t.pos.y, -4);
    EXPECT_EQ(t.stiffness, 1e6);
    EXPECT_EQ(t.damping, 1e5);
    EXPECT_NEAR(v->GetAltitude(), 3.995392, 1e-6);  // the points pressed by its weight
    ASSERT_EQ(v->GetPropellantCount(), 2u);
    EXPECT_DOUBLE_EQ(v->GetPropellantMaxMass(v->GetPropellantHandleByIndex(0)), 200);
    EXPECT_DOUBLE_EQ(v->GetPropellantMass(v->GetPropellantHandleByIndex(1)), 50);  // full
    EXPECT_DOUBLE_EQ(v->GetMass(), 1000 + 250);
    EXPECT_STREQ(v->GetAttachmentId(v->GetAttachmentHandle(false, 0)), "FREE");

    // A class file's point is never loose: a child hung there faces it, whatever its pose was.
    VESSELSTATUS2 tilted = Flying(_V(7e6, 0, 0), _V(0, 0, 0));
    tilted.arot = _V(0.3, 0.2, 0.1);
    OBJHANDLE crate = Create("C", "Crate", tilted);
    ASSERT_TRUE(v->AttachChild(crate, v->GetAttachmentHandle(false, 0),
                               V(crate)->GetAttachmentHandle(true, 0)));
    MATRIX3 station, hanging;
    v->GetRotationMatrix(station);
    V(crate)->GetRotationMatrix(hanging);
    // The crate's hook points down (0 -1 0) against the point's up (0 1 0): the same axes.
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(hanging.data[k], station.data[k], 1e-9) << k;
    }
}

TEST_F(Life, AModuleOverridingTheWholeCallbackSetIsReachedThroughEachGeneration) {
    tree.LinkAs("TestModules/EveryCallback.so", "Modules/EveryCallback.so");
    tree.Write("Config/Vessels/Every.cfg", "Module = EveryCallback\n");
    OBJHANDLE h = Create("E", "Every", Landed(0, 0, 0));
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(V(h)->Version(), 3);
    VESSEL3* v3 = static_cast<VESSEL3*>(V(h));
    EXPECT_EQ(v3->clbkGeneric(2, 3), 5);
    EXPECT_EQ(static_cast<VESSEL4*>(V(h))->clbkNavProcess(6), 6);
}

TEST_F(Life, CreationFailsWithoutCrashing) {
    ASSERT_NE(Create("Taken", "Plain", Landed(0, 0, 0)), nullptr);
    host::Refuse(host::Refusal::CreateVessel, "Refused");
    host::Refuse(host::Refusal::CreateVessel, "NoCreate");
    tree.Write("Config/Vessels/NoCreate.cfg", "Size = 1\n");
    tree.Write("Config/Vessels/Sub/Deep.cfg", "Size = 3\n");
    struct Case {
        const char* name;
        const char* cls;
    };
    for (const Case& c : {Case{"", "Plain"}, Case{"taken", "Plain"}, Case{"New", "Missing"},
                          Case{"New", ""}, Case{"Refused", "Plain"}, Case{"New", "NoCreate"}}) {
        EXPECT_EQ(Create(c.name, c.cls, Landed(0, 0, 0)), nullptr) << c.name << ":" << c.cls;
    }
    EXPECT_EQ(oapiCreateVesselEx(nullptr, "Plain", nullptr), nullptr);
    EXPECT_EQ(oapiGetVesselCount(), 1u);
    // Either slash reaches a class in a sub-folder.
    OBJHANDLE deep = Create("Deep", "Sub\\Deep", Landed(0, 0, 0));
    ASSERT_NE(deep, nullptr);
    EXPECT_DOUBLE_EQ(V(deep)->GetSize(), 3.0);
}

TEST_F(Life, DeletionWaitsForTheEndOfTheFrame) {
    Create("A", "Probe", Landed(0, 0, 0));
    OBJHANDLE b = Create("B", "Probe", Landed(0.1, 0, 0));
    Create("C", "Probe", Landed(0.2, 0, 0));
    host::TakeEvents();

    ASSERT_TRUE(oapiDeleteVessel(b));
    EXPECT_EQ(oapiGetVesselCount(), 3u);
    EXPECT_EQ(ByName("b"), b);
    EXPECT_TRUE(Info(b).deleted);
    EXPECT_TRUE(Without(host::TakeEvents(), "pre").empty());  // not destroyed yet

    host::Step(0.1);
    std::vector<std::string> events = Without(host::TakeEvents(), "pre");
    EXPECT_EQ(events, std::vector<std::string>{"exit B"});
    EXPECT_EQ(oapiGetVesselCount(), 2u);
    EXPECT_EQ(ByName("B"), nullptr);
    EXPECT_STREQ(V(oapiGetVesselByIndex(1))->GetName(), "C");  // the last took B's place
    EXPECT_FALSE(oapiIsVessel(b));
    EXPECT_EQ(oapiGetVesselInterface(b), nullptr);
    EXPECT_FALSE(oapiDeleteVessel(b));

    // The name is free again, and the new vessel is not the old handle.
    OBJHANDLE again = Create("B", "Probe", Landed(0.1, 0, 0));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, b);

    host::Refuse(host::Refusal::DeleteVessel, "C");
    EXPECT_FALSE(oapiDeleteVessel(ByName("C")));
}

// Vessels made and deleted frame after frame: no vessel or attachment point is ever handed out
// at an old one's handle, and every old handle stays dead, also to an object made for it.
TEST_F(Life, ChurnNeverHandsOutAnOldHandle) {
    OBJHANDLE first = Create("First", "Crate", Landed(0, 0, 0));
    ASSERT_NE(first, nullptr);
    ATTACHMENTHANDLE firstPoint = V(first)->GetAttachmentHandle(true, 0);
    ASSERT_NE(firstPoint, nullptr);
    VESSEL forFirst(first);  // as a module makes one for another vessel's handle
    EXPECT_STREQ(forFirst.GetName(), "First");
    OBJHANDLE keeper = Create("Keeper", "Plain", Landed(0, 0, 0));

    std::set<const void*> handed = {first, keeper, firstPoint};
    std::vector<OBJHANDLE> alive = {first};
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 10; ++i) {
            const std::string name = "C" + std::to_string(frame) + "_" + std::to_string(i);
            OBJHANDLE h = Create(name.c_str(), "Crate", Landed(0, 0, 0));
            ASSERT_NE(h, nullptr);
            EXPECT_TRUE(handed.insert(h).second) << name << " has an old vessel's handle";
            EXPECT_TRUE(handed.insert(V(h)->GetAttachmentHandle(true, 0)).second)
                << name << "'s point has an old point's handle";
            alive.push_back(h);
        }
        // The oldest ten go.
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(oapiDeleteVessel(alive.front()));
            alive.erase(alive.begin());
        }
        host::EndFrame();
    }
    EXPECT_EQ(oapiGetVesselCount(), alive.size() + 1);
    for (OBJHANDLE h : alive) {
        ASSERT_NE(V(h), nullptr);
        EXPECT_EQ(V(h)->GetAttachmentStatus(V(h)->GetAttachmentHandle(true, 0)), nullptr);
    }

    host::TakeLog();
    EXPECT_FALSE(oapiIsVessel(first));
    EXPECT_EQ(V(first), nullptr);
    EXPECT_FALSE(oapiDeleteVessel(first));
    EXPECT_STREQ(forFirst.GetName(), "");
    EXPECT_EQ(V(keeper)->GetAttachmentStatus(firstPoint), nullptr);
    EXPECT_EQ(host::TakeLog(),
              (std::vector<std::string>{"Host: oapiGetVesselInterface: invalid vessel handle",
                                        "Host: oapiDeleteVessel: invalid vessel handle",
                                        "Host: GetName called on an object without a vessel",
                                        "Host: GetAttachmentStatus: stale attachment handle"}));
}

// The handle checks remember the vessel a walk was handed last: a vessel that ends right after it
// was handed out is dead to its handle and to an object made for it, and no address inside its
// record or beside it passes for a vessel.
TEST_F(Life, TheVesselAWalkWasHandedLastIsDeadOnceItEnds) {
    ASSERT_NE(Create("Keeper", "Plain", Landed(0, 0, 0)), nullptr);
    ASSERT_NE(Create("Last", "Crate", Landed(0, 0, 0)), nullptr);
    OBJHANDLE last = oapiGetVesselByIndex(1);
    VESSEL forLast(last);
    EXPECT_STREQ(forLast.GetName(), "Last");
    const char* inside = static_cast<const char*>(last) + 8;
    host::TakeLog();
    EXPECT_FALSE(oapiIsVessel(const_cast<char*>(inside)));
    EXPECT_STREQ(forLast.GetName(), "Last");  // the record it was asked about before stays

    ASSERT_TRUE(oapiDeleteVessel(last));
    host::EndFrame();
    EXPECT_EQ(oapiGetVesselCount(), 1u);
    EXPECT_FALSE(oapiIsVessel(last));
    EXPECT_EQ(oapiGetVesselInterface(last), nullptr);
    EXPECT_STREQ(forLast.GetName(), "");
    VECTOR3 pos = _V(1, 2, 3);
    forLast.GetGlobalPos(pos);
    EXPECT_EQ(pos.x, 0.0);
    EXPECT_EQ(host::TakeLog(), (std::vector<std::string>{
                                   "Host: oapiGetVesselInterface: invalid vessel handle",
                                   "Host: GetName called on an object without a vessel",
                                   "Host: GetGlobalPos called on an object without a vessel"}));
}

TEST_F(Life, AResetFreesEveryName) {
    ASSERT_NE(Create("A", "Plain", Landed(0, 0, 0)), nullptr);
    host::Reset();
    EXPECT_EQ(ByName("A"), nullptr);
    OBJHANDLE again = Create("a", "Plain", Landed(0, 0, 0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ByName("A"), again);
}

std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        names.push_back(
            oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)))->GetName());
    }
    return names;
}

// Deletions of one frame end in the order they were asked for, each taking the list's last
// vessel into its place: A, B, C, D less A then B is D, C.
TEST_F(Life, DeletionsOfAFrameEndInTheOrderAskedFor) {
    for (const char* name : {"A", "B", "C", "D"}) {
        ASSERT_NE(Create(name, "Probe", Landed(0, 0, 0)), nullptr);
    }
    host::TakeEvents();
    ASSERT_TRUE(oapiDeleteVessel(ByName("A")));
    ASSERT_TRUE(oapiDeleteVessel(ByName("B")));
    host::EndFrame();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"D", "C"}));
    EXPECT_EQ(host::TakeEvents(), (std::vector<std::string>{"exit A", "exit B"}));
}

// The walk the system makes over the world: by index from 0, the count read again after every
// vessel. Deleting vessels on the way is deferred to the frame's end.
std::vector<std::string> Walk(const std::vector<std::string>& deleting) {
    std::vector<std::string> seen;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        seen.push_back(oapiGetVesselInterface(h)->GetName());
        if (std::find(deleting.begin(), deleting.end(), seen.back()) != deleting.end()) {
            EXPECT_TRUE(oapiDeleteVessel(h));
        }
    }
    return seen;
}

TEST_F(Life, ADeletedVesselsPlaceGoesToTheLastAndAWalkSeesEveryVesselOnce) {
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        ASSERT_NE(Create(name, "Plain", Landed(0, 0, 0)), nullptr);
    }
    EXPECT_EQ(Walk({"B", "D"}), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    host::EndFrame();
    // B's place went to E, the last; then D, now last, simply went.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "E", "C"}));
    EXPECT_EQ(Walk({}), (std::vector<std::string>{"A", "E", "C"}));

    ASSERT_TRUE(oapiDeleteVessel(ByName("A")));
    host::Step(0.1);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"C", "E"}));
}

TEST_F(Life, ResetEmptiesTheWorldAndModulesLoadAgain) {
    Create("A", "Probe", Landed(0, 0, 0));
    Create("P", "Plain", Landed(0, 0, 0));
    Create("B", "Probe", Landed(0.1, 0, 0));
    host::TakeEvents();
    host::Reset();
    EXPECT_EQ(oapiGetVesselCount(), 0u);
    EXPECT_EQ(host::Focus(), nullptr);
    // The module is loaded afresh for new vessels.
    ASSERT_NE(Create("A", "Probe", Landed(0, 0, 0)), nullptr);
    EXPECT_EQ(host::TakeEvents().front(), "init A");
}

}  // namespace
