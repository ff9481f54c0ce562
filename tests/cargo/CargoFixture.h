// A test tree holding the real cargo module, with cargo classes of the test's own below
// Config/Vessels/QERN, and what a test reads back from a cargo vessel.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QernCargoVessel.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

class CargoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Link("Modules/QERN/Cargo.so");
        tree.Open();
    }

    // Writes the class "QERN/<name>": the module line, then `items`.
    void WriteClass(const std::string& name, const std::string& items) const {
        tree.Write("Config/Vessels/QERN/" + name + ".cfg", "Module = QERN/Cargo\n" + items);
    }

    // A cargo of the class "QERN/<className>" landed at (lng, lat) with heading hdg.
    static QERN::CargoVessel* Create(const std::string& name, const std::string& className,
                                     double lng = 0.0, double lat = 0.0, double hdg = 0.0) {
        OBJHANDLE handle =
            CreateLandedVessel(name.c_str(), ("QERN/" + className).c_str(), lng, lat, hdg);
        EXPECT_NE(handle, nullptr) << name;
        return handle != nullptr ? AsCargo(handle) : nullptr;
    }

    static QERN::CargoVessel* AsCargo(OBJHANDLE handle) {
        return static_cast<QERN::CargoVessel*>(
            static_cast<VESSEL4*>(oapiGetVesselInterface(handle)));
    }

    static host::VesselInfo Info(const VESSEL* vessel) {
        host::VesselInfo info{};
        EXPECT_TRUE(host::Inspect(vessel->GetHandle(), info));
        return info;
    }

    // Position of the cargo's attachment point 0, in its own frame.
    static VECTOR3 AttachmentPosition(const VESSEL* vessel) {
        VECTOR3 pos{}, dir{}, rot{};
        vessel->GetAttachmentParams(vessel->GetAttachmentHandle(true, 0), pos, dir, rot);
        return pos;
    }

    // Every field of the record but the module's own notes.
    static void ExpectData(const QERN::CargoData& actual, const QERN::CargoData& expected) {
        EXPECT_EQ(actual.type, expected.type);
        EXPECT_EQ(actual.resource, expected.resource);
        EXPECT_DOUBLE_EQ(actual.resourceMass, expected.resourceMass);
        EXPECT_EQ(actual.unpackingType, expected.unpackingType);
        EXPECT_EQ(actual.spawnCount, expected.spawnCount);
        EXPECT_EQ(actual.unpacked, expected.unpacked);
        EXPECT_EQ(actual.breathable, expected.breathable);
        EXPECT_DOUBLE_EQ(actual.unpackedHeight, expected.unpackedHeight);
        EXPECT_EQ(actual.spawnModule, expected.spawnModule);
        EXPECT_EQ(actual.unpackingMode, expected.unpackingMode);
        EXPECT_EQ(actual.unpackingDelay, expected.unpackingDelay);
    }

    // The module's log lines since the last call.
    static std::vector<std::string> CargoLog() { return TakeLogLines("QERN Cargo: "); }

    TempTree tree;
};
