// A simulator tree with a plain class (no module), a probe class whose module reports its
// callbacks as host events, and helpers that create vessels standing or flying.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Orbitersdk.h"
#include "host/Control.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestVessels.h"

class HostWorld : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Write("Config/Vessels/Plain.cfg", "Size = 2\nMass = 100\n");
        tree.Write("Config/Vessels/Crate.cfg",
                   "Size = 1\nMass = 50\n"
                   "BEGIN_ATTACHMENT\n"
                   "P  0 -1 0   0 -1 0   0 0 1   HOOK\n"
                   "END_ATTACHMENT\n");
        tree.Write("Config/Vessels/Probe.cfg",
                   "Module = HostProbe\nSize = 1.5\nMass = 500\nMeshName = ProbeMesh\n"
                   "ProbeItem = hello\n"
                   "BEGIN_ATTACHMENT\n"
                   "P  0 -1 0   0 -1 0   0 0 1   HANG ; hangs by its base\n"
                   "C  1 0 0    1 0 0    0 0 1   SIDE\n"
                   "END_ATTACHMENT\n");
        std::filesystem::create_directories(tree.Path() + "/Modules");
        std::filesystem::create_symlink(std::string(QERN_BUILD_ROOT) + "/TestModules/HostProbe.so",
                                        tree.Path() + "/Modules/HostProbe.so");
        tree.Open();
    }

    static VESSELSTATUS2 Landed(double lng, double lat, double hdg) {
        VESSELSTATUS2 s{};
        s.version = 2;
        s.status = 1;
        s.rbody = oapiGetGbodyByName(const_cast<char*>("Earth"));
        s.surf_lng = lng;
        s.surf_lat = lat;
        s.surf_hdg = hdg;
        // The angles above are radians. This constant in arot.x asks for a level stand, so no real
        // rotation is filled in.
        s.arot.x = host::kStandLevelArot;
        return s;
    }

    static VESSELSTATUS2 Flying(const VECTOR3& rpos, const VECTOR3& rvel) {
        VESSELSTATUS2 s{};
        s.version = 2;
        s.status = 0;
        s.rbody = oapiGetGbodyByName(const_cast<char*>("Earth"));
        s.rpos = rpos;
        s.rvel = rvel;
        return s;
    }

    static OBJHANDLE Create(const char* name, const char* cls, const VESSELSTATUS2& s) {
        return oapiCreateVesselEx(name, cls, &s);
    }

    static VESSEL* V(OBJHANDLE h) { return oapiGetVesselInterface(h); }

    static host::VesselInfo Info(OBJHANDLE h) {
        host::VesselInfo info{};
        // A non-fatal check, since ASSERT cannot be used in a function that returns a value; after
        // a failure the caller still gets info.
        EXPECT_TRUE(host::Inspect(h, info));
        return info;
    }

    // Where the vessel stands on its turning body: longitude, latitude [rad] and distance from the
    // centre [m].
    static VECTOR3 EquPos(OBJHANDLE h) {
        VECTOR3 p{};
        oapiGetVesselInterface(h)->GetEquPos(p.x, p.y, p.z);
        return p;
    }

    // Whether a and b are the same place on the body (1e-12 rad is 6 micrometres on Earth).
    static void ExpectSamePlace(const VECTOR3& a, const VECTOR3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-12) << what;
        EXPECT_NEAR(a.y, b.y, 1e-12) << what;
        EXPECT_NEAR(a.z, b.z, 1e-6) << what;
    }

    // Loads the system "Turning": the simulator's Earth and Moon, with their sizes, masses and
    // sidereal periods, and Earth's axis tilt (the built-in bodies do not turn).
    void OpenTurningSystem() {
        tree.Write("Config/Turning.cfg", "Planet1 = Earth\nEarth:Moon1 = Moon\n");
        tree.Write("Config/Earth.cfg",
                   "Size = 6.37101e6\nMass = 5.973698968e24\nSidRotPeriod = 86164.10132\n"
                   "SidRotOffset = 4.89496121\nObliquity = 0.4090928023\n");
        tree.Write("Config/Moon.cfg",
                   "Size = 1.738e6\nMass = 7.347673176e22\nSidRotPeriod = 2360588.15\n");
        tree.Write("Scenarios/Turning.scn",
                   "BEGIN_ENVIRONMENT\n  System Turning\nEND_ENVIRONMENT\n");
        ASSERT_TRUE(host::LoadScenario("Turning"));
    }

    // Metres; tests divide by it to turn distances on the ground into radians.
    static constexpr double kEarthRadius = 6371010.0;

    TempTree tree;
};
