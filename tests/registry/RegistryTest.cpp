// The registry's one process-wide list: the answers of a walk in insertion order (the earliest
// match, duplicates, removal, changed handles), found asking only the freight found, with
// entries from this executable and from a vessel module.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/support/RegistryExports.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

namespace {

// Which entries a lookup asked, in order: fakes record themselves, module freights their vessel.
std::vector<const void*> asked;

class FakeFreight : public QERN::PluginFreight {
public:
    FakeFreight() : handle(this) {}

    QERN::FreightInfo GetFreightInfo() override { return QERN::FreightInfo(); }
    OBJHANDLE GetFreightHandle() override {
        asked.push_back(this);
        return handle;
    }
    ATTACHMENTHANDLE GetFreightAttachment() override { return nullptr; }

    OBJHANDLE handle;  // stands for a vessel: any distinct value does
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Link("Modules/QERN/PluginFreight.so");
        tree.Link("Modules/Tests/ApiTestFreight.so");
        tree.Write("Config/Vessels/QERN/TestFreight.cfg",
                   "Module = Tests/ApiTestFreight\nSize = 1\nMass = 40\n");
        tree.Open();
        ASSERT_TRUE(registry.Load());
        asked.clear();
    }

    // The entries asked by a lookup of `handle`, and its answer.
    std::vector<const void*> Ask(OBJHANDLE handle, QERN::PluginFreight** found = nullptr) {
        asked.clear();
        QERN::PluginFreight* answer = registry.lookup(handle);
        if (found != nullptr) {
            *found = answer;
        }
        return asked;
    }

    TempTree tree;
    RegistryExports registry;
};

using Seen = std::vector<const void*>;

TEST_F(RegistryTest, EmptyListFindsNothingAndDeletesNothing) {
    int token = 0;
    QERN::PluginFreight* found = nullptr;
    EXPECT_EQ(Ask(&token, &found), Seen{});
    EXPECT_EQ(found, nullptr);
    // Removal never calls into the object, so any pointer is harmless.
    registry.remove(reinterpret_cast<QERN::PluginFreight*>(&token));
    EXPECT_EQ(registry.lookup(&token), nullptr);
}

TEST_F(RegistryTest, EachFreightIsFoundByItsHandleAskingOnlyIt) {
    auto a = std::make_unique<FakeFreight>();
    auto b = std::make_unique<FakeFreight>();
    auto c = std::make_unique<FakeFreight>();
    QERN::PluginFreight* found = nullptr;
    Ask(a->handle);  // the first lookup asks every new freight its handle
    EXPECT_EQ(Ask(b->handle, &found), Seen{b.get()}) << "a hit is confirmed by the freight alone";
    EXPECT_EQ(found, b.get());

    b.reset();  // deregisters
    EXPECT_EQ(Ask(c->handle, &found), Seen{c.get()});
    EXPECT_EQ(found, c.get());
    int ordinary = 0;
    EXPECT_EQ(Ask(&ordinary, &found), Seen{}) << "a vessel that is no freight asks none";
    EXPECT_EQ(found, nullptr);
}

// The answers of a walk from the front asking every entry: the earliest match wins, a removed
// entry is never found, a changed handle is found by what the freight answers now.
TEST_F(RegistryTest, AnswersAreThoseOfAWalkInInsertionOrder) {
    auto a = std::make_unique<FakeFreight>();
    auto b = std::make_unique<FakeFreight>();
    auto c = std::make_unique<FakeFreight>();
    int shared = 0;
    b->handle = &shared;
    c->handle = &shared;
    EXPECT_EQ(registry.lookup(&shared), b.get()) << "the earlier of two sharing a handle";
    c.reset();
    EXPECT_EQ(registry.lookup(&shared), b.get());
    auto d = std::make_unique<FakeFreight>();
    d->handle = &shared;
    registry.remove(b.get());  // b stays alive, out of the list
    EXPECT_EQ(registry.lookup(&shared), d.get()) << "the later takes over from a removed one";
    registry.remove(d.get());
    EXPECT_EQ(registry.lookup(&shared), nullptr) << "a removed freight is never found";

    // a, found by its handle once, changes it: its old handle finds nothing, its new one finds a.
    OBJHANDLE old = a->handle;
    ASSERT_EQ(registry.lookup(old), a.get());
    int moved = 0;
    a->handle = &moved;
    EXPECT_EQ(registry.lookup(old), nullptr);
    EXPECT_EQ(registry.lookup(&moved), a.get());
    // A freight answering no vessel at first is asked again until it answers one.
    auto late = std::make_unique<FakeFreight>();
    OBJHANDLE its = late->handle;
    late->handle = nullptr;
    EXPECT_EQ(registry.lookup(&moved), a.get());
    late->handle = its;
    EXPECT_EQ(registry.lookup(its), late.get());
    // A changed handle another freight already answers: the earlier of the two wins.
    late->handle = &moved;
    EXPECT_EQ(registry.lookup(its), nullptr);
    EXPECT_EQ(registry.lookup(&moved), a.get());
    registry.remove(a.get());
    EXPECT_EQ(registry.lookup(&moved), late.get());
}

TEST_F(RegistryTest, DuplicatesStandTwiceAndGoOneDeleteAtATime) {
    auto a = std::make_unique<FakeFreight>();
    auto b = std::make_unique<FakeFreight>();
    registry.add(a.get());  // list: a, b, a

    registry.remove(a.get());  // the first a goes: b, a
    EXPECT_EQ(registry.lookup(a->handle), a.get());
    EXPECT_EQ(registry.lookup(b->handle), b.get());

    registry.remove(a.get());  // b
    EXPECT_EQ(registry.lookup(a->handle), nullptr);
    EXPECT_EQ(registry.lookup(b->handle), b.get());
}

// Many freights made and destroyed in turn, as lamp crates are unpacked and packed: the list is
// compacted under the lookups and every answer stays right.
TEST_F(RegistryTest, ChurnKeepsEveryAnswer) {
    std::vector<std::unique_ptr<FakeFreight>> alive;
    std::vector<OBJHANDLE> gone;
    for (int round = 0; round < 200; ++round) {
        alive.push_back(std::make_unique<FakeFreight>());
        alive.push_back(std::make_unique<FakeFreight>());
        int dying = round * 7 % static_cast<int>(alive.size());
        // A fake's handle is its own address: a freight made later may stand there again.
        gone.push_back(alive[dying]->handle);
        alive.erase(alive.begin() + dying);
        if (round % 3 == 0) {
            for (const auto& f : alive) {
                ASSERT_EQ(registry.lookup(f->handle), f.get()) << "round " << round;
            }
        }
    }
    for (OBJHANDLE h : gone) {
        auto holder =
            std::find_if(alive.begin(), alive.end(), [&](const auto& f) { return f->handle == h; });
        EXPECT_EQ(registry.lookup(h), holder != alive.end() ? holder->get() : nullptr);
    }
}

TEST_F(RegistryTest, DeletingAPointerNeverAddedChangesNothing) {
    auto a = std::make_unique<FakeFreight>();
    auto b = std::make_unique<FakeFreight>();
    int stranger = 0;
    registry.remove(reinterpret_cast<QERN::PluginFreight*>(&stranger));
    EXPECT_EQ(registry.lookup(a->handle), a.get());
    EXPECT_EQ(registry.lookup(b->handle), b.get());
}

TEST_F(RegistryTest, NullHandleAndNullEntryFindNothing) {
    FakeFreight unbound;
    unbound.handle = nullptr;  // a freight that answers no vessel
    registry.add(nullptr);
    QERN::PluginFreight* found = &unbound;
    EXPECT_EQ(Ask(nullptr, &found), Seen{});
    EXPECT_EQ(found, nullptr);
    auto a = std::make_unique<FakeFreight>();
    EXPECT_EQ(registry.lookup(a->handle), a.get());
}

TEST_F(RegistryTest, OneListServesThisExecutableAndAVesselModule) {
    QERN::platform::ModuleHandle module =
        QERN::platform::LoadModule("Modules/Tests/ApiTestFreight.dll");
    ASSERT_NE(module, nullptr);
    auto callCount =
        reinterpret_cast<int (*)()>(QERN::platform::FindExport(module, "ApiTestFreightCallCount"));
    auto call = reinterpret_cast<OBJHANDLE (*)(int)>(
        QERN::platform::FindExport(module, "ApiTestFreightCall"));
    auto clearCalls = reinterpret_cast<void (*)()>(
        QERN::platform::FindExport(module, "ApiTestFreightClearCalls"));
    ASSERT_TRUE(callCount && call && clearCalls);

    auto a = std::make_unique<FakeFreight>();
    OBJHANDLE moduleFreight = CreateLandedVessel("Freight1", "QERN/TestFreight");
    ASSERT_NE(moduleFreight, nullptr);
    auto b = std::make_unique<FakeFreight>();

    clearCalls();
    QERN::PluginFreight* found = nullptr;
    Ask(b->handle, &found);
    EXPECT_EQ(found, b.get());
    ASSERT_EQ(callCount(), 1) << "the module's new freight was asked its handle";
    EXPECT_EQ(call(0), moduleFreight);

    found = registry.lookup(moduleFreight);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetFreightHandle(), moduleFreight);

    // Deleting the vessel deregisters it in its module; the fakes stay.
    oapiDeleteVessel(moduleFreight);
    host::EndFrame();
    clearCalls();
    EXPECT_EQ(registry.lookup(moduleFreight), nullptr);
    EXPECT_EQ(registry.lookup(a->handle), a.get());
    EXPECT_EQ(registry.lookup(b->handle), b.get());
    EXPECT_EQ(callCount(), 0);
    QERN::platform::ReleaseModule(module);
}

}  // namespace
