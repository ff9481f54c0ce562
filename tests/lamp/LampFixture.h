// A test tree with the lamp module, its real class file and the registry, and the helpers the
// lamp's tests share: finding a lamp's freight object, lifting it into flight, reading its parts.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "Orbitersdk.h"
#include "QernPluginFreight.h"
#include "host/Control.h"
#include "tests/support/RegistryExports.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

const char kLampClass[] = "QERN/LumenCrate";
const char kLampClassFile[] = "Config/Vessels/QERN/LumenCrate.cfg";

class LampFixture : public ::testing::Test {
protected:
    // Links the modules, copies the class file (so a test may rewrite its own copy), opens the
    // tree and binds the registry.
    void Open() {
        tree.Link("Modules/LumenCrate.so");
        tree.Link("Modules/QERN/PluginFreight.so");
        tree.Write(kLampClassFile, BuiltClassFile());
        tree.Open();
        ASSERT_TRUE(registry.Load());
    }

    static std::string BuiltClassFile() {
        std::ifstream in(std::string(QERN_BUILD_ROOT) + "/" + kLampClassFile);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(in) << "the build has no " << kLampClassFile;
        return text.str();
    }

    // A new lamp crate landed level at (lng, lat) with heading hdg.
    OBJHANDLE NewCrate(const char* name, double lng = 0.0, double lat = 0.0, double hdg = 0.0) {
        OBJHANDLE crate = CreateLandedVessel(name, kLampClass, lng, lat, hdg);
        EXPECT_NE(crate, nullptr) << name;
        return crate;
    }

    QERN::PluginFreight* Freight(OBJHANDLE vessel) {
        QERN::PluginFreight* freight = registry.lookup(vessel);
        EXPECT_NE(freight, nullptr) << "no freight for the vessel";
        return freight;
    }

    bool Unpacked(OBJHANDLE vessel) {
        QERN::PluginFreight* freight = Freight(vessel);
        return freight != nullptr && freight->GetFreightInfo().unpacked;
    }

    static host::VesselInfo Info(OBJHANDLE vessel) {
        host::VesselInfo info{};
        EXPECT_TRUE(host::Inspect(vessel, info));
        return info;
    }

    // Puts the vessel in free flight `rise` metres above where it is, at rest, rolled by `tilt`
    // radians about its forward axis.
    static void Lift(OBJHANDLE vessel, double rise, double tilt = 0.0) {
        VESSEL* v = oapiGetVesselInterface(vessel);
        VESSELSTATUS2 status = StatusOf(vessel);
        status.status = 0;
        v->GetGlobalOrientation(status.arot);  // a landed status holds it in the body's axes
        // At rest over the ground: the surface's velocity, which grows with the distance from the
        // axis.
        status.rvel *= 1 + rise / length(status.rpos);
        status.rpos += unit(status.rpos) * rise;
        v->DefSetStateEx(&status);
        if (tilt != 0.0) {
            status = StatusOf(vessel);
            status.arot.z -= tilt;  // arot.z turns about the vessel's own z axis
            v->DefSetStateEx(&status);
        }
    }

    // The vessel's up axis in its local horizon frame: (0, 1, 0) when it stands level.
    static VECTOR3 UpInHorizon(OBJHANDLE vessel) {
        VECTOR3 up;
        oapiGetVesselInterface(vessel)->HorizonRot(_V(0, 1, 0), up);
        return up;
    }

    TempTree tree;
    RegistryExports registry;
};
