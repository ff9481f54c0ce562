// What the add-on's files ask of the simulator: its scenario loads without a warning where the
// products the pilot's manual names are installed (here their stand-ins), and every mesh that
// its vessels show, the lamp packed and unpacked, is one the add-on carries or one the cargo
// module's, as the manual says.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/Control.h"
#include "tests/packaging/Packages.h"
#include "tests/support/RunSim.h"
#include "tests/support/TempTree.h"

namespace {

// The meshes of the cargo module that the lamp crate shows while packed.
const std::set<std::string> kCargoModuleMeshes = {"QERN/Container3"};

TEST(AddonContent, ScenarioLoadsWithoutAWarning) {
    TempTree work;
    const SimRun run =
        RunSim(work.Path(), {"--root", QERN_BUILD_ROOT, "QERN/Rack at the Cape"}, "log\nvessels\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.Lines("log").empty()) << run.out;
    EXPECT_EQ(run.Lines("vessel").size(), 5u) << run.out;
}

TEST(AddonContent, EveryMeshShownIsTheAddonsOrTheCargoModules) {
    TempTree tree;
    for (const char* part : {"Modules/PayloadRack.so", "Config/Vessels/PayloadRack.cfg",
                             "Modules/LumenCrate.so", "Config/Vessels/QERN/LumenCrate.cfg",
                             "Modules/QERN/PluginFreight.so", "Modules/QERN/Cargo.so"}) {
        tree.Link(part);
    }
    tree.Write("Scenarios/Meshes.scn",
               "BEGIN_SHIPS\n"
               "Rack:PayloadRack\n  STATUS Landed Earth\n  POS -80.675 28.52\n  HEADING 0\nEND\n"
               "Packed:QERN/LumenCrate\n  STATUS Landed Earth\n  POS -80.675 28.5201\n"
               "  HEADING 0\nEND\n"
               "Unpacked:QERN/LumenCrate\n  STATUS Landed Earth\n  POS -80.675 28.5202\n"
               "  HEADING 0\n  Unpacked 1\nEND\n"
               "END_SHIPS\n");
    tree.Open();
    ASSERT_TRUE(host::LoadScenario("Meshes"));
    const std::set<std::string> addon = AddonFiles();
    std::set<std::string> shown;
    for (const char* name : {"Rack", "Packed", "Unpacked"}) {
        std::string vessel = name;
        OBJHANDLE handle = oapiGetVesselByName(&vessel[0]);
        ASSERT_NE(handle, nullptr) << name;
        for (const std::string& mesh : host::Meshes(handle)) {
            if (!mesh.empty()) {
                shown.insert(mesh);
                EXPECT_TRUE(addon.count("Meshes/" + mesh + ".msh") == 1 ||
                            kCargoModuleMeshes.count(mesh) == 1)
                    << name << " shows the mesh " << mesh << ", which nobody installs";
            }
        }
    }
    // The rack's, the crate's and the lamp's: each configuration was seen.
    EXPECT_EQ(shown, (std::set<std::string>{"PayloadRack", "QERN/Container3", "QERN/Lamp"}));
    host::Reset();
}

}  // namespace
