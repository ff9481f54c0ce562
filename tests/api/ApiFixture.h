// A test tree with a plain carrier vessel (three child-side points, no module), a plain box that
// can hang from it, and the modules the API binds.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "CargoApi.h"
#include "TempTree.h"
#include "TestVessels.h"

class ApiFixture : public ::testing::Test {
protected:
    // Links the modules asked for, writes the classes, opens the tree and creates "Carrier".
    void Build(bool cargoModule = true, bool registry = true) {
        if (cargoModule) {
            tree.Link("Modules/QERN/Cargo.so");
        }
        if (registry) {
            tree.Link("Modules/QERN/PluginFreight.so");
        }
        tree.Write("Config/Vessels/Carrier.cfg",
                   "Size = 5\nMass = 1000\n"
                   "BEGIN_ATTACHMENT\n"
                   "C 0 0 0  0 1 0  0 0 1  S0\n"
                   "C 2 0 0  0 1 0  0 0 1  S1\n"
                   "C 4 0 0  0 1 0  0 0 1  S2\n"
                   "END_ATTACHMENT\n");
        tree.Write("Config/Vessels/Box.cfg",
                   "Size = 1\nMass = 100\n"
                   "BEGIN_ATTACHMENT\n"
                   "P 0 0 0  0 -1 0  0 0 1  QERN\n"
                   "END_ATTACHMENT\n");
        tree.Open();
        OBJHANDLE handle = CreateLandedVessel("Carrier", "Carrier");
        ASSERT_NE(handle, nullptr);
        carrier = oapiGetVesselInterface(handle);
        ASSERT_NE(carrier, nullptr);
        host::TakeLog();
    }

    std::unique_ptr<QERN::VesselAPI> MakeApi() {
        return std::unique_ptr<QERN::VesselAPI>(
            static_cast<QERN::VesselAPI*>(QERN::Vessel::CreateInstance(carrier)));
    }

    ATTACHMENTHANDLE Point(int index) {
        return carrier->GetAttachmentHandle(false, static_cast<DWORD>(index));
    }

    // A new vessel of `className` hung at the carrier's child-side point `index`.
    OBJHANDLE Hang(const char* name, const char* className, int index) {
        OBJHANDLE child = CreateLandedVessel(name, className, 0.001, 0.0);
        EXPECT_NE(child, nullptr) << name;
        if (child == nullptr) {
            return nullptr;
        }
        VESSEL* vessel = oapiGetVesselInterface(child);
        EXPECT_TRUE(carrier->AttachChild(child, Point(index), vessel->GetAttachmentHandle(true, 0)))
            << name;
        return child;
    }

    TempTree tree;
    VESSEL* carrier = nullptr;
};
