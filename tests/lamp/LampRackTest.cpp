// The lamp in the payload rack, driven from the keyboard as a pilot would: added, released and
// grappled back, and described on the rack's HUD page like any cargo.
#include <string>
#include <vector>

#include "tests/lamp/LampFixture.h"

namespace {

using Lines = std::vector<std::string>;

class LampRackTest : public LampFixture {
protected:
    // A rack standing alone on the equator with the focus; the lamp is the catalogue's only entry,
    // so it is the cargo selected to add.
    void OpenWithRack() {
        tree.Link("Modules/PayloadRack.so");
        tree.Link("Config/Vessels/PayloadRack.cfg");
        tree.Link("Modules/QERN/Cargo.so");
        Open();
        ASSERT_NE(CreateLandedVessel("Rack", "PayloadRack"), nullptr);
        ASSERT_TRUE(host::SetFocus("Rack"));
    }

    // Presses Shift+KEY and returns the message the page then shows (its line below the key help).
    static std::string Command(DWORD key) {
        EXPECT_TRUE(host::PressKey(key, host::MOD_SHIFT));
        Lines page = Page();
        for (size_t i = 0; i + 1 < page.size(); ++i) {
            if (page[i] == "Shift + D = Delete the grappled cargo") {
                return page[i + 1];
            }
        }
        return "";
    }

    // The page's texts from "Cargoes information" on.
    static Lines CargoSection() {
        Lines page = Page(), section;
        bool in = false;
        for (const std::string& text : page) {
            in = in || text == "Cargoes information";
            if (in) {
                section.push_back(text);
            }
        }
        return section;
    }

    static Lines Page() {
        Lines texts;
        for (const host::HudText& text : host::DrawHud(1920, 1080)) {
            texts.push_back(text.text);
        }
        return texts;
    }
};

TEST_F(LampRackTest, RackAddsReleasesAndGrapplesTheLampAndDescribesIt) {
    OpenWithRack();
    ASSERT_EQ(Page().at(1), "Selected cargo to add: LumenCrate");

    EXPECT_EQ(Command(OAPI_KEY_A), "The selected cargo was added successfully.");
    const Lines held = {"Cargoes information",
                        "Cargoes count: 1/6",
                        "Total cargoes mass: 325kg",
                        "Selected slot cargo information",
                        "Type: Unpackable only",
                        "Name: LumenCrate1",
                        "Mass: 325kg",
                        "Unpacked spawn count: 5 cargo(es)",
                        "Unpacking type: Custom cargo",
                        "Breathable: No"};
    EXPECT_EQ(CargoSection(), held);

    EXPECT_EQ(Command(OAPI_KEY_R), "The selected cargo was released successfully.");
    EXPECT_EQ(CargoSection(),
              (Lines{"Cargoes information", "Cargoes count: 0/6", "Total cargoes mass: 0kg"}));
    OBJHANDLE crate = ByName("LumenCrate1");
    ASSERT_NE(crate, nullptr);
    host::VesselInfo info = Info(crate);
    EXPECT_TRUE(info.landed);
    EXPECT_TRUE(info.parent.empty());
    EXPECT_NEAR(info.altitude, 0.65, 1e-6);

    EXPECT_EQ(Command(OAPI_KEY_G), "The nearest cargo was grappled successfully.");
    EXPECT_EQ(CargoSection(), held);
    EXPECT_EQ(Info(crate).parent, "Rack");
    EXPECT_FALSE(Unpacked(crate));
}

}  // namespace
