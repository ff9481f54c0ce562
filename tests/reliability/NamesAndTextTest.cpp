// Names and texts that are long, non-ASCII or hold control characters: class items longer than
// the buffers that read them, a catalogue of hundreds of entries, and vessel, class and resource
// names of any bytes, through adding, draining, saving and loading again.
#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"

namespace {

class NamesAndTextTest : public ApiFixture {
protected:
    int IndexOf(QERN::Vessel& api, const std::string& entry) {
        for (int i = 0; i < api.GetAvailableCargoCount(); ++i) {
            if (entry == api.GetAvailableCargoName(i)) {
                return i;
            }
        }
        ADD_FAILURE() << "no catalogue entry " << entry;
        return -1;
    }
};

// The host reads 511 characters of a line and copies a value whole into the caller's 512 bytes.
TEST_F(NamesAndTextTest, AClassItemLongerThanItsBufferIsReadUpToTheLinesEnd) {
    const std::string item = "Resource = ";
    CargoClass("QERN/Tank",
               "CargoType = RESOURCE\n" + item + std::string(700, 'r') + "\nResourceMass = 5\n");
    Build();
    auto api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    ASSERT_EQ(api->AddCargo(0, 0), QERN::ADD_SUCCESS);
    QERN::CargoInfo info = api->GetCargoInfo(0);
    ASSERT_NE(info.resource, nullptr);
    EXPECT_EQ(std::string(info.resource), std::string(511 - item.size(), 'r'));
    QERN::FreeCargoInfoTexts(info);
    EXPECT_EQ(api->DrainGrappledResource(std::string(511 - item.size(), 'r').c_str(), 1, 0), 1.0);
}

TEST_F(NamesAndTextTest, ACatalogueOfThreeHundredEntriesIsListedWhole) {
    const int kEntries = 300;
    for (int i = 0; i < kEntries; ++i) {
        // Names as long as a file name may be, apart by their numbers.
        CargoClass("QERN/" + std::string(240, 'c') + std::to_string(i), "CargoType = STATIC\n");
    }
    Build();
    auto api = MakeApi();
    ASSERT_EQ(api->GetAvailableCargoCount(), kEntries);
    EXPECT_EQ(api->GetAvailableCargoName(kEntries), nullptr);
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    const std::string last = api->GetAvailableCargoName(kEntries - 1);
    ASSERT_EQ(api->AddCargo(kEntries - 1, 0), QERN::ADD_SUCCESS);
    EXPECT_STREQ(api->GetCargoInfo(0).name, (last + "1").c_str());
}

// UTF-8, Latin-1 (no UTF-8 at all), a tab and a bell: listed, added, saved and loaded exactly.
// A newline cannot stand in a scenario line: the saved line has a blank in its place, and the
// class so named does not exist, so loading skips that vessel with a line in the log.
TEST_F(NamesAndTextTest, NonAsciiAndControlCharactersInNamesAreKeptThroughASave) {
    const std::vector<std::string> entries = {"Kiste-\xC3\x84\xC3\xB6", "Box\xE4\xF6", "Tab\tBox",
                                              "Bell\x07", "New\nLine"};
    for (const std::string& entry : entries) {
        CargoClass("QERN/" + entry, "CargoType = STATIC\n");
    }
    Build();
    auto api = MakeApi();
    ASSERT_EQ(api->GetAvailableCargoCount(), static_cast<int>(entries.size()));
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(api->SetSlotAttachment(slot, Point(slot), true));
    }
    // Three of them in the slots, two loose beside the carrier.
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = IndexOf(*api, entries[i]);
        if (i < 3) {
            ASSERT_EQ(api->AddCargo(index, static_cast<int>(i)), QERN::ADD_SUCCESS) << i;
            EXPECT_EQ(std::string(api->GetCargoInfo(static_cast<int>(i)).name), entries[i] + "1");
        } else {
            ASSERT_NE(PlaceBeside((entries[i] + "1").c_str(), ("QERN/" + entries[i]).c_str(),
                                  3.0 * static_cast<double>(i), 0),
                      nullptr);
        }
    }
    api.reset();
    ASSERT_TRUE(host::SaveScenario("Names"));
    host::Reset();
    ASSERT_TRUE(host::LoadScenario("Names"));
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        OBJHANDLE vessel = ByName((entries[i] + "1").c_str());
        ASSERT_NE(vessel, nullptr) << i;
        EXPECT_EQ(Info(vessel).parent, i < 3 ? "Carrier" : "") << i;
        EXPECT_EQ(Info(vessel).className, "QERN/" + entries[i]) << i;
    }
    EXPECT_EQ(ByName("New Line1"), nullptr);
    bool logged = false;
    for (const std::string& line : host::TakeLog()) {
        logged = logged ||
                 line.find("vessel New Line1 of class QERN/New Line skipped") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// Control characters in a class file: a NUL ends its line, a carriage return before the line's
// end goes, any other byte is part of the value.
TEST_F(NamesAndTextTest, ControlCharactersInAClassFileAreReadAsTheSimulatorReadsThem) {
    using namespace std::string_literals;
    struct Case {
        std::string resourceLine;
        std::string resource;
    };
    const Case cases[] = {{"Resource = fuel\r\n"s, "fuel"s},
                          {"Resource = fuel\0oxygen\n"s, "fuel"s},
                          {"Resource = fu\x01"s + "el\n", "fu\x01"s + "el"},
                          {"Resource = Kraftstoff-\xC3\xA4\n"s, "Kraftstoff-\xC3\xA4"s}};
    int n = 0;
    for (const Case& c : cases) {
        CargoClass("QERN/Tank" + std::to_string(n++),
                   "CargoType = RESOURCE\n" + c.resourceLine + "ResourceMass = 5\n");
    }
    Build();
    auto api = MakeApi();
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(api->SetSlotAttachment(slot, Point(slot), true));
    }
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const int index = IndexOf(*api, "Tank" + std::to_string(i));
        ASSERT_EQ(api->AddCargo(index, 0), QERN::ADD_SUCCESS);
        QERN::CargoInfo info = api->GetCargoInfo(0);
        ASSERT_NE(info.resource, nullptr);
        EXPECT_EQ(std::string(info.resource), cases[i].resource);
        QERN::FreeCargoInfoTexts(info);
        EXPECT_EQ(api->DrainGrappledResource(cases[i].resource.c_str(), 1, -1), 1.0);
        EXPECT_EQ(api->DeleteCargo(0), QERN::DELETE_SUCCESS);
        host::EndFrame();
    }
}

}  // namespace
