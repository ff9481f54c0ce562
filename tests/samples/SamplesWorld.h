// A simulator tree with the classes of the sample-like test modules (TestModules/Samples/), each
// linked into Modules/ as a real tree holds it, and helpers that make them and read the events
// they post.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/Control.h"
#include "tests/support/TempTree.h"

class SamplesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"SailMesh", "NavRadio", "CockpitPanel", "LuaGlue", "SampleTank", "SampleStack"}) {
            tree.LinkAs(std::string("TestModules/Samples/") + name + ".so",
                        std::string("Modules/") + name + ".so");
            tree.Write(std::string("Config/Vessels/") + name + ".cfg",
                       std::string("Module = ") + name + "\n");
        }
        tree.Open();
    }

    void TearDown() override { host::Reset(); }

    // A vessel of the class standing in open space, 10 km above the Earth's surface.
    static OBJHANDLE Make(const char* name, const char* cls, const VECTOR3& offset = {}) {
        VESSELSTATUS2 s{};
        s.version = 2;
        s.rbody = oapiGetGbodyByName(const_cast<char*>("Earth"));
        s.rpos = _V(0, kEarthRadius + 10e3, 0) + offset;
        return oapiCreateVesselEx(name, cls, &s);
    }

    // The events posted since the last call that start with PREFIX.
    static std::vector<std::string> Events(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& e : host::TakeEvents()) {
            if (e.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(e);
            }
        }
        return found;
    }

    static bool LogHas(const std::string& text) {
        const auto& log = host::Log();
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    static constexpr double kEarthRadius = 6371010.0;

    TempTree tree;
};
