// Attaching and detaching vessels: refusals, placement, following the parent, separation, and
// handles of points that no longer exist.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/host/HostWorld.h"

namespace {

// The tolerance bounds each axis on its own, not the distance, so a vector may be off by up to
// 1.73 times tol and still pass. The EXPECT macros let the caller go on, and the label tells which
// check of a loop failed.
void ExpectNear(const VECTOR3& a, const VECTOR3& b, double tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Local2Global maps points, so its result includes the vessel's position. Subtracting the mapped
// origin cancels that and leaves dir merely turned, with its length kept. Near coordinates of 7e6
// neighbouring doubles lie about 9.3e-10 apart, so a tolerance much below the 1e-9 used by the
// callers would measure rounding.
VECTOR3 GlobalDir(VESSEL* v, const VECTOR3& dir) {
    VECTOR3 a, b;
    v->Local2Global(_V(0, 0, 0), a);
    v->Local2Global(dir, b);
    return b - a;
}

class Attachments : public HostWorld {
public:
    // Rack (probe class): child-side points PROBE_OWN (0) and SIDE (1), parent-side HANG.
    // Box and Other (crates): parent-side HOOK.
    void Build() {
        // Build runs once per case in the table test, so the same vessel names are created again
        // and again. Handles taken before a Build belong to the earlier world and must be fetched
        // anew.
        host::Reset();
        rack = Create("Rack", "Probe", Flying(_V(7e6, 0, 0), _V(0, 7500, 0)));
        box = Create("Box", "Crate", Flying(_V(7e6, 50, 0), _V(0, 7500, 0)));
        other = Create("Other", "Crate", Flying(_V(7e6, 90, 0), _V(0, 7500, 0)));
        // The handles are checked before V() is applied to them below. An ASSERT returns only from
        // the function it stands in, hence the void return type, and does not by itself end the
        // calling test.
        ASSERT_NE(rack, nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(other, nullptr);
        side = V(rack)->GetAttachmentHandle(false, 1);
        hook = V(box)->GetAttachmentHandle(true, 0);
        ASSERT_NE(side, nullptr);
        ASSERT_NE(hook, nullptr);
    }

    OBJHANDLE rack = nullptr, box = nullptr, other = nullptr;
    ATTACHMENTHANDLE side = nullptr, hook = nullptr;
};

TEST_F(Attachments, RefusesEveryFaultyLink) {
    // The address of a local int is a non-null handle that matches no vessel, so the host has to
    // recognise vessels by looking the handle up and not merely by testing for null.
    int notAVessel = 0;
    struct Case {
        const char* what;
        // The action takes the fixture as an argument because the table is filled before the first
        // Build, while the handles are still null. Each lambda reads them through t when it runs,
        // after its own Build.
        std::function<bool(Attachments&)> attach;
    };
    const Case cases[] = {
        {"null child",
         [](Attachments& t) { return V(t.rack)->AttachChild(nullptr, t.side, t.hook); }},
        {"unknown child",
         [&](Attachments& t) { return V(t.rack)->AttachChild(&notAVessel, t.side, t.hook); }},
        {"own child",
         [](Attachments& t) {
             // The rack's parent-side point is a valid point of the child named here, so the link
             // is wrong only in that parent and child are the same vessel.
             return V(t.rack)->AttachChild(t.rack, t.side, V(t.rack)->GetAttachmentHandle(true, 0));
         }},
        {"null point",
         [](Attachments& t) { return V(t.rack)->AttachChild(t.box, nullptr, t.hook); }},
        {"parent-side point as the parent's point",
         [](Attachments& t) {
             return V(t.rack)->AttachChild(t.box, V(t.rack)->GetAttachmentHandle(true, 0), t.hook);
         }},
        {"another vessel's point",
         [](Attachments& t) {
             // Rack2's point is live, free and on the correct side. Only its owner is wrong, which
             // a check of the point's kind alone would not notice.
             OBJHANDLE p2 = Create("Rack2", "Probe", Flying(_V(7e6, 0, 90), _V(0, 0, 0)));
             return V(t.rack)->AttachChild(t.box, V(p2)->GetAttachmentHandle(false, 0), t.hook);
         }},
        {"child point of another vessel",
         [](Attachments& t) {
             return V(t.rack)->AttachChild(t.box, t.side, V(t.other)->GetAttachmentHandle(true, 0));
         }},
        {"child-side point as the child's point",
         [](Attachments& t) {
             OBJHANDLE p2 = Create("Rack2", "Probe", Flying(_V(7e6, 0, 90), _V(0, 0, 0)));
             return V(t.rack)->AttachChild(p2, t.side, V(p2)->GetAttachmentHandle(false, 0));
         }},
        {"cleared child point",
         [](Attachments& t) {
             // Box still exists, but t.hook was fetched in Build and its point is now gone, so
             // this covers a dead point on a live vessel.
             V(t.box)->ClearAttachments();
             return V(t.rack)->AttachChild(t.box, t.side, t.hook);
         }},
        {"occupied point",
         [](Attachments& t) {
             // This first link has to succeed. It leaves Other on the SIDE point, which is why the
             // status check after the call expects Other in this case and an empty point in the
             // rest.
             EXPECT_TRUE(
                 V(t.rack)->AttachChild(t.other, t.side, V(t.other)->GetAttachmentHandle(true, 0)));
             return V(t.rack)->AttachChild(t.box, t.side, t.hook);
         }},
        {"loop",
         [](Attachments& t) {
             // Rack2 carries the rack, then the rack is asked to carry Rack2. Both points of the
             // second link are free and on the correct sides, so only the closed chain can be the
             // reason to refuse; in such a loop neither vessel could be placed from its parent.
             OBJHANDLE p2 = Create("Rack2", "Probe", Flying(_V(7e6, 0, 90), _V(0, 0, 0)));
             EXPECT_TRUE(V(p2)->AttachChild(t.rack, V(p2)->GetAttachmentHandle(false, 0),
                                            V(t.rack)->GetAttachmentHandle(true, 0)));
             return V(t.rack)->AttachChild(p2, t.side, V(p2)->GetAttachmentHandle(true, 0));
         }},
        {"injected refusal",
         [](Attachments& t) {
             // The vessel is named Box and the refusal names box, so this case passes only if the
             // name is matched without regard to case.
             host::Refuse(host::Refusal::AttachChild, "box");
             return V(t.rack)->AttachChild(t.box, t.side, t.hook);
         }},
    };
    for (const Case& c : cases) {
        Build();
        // Lines written during Build are thrown away, so the check for a reason below can only be
        // met by lines logged while the case itself ran.
        host::TakeLog();
        EXPECT_FALSE(c.attach(*this)) << c.what;
        // Turning one side into a std::string makes this compare characters; two const char
        // pointers would compare addresses.
        EXPECT_EQ(V(rack)->GetAttachmentStatus(side),
                  c.what == std::string("occupied point") ? other : nullptr)
            << c.what;
        // Every refusal says why.
        std::vector<std::string> log = host::TakeLog();
        // Calling rfind with position 0 can match only at the start of the line, so this is a
        // prefix test.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.rfind("Host: AttachChild", 0) == 0;
        })) << c.what;
    }
    // The same three arguments now succeed, which shows that the refusals above came from the
    // fault in each case and not from the setup. It also shows that the injected refusal does not
    // outlast a new Build.
    Build();
    EXPECT_TRUE(V(rack)->AttachChild(box, side, hook));
    EXPECT_EQ(V(rack)->GetAttachmentStatus(side), box);
    EXPECT_EQ(V(box)->GetAttachmentStatus(hook), rack);
}

TEST_F(Attachments, ChildFollowsItsParentAndLeavesWithTheSeparationVelocity) {
    Build();
    ASSERT_TRUE(V(rack)->AttachChild(box, side, hook));
    // The first pass checks the pose set by AttachChild itself, before time has run. The second
    // checks it after one second, in which the rack has flown some 7500 m and the box must have
    // been carried along.
    for (int step = 0; step < 2; ++step) {
        // The points coincide, face each other, and their rotation references are parallel.
        VECTOR3 sidePos, sideDir, sideRot, hookPos, hookDir, hookRot, a, b;
        V(rack)->GetAttachmentParams(side, sidePos, sideDir, sideRot);
        V(box)->GetAttachmentParams(hook, hookPos, hookDir, hookRot);
        V(rack)->Local2Global(sidePos, a);
        V(box)->Local2Global(hookPos, b);
        ExpectNear(a, b, 1e-6, "points coincide, step " + std::to_string(step));
        ExpectNear(GlobalDir(V(box), hookDir), -GlobalDir(V(rack), sideDir), 1e-9, "directions");
        ExpectNear(GlobalDir(V(box), hookRot), GlobalDir(V(rack), sideRot), 1e-9, "references");
        // A turn, not a mirror: the third axes (direction x reference) are opposite too.
        ExpectNear(GlobalDir(V(box), crossp(hookDir, hookRot)),
                   -GlobalDir(V(rack), crossp(sideDir, sideRot)), 1e-9, "third axes");
        EXPECT_FALSE(V(box)->GroundContact());
        host::Step(1.0);
    }
    VECTOR3 rackVel, boxVel;
    V(rack)->GetGlobalVel(rackVel);
    V(box)->GetGlobalVel(boxVel);
    ExpectNear(boxVel, rackVel, 1e-9, "moves with the parent");

    VECTOR3 before, after;
    V(box)->GetGlobalPos(before);
    // The position is read on both sides of this call with no step between, so a difference could
    // come only from the release itself.
    ASSERT_TRUE(V(rack)->DetachChild(side, 2.0));
    V(box)->GetGlobalPos(after);
    ExpectNear(after, before, 1e-9, "freed where it is");
    V(box)->GetGlobalVel(boxVel);
    // The child gets the whole 2.0 along the rack's local x axis, on top of the velocity the rack
    // had before the release. The vector is written out here, so it must be changed if the SIDE
    // point's direction is.
    ExpectNear(boxVel, rackVel + GlobalDir(V(rack), _V(1, 0, 0)) * 2.0, 1e-9, "separation");
    EXPECT_EQ(V(rack)->GetAttachmentStatus(side), nullptr);
    EXPECT_EQ(V(box)->GetFlightStatus() & 1, 0u);
    EXPECT_FALSE(V(rack)->DetachChild(side, 0.0));  // nothing hangs there now
}

TEST_F(Attachments, ChildOfALandedParentReportsLandedAndStaysLandedWhenDetached) {
    host::Reset();
    OBJHANDLE base = Create("Base", "Probe", Landed(0.3, 0.2, 1.0));
    OBJHANDLE crate = Create("Crate1", "Crate", Flying(_V(7e6, 0, 0), _V(0, 7500, 0)));
    ATTACHMENTHANDLE top = V(base)->GetAttachmentHandle(false, 0);
    ASSERT_TRUE(V(base)->AttachChild(crate, top, V(crate)->GetAttachmentHandle(true, 0)));
    // Bit 0 of the flight status means landed. The crate was created in flight, so it can only
    // have this from its parent, and it still reports no ground contact of its own.
    EXPECT_EQ(V(crate)->GetFlightStatus() & 1, 1u);
    EXPECT_FALSE(V(crate)->GroundContact());
    VESSELSTATUS2 s{};
    // The version tells GetStatusEx which status structure it is to fill, so it must be set before
    // the call.
    s.version = 2;
    V(crate)->GetStatusEx(&s);
    EXPECT_EQ(s.status, 1);
    // The base stands at 0.98 m (its gear pressed by its weight), its point at 2 m, the hook 1 m.
    EXPECT_NEAR(s.vrot.x, 0.980360 + 2.0 + 1.0, 1e-6);

    const VECTOR3 before = EquPos(crate);
    // The separation speed must have no effect on a landed child. At 5.0 the crate would be about
    // 2.5 m away after the half second below.
    ASSERT_TRUE(V(base)->DetachChild(top, 5.0));
    host::Step(0.5);
    ExpectSamePlace(EquPos(crate), before, "stays where it was");
    EXPECT_EQ(V(crate)->GetFlightStatus() & 1, 1u);
}

TEST_F(Attachments, StaleHandlesAnswerNothingAndAreLogged) {
    Build();
    EXPECT_EQ(V(rack)->GetAttachmentIndex(side), 1u);
    EXPECT_EQ(V(box)->GetAttachmentIndex(hook), 0u);
    // The cast gives 4294967295, which stands for no index. Zero could not serve, since it is a
    // valid answer, as the line above shows.
    EXPECT_EQ(V(rack)->GetAttachmentIndex(hook), static_cast<DWORD>(-1));  // live, not its own
    EXPECT_EQ(V(rack)->GetAttachmentHandle(false, 2), nullptr);
    EXPECT_EQ(V(rack)->AttachmentCount(false), 2u);

    // This handle has to be fetched while Other still exists, because the vessel is deleted below
    // to make the handle stale.
    ATTACHMENTHANDLE otherHook = V(other)->GetAttachmentHandle(true, 0);
    ASSERT_TRUE(V(rack)->AttachChild(box, side, hook));
    V(rack)->ClearAttachments();
    EXPECT_EQ(V(box)->GetAttachmentStatus(hook), nullptr);  // the child was let go
    ASSERT_TRUE(oapiDeleteVessel(other));
    // The deletion is completed at the end of the frame, so without this call otherHook might
    // still count as live in the loop below.
    host::EndFrame();
    // A live point now stands at index 0, so a stale handle that was wrongly resolved to the
    // rack's current points would have something to find.
    V(rack)->CreateAttachment(false, _V(0, 0, 0), _V(0, 1, 0), _V(0, 0, 1), "NEW");

    size_t logBefore = host::Log().size();
    // The two handles are stale for different reasons: side lost its point while its vessel lives
    // on, otherHook lost the whole vessel.
    for (ATTACHMENTHANDLE stale : {side, otherHook}) {
        EXPECT_EQ(V(rack)->GetAttachmentIndex(stale), static_cast<DWORD>(-1));
        EXPECT_EQ(V(rack)->GetAttachmentStatus(stale), nullptr);
        EXPECT_EQ(V(rack)->GetAttachmentId(stale), nullptr);
        VECTOR3 p, d, r;
        V(rack)->GetAttachmentParams(stale, p, d, r);
        // The vectors start uninitialised, so the call has to write zeros into them. Had the
        // handle been taken for the NEW point, the sum would be 0 + 1 + 1 = 2.
        EXPECT_EQ(p.x + d.y + r.z, 0.0);
        V(rack)->SetAttachmentParams(stale, p, d, r);
        EXPECT_FALSE(V(rack)->DelAttachment(stale));
        EXPECT_FALSE(V(rack)->DetachChild(stale, 0.0));
        // Box and its hook are live and free here, since clearing the rack's points let the box
        // go. The stale point is thus the only reason left to refuse.
        EXPECT_FALSE(V(rack)->AttachChild(box, stale, hook));
    }
    EXPECT_EQ(V(rack)->GetAttachmentIndex(nullptr), static_cast<DWORD>(-1));
    // One line for each call on a stale handle (eight each) and the null one.
    EXPECT_GE(host::Log().size(), logBefore + 17);
    // This looks at the last log line, so the null call must stay the last one that logs before
    // it.
    EXPECT_NE(host::Log().back().find("GetAttachmentIndex: null"), std::string::npos)
        << host::Log().back();
    // A new point never reuses a dead one's handle.
    EXPECT_NE(V(rack)->GetAttachmentHandle(false, 0), side);
    EXPECT_EQ(V(rack)->GetAttachmentIndex(V(rack)->GetAttachmentHandle(false, 0)), 0u);
}

TEST_F(Attachments, PointsThatAreNotFiniteAreRefused) {
    Build();
    host::TakeLog();
    EXPECT_EQ(V(rack)->CreateAttachment(false, _V(NAN, 0, 0), _V(0, 1, 0), _V(0, 0, 1), "BAD"),
              nullptr);
    EXPECT_EQ(V(rack)->CreateAttachment(true, _V(0, 0, 0), _V(0, INFINITY, 0), _V(0, 0, 1), "BAD"),
              nullptr);
    EXPECT_EQ(V(rack)->AttachmentCount(false), 2u);
    ASSERT_TRUE(V(rack)->AttachChild(box, side, hook));
    VECTOR3 before, after, pos, dir, rot;
    V(box)->GetGlobalPos(before);
    // Only one component is bad, yet the whole call must be dropped. The exact comparisons below
    // matter: a stored NaN equals nothing, and a box that was placed again could differ by
    // rounding.
    V(rack)->SetAttachmentParams(side, _V(1, 0, 0), _V(1, 0, 0), _V(0, 0, NAN));
    V(rack)->GetAttachmentParams(side, pos, dir, rot);
    EXPECT_EQ(rot.z, 1.0);  // as it was
    V(box)->GetGlobalPos(after);
    EXPECT_EQ(length(after - before), 0.0);
    const std::vector<std::string> log = host::TakeLog();
    // Exactly three lines are expected, two from the refused creations and one from the refused
    // change, so the log has to be emptied at the start of the test.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("not finite") != std::string::npos;
                            }),
              3);
}

// A chain: the crate hangs from the rack's SIDE point, the rack by its HANG point from the
// base's PROBE_OWN point; a second base stands beside it.
class Chain : public HostWorld {
public:
    void SetUp() override {
        // The override replaces the base class's SetUp, so that one is called explicitly, before
        // Build starts to use the world.
        HostWorld::SetUp();
        Build();
    }

    void Build() {
        host::Reset();
        base = Create("Base", "Probe", Landed(0.3, 0.2, 1.0));
        base2 = Create("Base2", "Probe", Landed(0.30001, 0.2, 2.0));
        rack = Create("Rack", "Probe", Flying(_V(7e6, 0, 0), _V(0, 7500, 0)));
        crate = Create("Crate1", "Crate", Flying(_V(7e6, 50, 0), _V(0, 7500, 0)));
        // Rack and crate are created in flight and far from the base, so their place and landed
        // state can only reach them through the two links, from the base to the rack and on to the
        // crate.
        ASSERT_TRUE(V(base)->AttachChild(rack, Point(base, false, 0), Point(rack, true, 0)));
        ASSERT_TRUE(V(rack)->AttachChild(crate, Point(rack, false, 1), Point(crate, true, 0)));
    }

    static ATTACHMENTHANDLE Point(OBJHANDLE v, bool toParent, DWORD i) {
        return V(v)->GetAttachmentHandle(toParent, i);
    }

    // The child hangs at the parent's point: the points coincide, face each other and their
    // rotation references are parallel.
    static void ExpectHanging(OBJHANDLE parent, DWORD point, OBJHANDLE child, const char* what) {
        ATTACHMENTHANDLE c = Point(parent, false, point), p = Point(child, true, 0);
        // The link is checked first, because comparing the geometry of two vessels that are not
        // linked would only add misleading failures.
        ASSERT_EQ(V(parent)->GetAttachmentStatus(c), child) << what;
        VECTOR3 cPos, cDir, cRot, pPos, pDir, pRot, a, b;
        V(parent)->GetAttachmentParams(c, cPos, cDir, cRot);
        V(child)->GetAttachmentParams(p, pPos, pDir, pRot);
        V(parent)->Local2Global(cPos, a);
        V(child)->Local2Global(pPos, b);
        ExpectNear(a, b, 1e-6, std::string(what) + ": points coincide");
        // Directions are brought to unit length because one case sets (1, 1, 0), which is 1.414
        // long. The rotation references are compared as they come, so points used here need
        // references of equal length.
        ExpectNear(unit(GlobalDir(V(child), pDir)), -unit(GlobalDir(V(parent), cDir)), 1e-9,
                   std::string(what) + ": directions");
        ExpectNear(GlobalDir(V(child), pRot), GlobalDir(V(parent), cRot), 1e-9,
                   std::string(what) + ": references");
        ExpectNear(unit(GlobalDir(V(child), crossp(pDir, pRot))),
                   -unit(GlobalDir(V(parent), crossp(cDir, cRot))), 1e-9,
                   std::string(what) + ": third axes");
    }

    OBJHANDLE base = nullptr, base2 = nullptr, rack = nullptr, crate = nullptr;
};

TEST_F(Chain, TheCrateFollowsWhateverMovesTheChain) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> act;
        // A pointer to a member is stored instead of a handle, since each Build makes new vessels.
        // It is resolved after the action has run and so names the base of the current chain.
        OBJHANDLE Chain::*rackParent;
        DWORD rackPoint;
    };
    const Case cases[] = {
        {"the base moves",
         [](Chain& t) {
             VESSELSTATUS2 s = Landed(0.5, -0.1, 2.5);
             V(t.base)->DefSetStateEx(&s);
         },
         &Chain::base, 0},
        {"the base takes another pose",
         [](Chain& t) {
             VESSELSTATUS2 s = Landed(0.5, -0.1, 0);
             s.arot = _V(0.7, -0.4, 1.9);
             V(t.base)->DefSetStateEx(&s);
         },
         &Chain::base, 0},
        {"the base flies and falls",
         [](Chain& t) {
             VESSELSTATUS2 s = Flying(_V(0, 8e6, 0), _V(100, 0, 0));
             s.arot = _V(0.3, 0.2, 0.1);
             V(t.base)->DefSetStateEx(&s);
             host::Step(1.0);
         },
         &Chain::base, 0},
        {"the rack is re-attached to another point of its base",
         [](Chain& t) {
             // The rack is not detached first. An occupied point of the parent is refused, but a
             // child that already hangs elsewhere is moved over, and its crate has to come with
             // it.
             EXPECT_TRUE(
                 V(t.base)->AttachChild(t.rack, Point(t.base, false, 1), Point(t.rack, true, 0)));
         },
         &Chain::base, 1},
        {"the rack is re-attached to another base",
         [](Chain& t) {
             EXPECT_TRUE(
                 V(t.base2)->AttachChild(t.rack, Point(t.base2, false, 1), Point(t.rack, true, 0)));
         },
         &Chain::base2, 1},
        {"the rack's occupied point is moved",
         [](Chain& t) {
             // No step follows, so changing a point in use must place the crate anew within this
             // call.
             V(t.rack)->SetAttachmentParams(Point(t.rack, false, 1), _V(0.5, 3, -2), _V(0, 0, 1),
                                            _V(0, 1, 0));
         },
         &Chain::base, 0},
        {"the base's occupied point is moved",
         [](Chain& t) {
             V(t.base)->SetAttachmentParams(Point(t.base, false, 0), _V(1, 4, 0), _V(1, 1, 0),
                                            _V(0, 0, 1));
         },
         &Chain::base, 0},
        {"DefSetStateEx on the hanging crate",
         [](Chain& t) {
             VESSELSTATUS2 s = Flying(_V(9e6, 0, 0), _V(0, 1, 0));
             // A state set on a hanging vessel must not tear it off: the crate has to be found at
             // the rack's point again, not at 9e6.
             V(t.crate)->DefSetStateEx(&s);
         },
         &Chain::base, 0},
        {"DefSetStateEx on the hanging rack",
         [](Chain& t) {
             VESSELSTATUS2 s = Landed(1.0, 1.0, 1.0);
             V(t.rack)->DefSetStateEx(&s);
         },
         &Chain::base, 0},
    };
    for (const Case& c : cases) {
        Build();  // a fresh chain
        c.act(*this);
        OBJHANDLE parent = this->*c.rackParent;
        ExpectHanging(parent, c.rackPoint, rack, c.what);
        ExpectHanging(rack, 1, crate, c.what);
        // A re-attached child leaves its first point free.
        EXPECT_EQ(V(base)->GetAttachmentStatus(Point(base, false, 0)),
                  parent == base && c.rackPoint == 0 ? rack : nullptr)
            << c.what;
        EXPECT_EQ(Info(crate).parent, "Rack") << c.what;
        EXPECT_EQ(Info(rack).parent, V(parent)->GetName()) << c.what;
    }
}

TEST_F(Chain, ReleasedCargoLeavesAlongThePointsGlobalDirectionOrStaysLanded) {
    // On a landed base the released crate stays landed where it was.
    const VECTOR3 before = EquPos(crate);
    // If the 5.0 took effect, the crate would be about 5 m away after the one-second step.
    ASSERT_TRUE(V(rack)->DetachChild(Point(rack, false, 1), 5.0));
    host::Step(1.0);
    ExpectSamePlace(EquPos(crate), before, "stays where it was");
    EXPECT_EQ(V(crate)->GetFlightStatus() & 1, 1u);
    EXPECT_EQ(Info(crate).parent, "");

    // From a turned carrier in flight it leaves along the point's direction in the global frame.
    VESSELSTATUS2 s = Flying(_V(0, 8e6, 0), _V(100, 0, 0));
    s.arot = _V(0.9, -0.6, 2.1);
    // The rack still hangs from the base and is lifted into flight with it, while the crate
    // released above is no longer part of the chain.
    V(base)->DefSetStateEx(&s);
    ASSERT_TRUE(V(base)->DetachChild(Point(base, false, 0), 3.0));
    VECTOR3 baseVel, rackVel, dir, pos, rot;
    V(base)->GetGlobalVel(baseVel);
    V(rack)->GetGlobalVel(rackVel);
    V(base)->GetAttachmentParams(Point(base, false, 0), pos, dir, rot);
    // Scaling the unit direction makes the expected speed 3.0 whatever length the point's
    // direction has. Both velocities are read after the release, so the check covers their
    // difference and not whether the base was pushed.
    ExpectNear(rackVel, baseVel + GlobalDir(V(base), unit(dir)) * 3.0, 1e-9, "separation");
    EXPECT_EQ(V(rack)->GetFlightStatus() & 1, 0u);
}

TEST_F(Chain, ALoosePointKeepsTheChildsOrientationRelativeToTheParent) {
    ATTACHMENTHANDLE loose =
        V(base2)->CreateAttachment(false, _V(0, 3, 0), _V(0, 1, 0), _V(0, 0, 1), "LOOSE", true);
    VESSELSTATUS2 s = Flying(_V(7e6, 0, 500), _V(0, 0, 0));
    s.arot = _V(1.1, 0.4, -0.8);
    OBJHANDLE box = Create("Box", "Crate", s);
    // The child's orientation in the parent's frame: R_parent^T R_child.
    auto relative = [&] {
        MATRIX3 Rp, Rc;
        V(base2)->GetRotationMatrix(Rp);
        V(box)->GetRotationMatrix(Rc);
        // _M takes its elements row by row, and the first three passed are the first column of Rp.
        // This builds the transpose, which for a rotation is the inverse.
        return mul(_M(Rp.m11, Rp.m21, Rp.m31, Rp.m12, Rp.m22, Rp.m32, Rp.m13, Rp.m23, Rp.m33), Rc);
    };
    // The orientation is taken before the link is made, so round 0 shows that attaching did not
    // turn the box, and round 1 that it turned with its parent.
    const MATRIX3 was = relative();
    ASSERT_TRUE(V(base2)->AttachChild(box, loose, Point(box, true, 0)));
    for (int round = 0; round < 2; ++round) {
        const MATRIX3 now = relative();
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(now.data[k], was.data[k], 1e-9) << "round " << round;
        }
        VECTOR3 a, b, pPos, pDir, pRot;
        V(base2)->Local2Global(_V(0, 3, 0), a);
        V(box)->GetAttachmentParams(Point(box, true, 0), pPos, pDir, pRot);
        V(box)->Local2Global(pPos, b);
        ExpectNear(a, b, 1e-6, "the points coincide");
        VESSELSTATUS2 turn = Landed(0.2, 0.1, 0);
        turn.arot = _V(0.2, 0.5, 0.7);
        V(base2)->DefSetStateEx(&turn);  // the parent turns: the child turns with it
    }

    // Only the parent's point decides: a loose point of the child's own makes no loose link.
    OBJHANDLE other = Create("Other", "Crate", s);
    ATTACHMENTHANDLE looseHook =
        V(other)->CreateAttachment(true, _V(0, 0, 0), _V(0, -1, 0), _V(0, 0, 1), "SLACK", true);
    // Other starts with the same turned attitude as the box did. If the link were loose it would
    // keep that attitude, and the comparison with the parent's axes below would fail.
    ASSERT_TRUE(V(base2)->AttachChild(other, Point(base2, false, 0), looseHook));
    MATRIX3 Rp, Rc;
    V(base2)->GetRotationMatrix(Rp);
    V(other)->GetRotationMatrix(Rc);
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(Rc.data[k], Rp.data[k], 1e-9) << k;  // its hook faces the point: same axes
    }
}

}  // namespace
