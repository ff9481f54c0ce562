// The registry's one process-wide list: insertion order, duplicates, removal, and the order in
// which a lookup asks the entries, with entries from this executable and from a vessel module.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RegistryExports.h"
#include "TempTree.h"
#include "TestVessels.h"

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

TEST_F(RegistryTest, LookupAsksInInsertionOrderAndStopsAtTheFirstMatch) {
    auto a = std::make_unique<FakeFreight>();
    auto b = std::make_unique<FakeFreight>();
    auto c = std::make_unique<FakeFreight>();
    QERN::PluginFreight* found = nullptr;
    EXPECT_EQ(Ask(b->handle, &found), (Seen{a.get(), b.get()}));
    EXPECT_EQ(found, b.get());

    b.reset();  // deregisters
    EXPECT_EQ(Ask(c->handle, &found), (Seen{a.get(), c.get()}));
    EXPECT_EQ(found, c.get());
    int ordinary = 0;
    EXPECT_EQ(Ask(&ordinary, &found), (Seen{a.get(), c.get()})) << "every entry was asked";
    EXPECT_EQ(found, nullptr);
}

TEST_F(RegistryTest, DuplicatesStandTwiceAndGoOneDeleteAtATime) {
    auto a = std::make_unique<FakeFreight>();
    auto b = std::make_unique<FakeFreight>();
    registry.add(a.get());  // list: a, b, a

    registry.remove(a.get());  // the first a goes: b, a
    QERN::PluginFreight* found = nullptr;
    EXPECT_EQ(Ask(a->handle, &found), (Seen{b.get(), a.get()}));
    EXPECT_EQ(found, a.get());

    registry.remove(a.get());  // b
    EXPECT_EQ(Ask(a->handle, &found), Seen{b.get()});
    EXPECT_EQ(found, nullptr);
}

TEST_F(RegistryTest, DeletingAPointerNeverAddedChangesNothing) {
    auto a = std::make_unique<FakeFreight>();
    auto b = std::make_unique<FakeFreight>();
    int stranger = 0;
    registry.remove(reinterpret_cast<QERN::PluginFreight*>(&stranger));
    EXPECT_EQ(Ask(b->handle), (Seen{a.get(), b.get()}));
}

TEST_F(RegistryTest, NullHandleAndNullEntryFindNothing) {
    FakeFreight unbound;
    unbound.handle = nullptr;  // a freight that answers no vessel
    registry.add(nullptr);
    QERN::PluginFreight* found = &unbound;
    EXPECT_EQ(Ask(nullptr, &found), Seen{});
    EXPECT_EQ(found, nullptr);
    auto a = std::make_unique<FakeFreight>();
    EXPECT_EQ(Ask(a->handle, &found), (Seen{&unbound, a.get()}));
    EXPECT_EQ(found, a.get());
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
    EXPECT_EQ(Ask(b->handle, &found), (Seen{a.get(), b.get()}));
    ASSERT_EQ(callCount(), 1) << "the module's freight stands between a and b";
    EXPECT_EQ(call(0), moduleFreight);

    found = registry.lookup(moduleFreight);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetFreightHandle(), moduleFreight);

    // Deleting the vessel deregisters it in its module; the fakes stay.
    oapiDeleteVessel(moduleFreight);
    host::EndFrame();
    clearCalls();
    EXPECT_EQ(Ask(b->handle), (Seen{a.get(), b.get()}));
    EXPECT_EQ(callCount(), 0);
    QERN::platform::ReleaseModule(module);
}

}  // namespace
