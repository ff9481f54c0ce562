// The lamp in scenarios: "Unpacked" saved beside the host's state lines and read back into the
// lamp configuration, with the pose the scenario gives.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lamp/LampFixture.h"

namespace {

class LampScenarioTest : public LampFixture {
protected:
    // The lines of the vessel's block in a saved scenario, without their indentation.
    std::vector<std::string> SavedBlock(const std::string& vessel) {
        // Saves anew under the same name on each call, so the lines show the vessel as it is now,
        // not as an earlier call found it.
        EXPECT_TRUE(host::SaveScenario("Saved"));
        std::ifstream in(tree.Path() + "/Scenarios/Saved.scn");
        std::vector<std::string> lines;
        bool inBlock = false;
        for (std::string line; std::getline(in, line);) {
            // On an empty or all-blank line find_first_not_of gives npos, and substr would throw;
            // the min turns that into size() and so into an empty string.
            std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
            if (!inBlock) {
                // Matches the full header line, such as "Crate:QERN/LumenCrate". The header itself
                // is not collected.
                inBlock = trimmed == vessel + ":" + kLampClass;
            } else if (trimmed == "END") {
                break;
            } else {
                lines.push_back(trimmed);
            }
        }
        // Empty when the file has no such block; front() and back() are undefined on that result.
        return lines;
    }

    // Counts lines equal to the given one in full; the cast matches the int literals the result is
    // compared with.
    static int Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(LampScenarioTest, SavesUnpackedAfterTheHostsLines) {
    Open();
    OBJHANDLE crate = NewCrate("Crate");
    std::vector<std::string> packed = SavedBlock("Crate");
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(packed.back(), "Unpacked 0");
    EXPECT_EQ(packed.front(), "STATUS Landed Earth") << "the host's own lines come first";
    // Being last does not rule out a second copy further up; the count does.
    EXPECT_EQ(Count(packed, "Unpacked 0"), 1);

    ASSERT_TRUE(Freight(crate)->UnpackFreight());
    std::vector<std::string> unpacked = SavedBlock("Crate");
    ASSERT_FALSE(unpacked.empty());
    EXPECT_EQ(unpacked.back(), "Unpacked 1");
    EXPECT_EQ(Count(unpacked, "Unpacked 0"), 0);
    // A spawned lamp has to save its state as well, or it would come back as a crate.
    EXPECT_EQ(SavedBlock("CargoCustomLamp1").back(), "Unpacked 1");
}

TEST_F(LampScenarioTest, LoadingUnpackedGivesTheLampWhereTheScenarioPutsIt) {
    // Four blocks, four cases: Lamp has a blank line and its pose after "Unpacked"; Crate says 0;
    // Odd gives a value other than 0 and 1; Twice gives such a value after a valid 1.
    tree.Write("Scenarios/Lamp.scn",
               "BEGIN_SHIPS\n"
               "Lamp:QERN/LumenCrate\n"
               "  STATUS Landed Earth\n"
               "  Unpacked 1\n"
               "\n"
               "  POS 20.0000000 10.0000000\n"
               "  HEADING 45.00\n"
               "  ALT 1.500\n"
               "  AROT 10.0 20.0 30.0\n"
               "END\n"
               "Crate:QERN/LumenCrate\n"
               "  STATUS Landed Earth\n"
               "  POS 20.0010000 10.0000000\n"
               "  HEADING 45.00\n"
               "  Unpacked 0\n"
               "END\n"
               "Odd:QERN/LumenCrate\n"
               "  STATUS Landed Earth\n"
               "  POS 20.0020000 10.0000000\n"
               "  Unpacked 7\n"
               "END\n"
               "Twice:QERN/LumenCrate\n"
               "  STATUS Landed Earth\n"
               "  POS 20.0030000 10.0000000\n"
               "  Unpacked 1\n"
               "  Unpacked 2\n"
               "END\n"
               "END_SHIPS\n");
    Open();
    ASSERT_TRUE(host::LoadScenario("Lamp"));
    OBJHANDLE lamp = ByName("Lamp");
    OBJHANDLE crate = ByName("Crate");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(crate, nullptr);

    EXPECT_TRUE(Unpacked(lamp));
    EXPECT_EQ(host::Meshes(lamp), std::vector<std::string>{"QERN/Lamp"});
    EXPECT_EQ(oapiGetMass(lamp), 50.0);
    EXPECT_TRUE(host::Lights(lamp).at(0)->IsActive());
    EXPECT_TRUE(host::Beacons(lamp).at(0)->active);
    VESSEL* v = oapiGetVesselInterface(lamp);
    ASSERT_EQ(v->AttachmentCount(true), 1u);
    EXPECT_EQ(v->GetAttachmentHandle(true, 0), Freight(lamp)->GetFreightAttachment());
    // The lines after "Unpacked" reached the host, and nothing re-seated the lamp.
    host::VesselInfo info = Info(lamp);
    EXPECT_TRUE(info.landed);
    // POS is in degrees and the host reports radians: 20 degrees is 0.349066.
    EXPECT_NEAR(info.longitude, 20.0 * RAD, 1e-9);
    EXPECT_NEAR(info.latitude, 10.0 * RAD, 1e-9);
    // The scenario's ALT, where seating the lamp on its feet would have given 2.9.
    EXPECT_NEAR(info.altitude, 1.5, 1e-6);
    // The four in the scenario. UnpackFreight on Lamp and Twice would have added four more for
    // each, making 12.
    EXPECT_EQ(oapiGetVesselCount(), 4u) << "loading spawns nothing";

    EXPECT_FALSE(Unpacked(crate));
    EXPECT_EQ(host::Meshes(crate), std::vector<std::string>{"QERN/Container3"});
    EXPECT_NEAR(Info(crate).altitude, 0.649517, 1e-6);  // its feet compressed under its weight
    // A value that is neither 0 nor 1 changes nothing, and the line is the lamp's all the same.
    EXPECT_FALSE(Unpacked(ByName("Odd")));
    // Nor does it turn an unpacked lamp back into a crate.
    OBJHANDLE twice = ByName("Twice");
    EXPECT_TRUE(Unpacked(twice));
    EXPECT_EQ(host::Meshes(twice), std::vector<std::string>{"QERN/Lamp"});
    EXPECT_TRUE(TakeLogLines("").empty());
}

TEST_F(LampScenarioTest, UnpackedLampComesBackAsItWasSaved) {
    Open();
    OBJHANDLE crate = NewCrate("Crate", 0.3, 0.2, 1.0);
    ASSERT_TRUE(Freight(crate)->UnpackFreight());
    // Copied out by value, since the handle in crate does not outlive the reset; the vessel is
    // looked up again by name.
    host::VesselInfo saved = Info(crate);
    ASSERT_TRUE(host::SaveScenario("Saved"));

    // The test's own reference keeps the registry, and its list, loaded across the reset.
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Saved"));
    OBJHANDLE loaded = ByName("Crate");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(Unpacked(loaded));
    EXPECT_EQ(host::Meshes(loaded), std::vector<std::string>{"QERN/Lamp"});
    host::VesselInfo info = Info(loaded);
    EXPECT_TRUE(info.landed);
    // The pose has gone through the scenario's text, hence a tolerance of a millimetre rather than
    // 1e-6.
    EXPECT_NEAR(info.altitude, saved.altitude, 1e-3);
    EXPECT_NEAR(dist(info.globalPos, saved.globalPos), 0.0, 1e-3);
    // The crate and its four lamps. If loading unpacked them again, the count would grow.
    EXPECT_EQ(oapiGetVesselCount(), 5u);
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        EXPECT_TRUE(Unpacked(oapiGetVesselByIndex(static_cast<int>(i)))) << i;
    }
}

}  // namespace
