// A test tree with a plain carrier vessel (three child-side points, no module), a plain box that
// can hang from it, and the modules the API binds; helpers to place cargo around the carrier and
// read back where it stands.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CargoApi.h"
#include "TempTree.h"
#include "TestVessels.h"
#include "platform/Module.h"

class ApiFixture : public ::testing::Test {
protected:
    // Links the modules asked for, writes the classes, opens the tree and creates "Carrier",
    // landed at carrierLng, carrierLat with carrierHeading (radians).
    void Build(bool cargoModule = true, bool registry = true) {
        if (cargoModule) {
            tree.Link("Modules/QERN/Cargo.so");
        }
        if (registry) {
            tree.Link("Modules/QERN/PluginFreight.so");
        }
        tree.Link("Modules/Tests/ApiTestCargo.so");
        tree.Link("Modules/Tests/ApiTestFreight.so");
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
        OBJHANDLE handle =
            CreateLandedVessel("Carrier", "Carrier", carrierLng, carrierLat, carrierHeading);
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

    // A class of the cargo module (`QERN/Cargo`), of the scripted cargo vessel of the tests
    // (TestCargo.cpp: it starts unpacked, refuses, records its calls as its items say) or of the
    // test freight (TestFreight.cpp), below Config/Vessels/, with its own class items.
    void CargoClass(const std::string& className, const std::string& items, double mass = 50,
                    double size = 1) {
        WriteClass(className, "QERN/Cargo", items, mass, size);
    }
    void TestCargoClass(const std::string& className, const std::string& items, double mass = 50,
                        double size = 1) {
        WriteClass(className, "Tests/ApiTestCargo", items, mass, size);
    }
    void FreightClass(const std::string& className, const std::string& items, double mass = 50,
                      double size = 1) {
        WriteClass(className, "Tests/ApiTestFreight", items, mass, size);
    }
    void WriteClass(const std::string& className, const std::string& module,
                    const std::string& items, double mass, double size) {
        tree.Write("Config/Vessels/" + className + ".cfg",
                   "Module = " + module + "\nSize = " + std::to_string(size) +
                       "\nMass = " + std::to_string(mass) + "\n" + items);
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

    // A new vessel standing level on the ground with the carrier's heading, its centre below the
    // carrier-frame point (x right, z forward).
    OBJHANDLE PlaceBeside(const char* name, const char* className, double x, double z) {
        VECTOR3 global;
        carrier->Local2Global(_V(x, 0, z), global);
        const double lng = std::atan2(global.z, global.x);
        const double lat = std::asin(global.y / length(global));
        OBJHANDLE vessel = CreateLandedVessel(name, className, lng, lat, Info(carrier).heading);
        EXPECT_NE(vessel, nullptr) << name;
        return vessel;
    }

    // A new vessel flying at `position` (global frame) with `velocity`.
    static OBJHANDLE CreateFlying(const char* name, const char* className, const VECTOR3& position,
                                  const VECTOR3& velocity) {
        VESSELSTATUS2 status;
        std::memset(&status, 0, sizeof status);
        status.version = 2;
        char earth[] = "Earth";
        status.rbody = oapiGetGbodyByName(earth);
        status.rpos = position;
        status.rvel = velocity;
        return oapiCreateVesselEx(name, className, &status);
    }

    // Where the vessel's centre stands in the carrier's frame.
    VECTOR3 InCarrierFrame(OBJHANDLE vessel) {
        VECTOR3 global, local;
        oapiGetGlobalPos(vessel, &global);
        carrier->Global2Local(global, local);
        return local;
    }

    static host::VesselInfo Info(OBJHANDLE vessel) {
        host::VesselInfo info{};
        EXPECT_TRUE(host::Inspect(vessel, info));
        return info;
    }
    static host::VesselInfo Info(VESSEL* vessel) { return Info(vessel->GetHandle()); }

    static OBJHANDLE ByName(const char* name) {
        std::string text(name);
        return oapiGetVesselByName(text.data());
    }

    // The cargo operations that a test module ("ApiTestCargo", "ApiTestFreight") recorded since
    // the last call.
    static std::vector<std::string> TakeOperations(const char* module) {
        platform::ModuleHandle handle = platform::FindLoadedModule(module);
        auto count =
            reinterpret_cast<int (*)()>(platform::FindExport(handle, "ApiTestOperationCount"));
        auto operation = reinterpret_cast<const char* (*)(int)>(
            platform::FindExport(handle, "ApiTestOperation"));
        auto clear =
            reinterpret_cast<void (*)()>(platform::FindExport(handle, "ApiTestClearOperations"));
        std::vector<std::string> operations;
        if (count == nullptr || operation == nullptr || clear == nullptr) {
            return operations;
        }
        for (int i = 0; i < count(); ++i) {
            operations.push_back(operation(i));
        }
        clear();
        return operations;
    }

    // The vessel as a cargo vessel (of either cargo module), null when it is none.
    static QERN::CargoVessel* CargoVesselOf(OBJHANDLE vessel) {
        VESSEL* v = oapiGetVesselInterface(vessel);
        return v != nullptr && v->Version() >= 3
                   ? dynamic_cast<QERN::CargoVessel*>(static_cast<VESSEL4*>(v))
                   : nullptr;
    }

    static QERN::CargoData DataOf(OBJHANDLE vessel) {
        QERN::CargoVessel* cargo = CargoVesselOf(vessel);
        EXPECT_NE(cargo, nullptr);
        return cargo != nullptr ? cargo->GetCargoData() : QERN::CargoData();
    }

    // Unpacks a cargo vessel where it is, as a test's starting state.
    static OBJHANDLE Unpacked(OBJHANDLE vessel) {
        QERN::CargoVessel* cargo = CargoVesselOf(vessel);
        EXPECT_TRUE(cargo != nullptr && cargo->Unpack(0));
        return vessel;
    }

    TempTree tree;
    VESSEL* carrier = nullptr;
    double carrierLng = 0.0;
    double carrierLat = 0.0;
    double carrierHeading = 0.0;
};
