// Fuzz target: the host's scenario reader, with the modules' own clbkLoadStateEx on top (the lamp
// crate's "Unpacked", the cargo module's "Unpacked" and "ResourceMass", the XR-2's bay doors),
// then the scene saved, loaded again and stepped.
//
// Input: the text of a scenario file. The tree holds the demo's classes: the catalogue's cargo
// with the lamp crate, plain vessels, a fuel station, the XR-2 and the payload rack with the
// sound kit.
// Checked: a scenario file that opens always loads; every vessel then hangs at one point of one
// vessel or at none and stands at a finite position with a finite velocity and orientation (the
// dictionary scenario_reader.dict offers the numbers that would break them); the saved scene
// loads again with the same vessels in the same order, of the same classes, hanging from the
// same vessels at the same points, landed or flying as before (a carriage return inside a name
// comes back a blank); stepping keeps every state finite; no sanitizer report, no leak.
#include <cmath>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "fuzz/support/FuzzTree.h"
#include "fuzz/support/WorldSnapshot.h"
#include "host/Control.h"
#include "tests/support/TreeFiles.h"

namespace {

using fuzz::Check;

const int kFrames = 3;
const double kFrameSeconds = 0.5;

fuzz::FuzzTree& Tree() {
    static fuzz::FuzzTree* tree = [] {
        auto* t = new fuzz::FuzzTree;
        for (const char* module : {"QERN/Cargo", "QERN/PluginFreight", "PayloadRack",
                                   "XR2Ravenstar", "DynamicXRSound", "LumenCrate"}) {
            t->Link(std::string("Modules/") + module + ".so");
        }
        t->Link("Config/Vessels/QERN");
        for (const char* cls : {"FuelStation", "PayloadRack", "WeatherProbe", "XR2Ravenstar"}) {
            t->Link(std::string("Config/Vessels/") + cls + ".cfg");
        }
        // Two plain classes without a module, a carrier and a crate, so that inputs also reach
        // the host's own attachment lines.
        t->Write("Config/Vessels/Flatbed.cfg", tree_files::kPlainFlatbedItems);
        t->Write("Config/Vessels/SupplyCrate.cfg", tree_files::kPlainCrateItems);
        t->Link("XRSound");
        t->Open();
        return t;
    }();
    return *tree;
}

// The vessels in list order, with what a save keeps exactly: name, class, where each hangs, and
// whether it is landed.
struct Listed {
    std::string name;
    fuzz::VesselState state;
};

std::vector<Listed> ListVessels() {
    const fuzz::WorldSnapshot snapshot = fuzz::TakeSnapshot();
    std::vector<Listed> vessels;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
        const std::string name = vessel->GetName();
        auto found = snapshot.find(name);
        if (found != snapshot.end()) {
            vessels.push_back({name, found->second});
        }
    }
    return vessels;
}

bool Finite(const VECTOR3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckPlaces(const char* when) {
    fuzz::CheckOnePlaceEach();
    for (const Listed& v : ListVessels()) {
        Check(Finite(v.state.pos), std::string("a vessel stands nowhere ") + when,
              fuzz::Describe(v.name, v.state));
        std::string name = v.name;
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByName(name.data()));
        VECTOR3 vel;
        MATRIX3 rot;
        vessel->GetGlobalVel(vel);
        vessel->GetRotationMatrix(rot);
        bool turned = true;
        for (double d : rot.data) {
            turned = turned && std::isfinite(d);
        }
        Check(Finite(vel) && turned, std::string("a vessel moves or faces nowhere ") + when,
              fuzz::Describe(v.name, v.state));
    }
}

// A name as a scenario keeps it: a carriage return inside it is written as a blank, so that no
// line of the file can break.
std::string AsSaved(std::string name) {
    for (char& c : name) {
        if (c == '\r') {
            c = ' ';
        }
    }
    return name;
}

std::string Describe(const std::vector<Listed>& vessels) {
    std::string text;
    for (const Listed& v : vessels) {
        text += "\n  " + fuzz::Describe(v.name, v.state);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzTree& tree = Tree();
    tree.Write("Scenarios/Fuzz.scn", std::string(reinterpret_cast<const char*>(data), size));

    host::Reset();
    Check(host::LoadScenario("Fuzz"), "a scenario file that opens did not load");
    host::EndFrame();
    CheckPlaces("after loading");
    const std::vector<Listed> loaded = ListVessels();

    Check(host::SaveScenario("FuzzSaved"), "the scene was not saved");
    host::Reset();
    Check(host::LoadScenario("FuzzSaved"), "the saved scene did not load");
    host::EndFrame();
    CheckPlaces("after loading the saved scene");
    const std::vector<Listed> reloaded = ListVessels();
    bool same = loaded.size() == reloaded.size();
    for (size_t i = 0; same && i < loaded.size(); ++i) {
        const fuzz::VesselState& a = loaded[i].state;
        const fuzz::VesselState& b = reloaded[i].state;
        same = AsSaved(loaded[i].name) == reloaded[i].name && AsSaved(a.className) == b.className &&
               AsSaved(a.parent) == b.parent && a.parentPoint == b.parentPoint &&
               a.landed == b.landed;
    }
    Check(same, "the saved scene loads other vessels",
          "loaded:" + Describe(loaded) + "\nsaved and loaded:" + Describe(reloaded));

    for (int i = 0; i < kFrames; ++i) {
        host::Step(kFrameSeconds);
    }
    CheckPlaces("after stepping");
    host::Reset();
    return 0;
}
