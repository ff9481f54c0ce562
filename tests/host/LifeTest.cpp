// Creation and deletion of vessels: the order of the module's callbacks, the vessel list, and
// deletion deferred to the end of the frame.
#include <algorithm>

#include "HostWorld.h"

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
                                        "state Second", "post Second count=2"}));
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
    EXPECT_EQ(oapiGetVesselByName(const_cast<char*>("b")), b);
    EXPECT_TRUE(Info(b).deleted);
    EXPECT_TRUE(Without(host::TakeEvents(), "pre").empty());  // not destroyed yet

    host::Step(0.1);
    std::vector<std::string> events = Without(host::TakeEvents(), "pre");
    EXPECT_EQ(events, std::vector<std::string>{"exit B"});
    EXPECT_EQ(oapiGetVesselCount(), 2u);
    EXPECT_EQ(oapiGetVesselByName(const_cast<char*>("B")), nullptr);
    EXPECT_STREQ(V(oapiGetVesselByIndex(1))->GetName(), "C");
    EXPECT_FALSE(oapiIsVessel(b));
    EXPECT_EQ(oapiGetVesselInterface(b), nullptr);
    EXPECT_FALSE(oapiDeleteVessel(b));

    // The name is free again, and the new vessel is not the old handle.
    OBJHANDLE again = Create("B", "Probe", Landed(0.1, 0, 0));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, b);

    host::Refuse(host::Refusal::DeleteVessel, "C");
    EXPECT_FALSE(oapiDeleteVessel(oapiGetVesselByName(const_cast<char*>("C"))));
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
