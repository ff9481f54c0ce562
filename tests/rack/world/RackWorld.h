// A simulator tree with the payload rack, the XR-2 and the sound kit, and the rack as its pilot
// meets it: keys pressed on the focus vessel, the HUD page read back, the sounds heard.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/Control.h"
#include "tests/support/TempTree.h"

// The page on a 1920 x 1080 HUD: its first line and its message line.
const int kHudTop = 112;
const int kMessageY = kHudTop + 252;

// A vessel block standing landed facing east, by default at the Cape (POS in degrees), with more
// lines of its own.
inline std::string Landed(const std::string& header, double lng = -80.675, double lat = 28.52,
                          const std::string& extra = "") {
    char pos[64];
    std::snprintf(pos, sizeof pos, "%.9f %.9f", lng, lat);
    return header + "\n  STATUS Landed Earth\n  POS " + pos + "\n  HEADING 90\n" + extra + "END\n";
}

// An XR-2 at the Cape with its tanks half full.
inline std::string Xr2(const std::string& extra = "",
                       const std::string& header = "XR2:XR2Ravenstar") {
    return Landed(header, -80.675, 28.52, "  PRPLEVEL 0:0.5 1:0.5 2:0.5\n" + extra);
}

// A rack named `name` of class `cls` hanging in the bay (child-side point 0) of `parent`.
inline std::string RackIn(const std::string& parent, const std::string& name = "Rack",
                          const std::string& cls = "PayloadRack") {
    return Landed(name + ":" + cls, -80.675, 28.52, "  ATTACHED 0:0," + parent + "\n");
}

// What RackWorld::LinkTree leaves out of the tree.
struct Without {
    bool cargoModule = false;  // the rack's API is then unbound
    bool soundKit = false;
    bool waves = false;
    bool xr2 = false;
};

// Public, so that the arrangements of table-driven tests can use it.
class RackWorld : public ::testing::Test {
public:
    // Links what a rack needs into the tree: its module and class, the XR-2, the sound kit with
    // its waves and the cargo API's modules.
    void LinkTree(const Without& without = Without()) {
        tree.Link("Modules/PayloadRack.so");
        tree.Link("Config/Vessels/PayloadRack.cfg");
        tree.Link("Modules/QERN/PluginFreight.so");
        if (!without.xr2) {
            tree.Link("Modules/XR2Ravenstar.so");
            tree.Link("Config/Vessels/XR2Ravenstar.cfg");
        }
        if (!without.cargoModule) {
            tree.Link("Modules/QERN/Cargo.so");
        }
        if (!without.soundKit) {
            tree.Link("Modules/DynamicXRSound.so");
        }
        if (!without.waves) {
            tree.Link("XRSound");
        }
    }

    // A rack class of the test's own, like PayloadRack but with `realism` for its "RealismMode"
    // lines ("" for none).
    void WriteRackClass(const std::string& cls, const std::string& realism) const {
        tree.Write("Config/Vessels/" + cls + ".cfg",
                   "Module = PayloadRack\nSize = 2.5\nMass = 450\n" + realism +
                       "BEGIN_ATTACHMENT\nP  0 -0.8096 0   0 -1 0   0 0 1   XR2BAY\n"
                       "END_ATTACHMENT\n");
    }

    static Without WithoutXr2() {
        Without without;
        without.xr2 = true;
        return without;
    }

    // A cargo class QERN/<name> of the cargo module (so also a catalogue entry) with more items.
    void CargoClass(const std::string& name, const std::string& items) const {
        tree.Write("Config/Vessels/QERN/" + name + ".cfg",
                   "Module = QERN/Cargo\nSize = 0.65\n" + items);
    }

    // Adds a cargo of class QERN/<name> to `ships`, hanging at the rack's slot `slot`.
    void InSlot(int slot, const std::string& vessel, const std::string& name) {
        ships += Landed(vessel + ":QERN/" + name, -80.675, 28.52,
                        "  ATTACHED 0:" + std::to_string(slot) + ",Rack\n");
    }

    // Adds a loose cargo to `ships`, by default about 11 m north of the XR-2.
    void Loose(const std::string& vessel, const std::string& name, double lng = -80.675,
               double lat = 28.5201) {
        ships += Landed(vessel + ":QERN/" + name, lng, lat);
    }

    // Links the tree and loads the rack of class `rackClass` in the bay of an XR-2, with `ships`.
    void LoadInXr2(bool doorsOpen = true, const std::string& rackClass = "PayloadRack") {
        LinkTree();
        Load(Xr2(std::string("  PAYLOAD_BAY_DOORS ") + (doorsOpen ? "OPEN" : "CLOSED") + "\n") +
             RackIn("XR2", "Rack", rackClass) + ships);
        Sounds();
    }

    // Writes the scenario and loads it with `focus` (default the rack) in the focus.
    void Load(const std::string& vessels, const std::string& focus = "Rack") {
        tree.Write("Scenarios/Rack.scn", "BEGIN_FOCUS\n  Ship " + focus +
                                             "\nEND_FOCUS\n\nBEGIN_SHIPS\n" + vessels +
                                             "END_SHIPS\n");
        tree.Open();
        ASSERT_TRUE(host::LoadScenario("Rack"));
        host::EndFrame();
        ASSERT_NE(Handle(focus), nullptr) << focus;
        ASSERT_TRUE(host::SetFocus(focus));
    }

    static OBJHANDLE Handle(const std::string& name) {
        std::string copy(name);
        return oapiGetVesselByName(copy.data());
    }

    static VESSEL* Vessel(const std::string& name) {
        OBJHANDLE handle = Handle(name);
        return handle != nullptr ? oapiGetVesselInterface(handle) : nullptr;
    }

    static bool Press(DWORD key, unsigned modifiers = host::MOD_NONE) {
        return host::PressKey(key, modifiers);
    }

    static void Step(int count, double dt = 0.5) {
        for (int i = 0; i < count; ++i) {
            host::Step(dt);
        }
    }

    static std::vector<host::HudText> Hud(int width = 1920, int height = 1080) {
        return host::DrawHud(width, height);
    }

    // The text the page draws at y on a 1920 x 1080 HUD, "" when none.
    static std::string HudAt(int y) {
        for (const host::HudText& text : Hud()) {
            if (text.y == y) {
                return text.text;
            }
        }
        return "";
    }

    // The message the page shows, "" while none is shown.
    static std::string Message() {
        const std::string text = HudAt(kMessageY);
        return text == "Cargoes information" ? "" : text;
    }

    // The sounds played since the last call, as "sound ID FILE".
    static std::vector<std::string> Sounds() {
        std::vector<std::string> sounds;
        for (const std::string& event : host::TakeEvents()) {
            if (event.compare(0, 6, "sound ") == 0) {
                sounds.push_back(event);
            }
        }
        return sounds;
    }

    // The host's complaints about handles it was given (null, stale or unknown points, tanks or
    // vessels) since the last call.
    static std::vector<std::string> HandleComplaints() {
        std::vector<std::string> lines;
        for (const std::string& line : host::TakeLog()) {
            if (line.compare(0, 6, "Host: ") == 0 && line.find("handle") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    TempTree tree;
    std::string ships;  // vessel blocks for LoadInXr2
};
