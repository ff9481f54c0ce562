// The rack's link to the XR-2 it hangs in: which parents link, and that the link never outlives
// the XR-2 nor reaches for what the XR-2 or the rack does not have.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/rack/world/RackWorld.h"

namespace {

const char kNotAttached[] = "Couldn't drain fuel: not attached to an XR-2 vessel.";
const char kCouldntDrain[] = "Couldn't drain fuel.";
const char kBayPoint[] = "BEGIN_ATTACHMENT\nC  0 0.4 -1.5   0 1 0   0 0 1  BAY\nEND_ATTACHMENT\n";

class LinkWorld : public RackWorld {
protected:
    // Shift+F tells a linked rack (its XR-2 gets nothing, with no fuel around) from an unlinked
    // one.
    static std::string DrainMessage() {
        Press(OAPI_KEY_F, host::MOD_SHIFT);
        return Message();
    }
};

struct Parent {
    const char* what;
    const char* className;
    const char* module;    // of the build's tree, put at Modules/<moduleAs>.so; null: none
    const char* moduleAs;  // also the class file's Module item
    bool linked;
};

void PrintTo(const Parent& p, std::ostream* out) {
    *out << p.what;
}

class RackParents : public LinkWorld, public ::testing::WithParamInterface<Parent> {};

TEST_P(RackParents, LinkOnlyToAnXr2WhoseModuleExportsTheFlag) {
    const Parent& p = GetParam();
    LinkTree(WithoutXr2());
    std::string cls = "Size = 12\nMass = 13000\n";
    if (p.module != nullptr) {
        tree.LinkAs(std::string("Modules/") + p.module + ".so",
                    std::string("Modules/") + p.moduleAs + ".so");
        cls += std::string("Module = ") + p.moduleAs + "\n";
    }
    // The stand-in XR-2 makes its own bay point; the others take it from the class file.
    if (p.module == nullptr || std::string(p.module) != "XR2Ravenstar") {
        cls += kBayPoint;
    }
    tree.Write(std::string("Config/Vessels/") + p.className + ".cfg", cls);
    Load(Xr2("", std::string("XR2:") + p.className) + RackIn("XR2"));
    const std::string expected = p.linked ? kCouldntDrain : kNotAttached;
    EXPECT_EQ(DrainMessage(), expected) << "before a step";
    Step(1);
    EXPECT_EQ(DrainMessage(), expected) << "after a step";
    EXPECT_EQ(Vessel("Rack")->GetAttachmentStatus(Vessel("Rack")->GetAttachmentHandle(true, 0)),
              Handle("XR2"));
}

const Parent kParents[] = {
    {"Xr2", "XR2Ravenstar", "XR2Ravenstar", "XR2Ravenstar", true},
    {"ClassInOtherCase", "xr2ravenstar", "XR2Ravenstar", "XR2Ravenstar", true},
    {"ModuleWithoutFlag", "XR2Ravenstar", "Tests/Xr2Unflagged", "XR2Ravenstar", false},
    {"FlagFalse", "XR2Ravenstar", "Tests/Xr2FalseFlag", "XR2Ravenstar", false},
    {"FlagButOtherClass", "XR5Vanguard", "XR2Ravenstar", "XR5Vanguard", false},
    {"NoModule", "XR2Ravenstar", nullptr, nullptr, false},
};

INSTANTIATE_TEST_SUITE_P(Parents, RackParents, ::testing::ValuesIn(kParents),
                         [](const ::testing::TestParamInfo<Parent>& param) {
                             return std::string(param.param.what);
                         });

class RackLink : public LinkWorld {
protected:
    void SetUp() override {
        LinkTree();
        tree.Write("Config/Vessels/Carrier.cfg",
                   std::string("Size = 4\nMass = 5000\n") + kBayPoint);
        Load(Xr2() + RackIn("XR2") + Landed("Truck:Carrier", -80.674, 28.52));
        Step(1);
        ASSERT_EQ(DrainMessage(), kCouldntDrain);
        rack = Vessel("Rack");
        xr2 = Vessel("XR2");
        HandleComplaints();
    }

    VESSEL* rack = nullptr;
    VESSEL* xr2 = nullptr;
};

TEST_F(RackLink, DetachingEndsTheLinkAtOnce) {
    ASSERT_TRUE(xr2->DetachChild(xr2->GetAttachmentHandle(false, 0)));
    EXPECT_EQ(DrainMessage(), kNotAttached);
    Step(1);
    EXPECT_EQ(DrainMessage(), kNotAttached);
    EXPECT_TRUE(HandleComplaints().empty());
}

TEST_F(RackLink, MovingToAParentThatIsNoXr2EndsTheLink) {
    // Between two steps, so the rack sees one parent follow the other.
    VESSEL* truck = Vessel("Truck");
    ASSERT_TRUE(xr2->DetachChild(xr2->GetAttachmentHandle(false, 0)));
    ASSERT_TRUE(truck->AttachChild(rack->GetHandle(), truck->GetAttachmentHandle(false, 0),
                                   rack->GetAttachmentHandle(true, 0)));
    Step(1);
    EXPECT_EQ(DrainMessage(), kNotAttached);
    // With the link gone, the XR-2 can go too.
    ASSERT_TRUE(oapiDeleteVessel(xr2->GetHandle()));
    host::EndFrame();
    EXPECT_TRUE(Press(OAPI_KEY_S));
    Step(1);
    EXPECT_EQ(DrainMessage(), kNotAttached);
    EXPECT_TRUE(HandleComplaints().empty());
}

TEST_F(RackLink, AnXr2DeletedBeforeTheNextStepIsNeverTouched) {
    ASSERT_TRUE(oapiDeleteVessel(xr2->GetHandle()));
    host::EndFrame();
    // Every key going down synchronises the doors through the link; then the fuel command.
    EXPECT_TRUE(Press(OAPI_KEY_S));
    EXPECT_EQ(DrainMessage(), kNotAttached);
    EXPECT_TRUE(HandleComplaints().empty());
}

TEST_F(RackLink, ATankTheXr2DoesNotHaveDrainsNothing) {
    xr2->ClearPropellantResources();
    for (int tank = 0; tank < 3; ++tank) {
        SCOPED_TRACE(tank);
        EXPECT_EQ(DrainMessage(), kCouldntDrain);
        EXPECT_TRUE(Press(OAPI_KEY_F));
    }
    EXPECT_TRUE(HandleComplaints().empty());
}

using RackWithoutParentPoint = LinkWorld;

TEST_F(RackWithoutParentPoint, NeverAsksForTheStatusOfANullPoint) {
    LinkTree();
    tree.Write("Config/Vessels/Pallet.cfg", "Module = PayloadRack\nSize = 2.5\nMass = 450\n");
    Load(Xr2() + Landed("Rack:Pallet", -80.6749, 28.52));
    EXPECT_EQ(DrainMessage(), kNotAttached);
    Step(4);
    EXPECT_TRUE(Press(OAPI_KEY_S));
    Hud();
    EXPECT_EQ(DrainMessage(), kNotAttached);
    EXPECT_TRUE(HandleComplaints().empty());
}

}  // namespace
