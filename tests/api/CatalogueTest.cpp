// The catalogue scan over a real folder, and unique vessel names.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/api/fixture/ApiFixture.h"

namespace fs = std::filesystem;

namespace {

// The catalogue is read while the API is constructed, so a test must write its folder entries
// before MakeApi.
class CatalogueTest : public ApiFixture {};

// The name is cut at the first ".cfg", case-sensitively: "Tank.cfgX.cfg" gives "Tank",
// "Container.CFG" stays whole and ".cfg" gives an empty name. Entries are neither filtered nor
// merged, so "Container" appears twice.
TEST_F(CatalogueTest, NamesEveryEntryUpToItsFirstCfgInListingOrder) {
    // Folder entry -> catalogue name.
    const std::map<std::string, std::string> entries = {
        {"Container.cfg", "Container"},
        {"Container.cfg.bak", "Container"},
        {"Container.CFG", "Container.CFG"},
        {"Notes.txt", "Notes.txt"},
        {"Tank.cfgX.cfg", "Tank"},
        {".hidden.cfg", ".hidden"},
        {".cfg", ""},
        {"Textures", "Textures"},
    };
    for (const auto& entry : entries) {
        // Writing a file inside it creates the folder, which is listed under its own name.
        if (entry.first == "Textures") {
            // Nothing below a sub-folder is read.
            tree.Write("Config/Vessels/QERN/Textures/Inner.cfg", "");
        } else {
            tree.Write("Config/Vessels/QERN/" + entry.first, "");
        }
    }
    Build();
    auto api = MakeApi();

    std::vector<std::string> expected;
    // Directory order is unspecified, so the expected list is taken from the same folder instead
    // of being sorted. An entry missing from the map makes at() throw and fails the test.
    for (const auto& item : fs::directory_iterator(tree.Path() + "/Config/Vessels/QERN")) {
        expected.push_back(entries.at(item.path().filename().string()));
    }
    std::vector<std::string> names;
    for (int i = 0; i < api->GetAvailableCargoCount(); ++i) {
        ASSERT_NE(api->GetAvailableCargoName(i), nullptr);
        names.push_back(api->GetAvailableCargoName(i));
    }
    EXPECT_EQ(names, expected);
    // Guards the comparison above: had two files fallen together, as on a file system that ignores
    // case, both lists would be equally short and still match.
    EXPECT_EQ(names.size(), entries.size());
}

// With two entries the valid indexes are 0 and 1, so -1 and 2 test just outside each end.
TEST_F(CatalogueTest, IndexOutOfRangeGivesNull) {
    tree.Write("Config/Vessels/QERN/A.cfg", "");
    tree.Write("Config/Vessels/QERN/B.cfg", "");
    Build();
    auto api = MakeApi();
    ASSERT_EQ(api->GetAvailableCargoCount(), 2);
    EXPECT_EQ(api->GetAvailableCargoName(-1), nullptr);
    EXPECT_EQ(api->GetAvailableCargoName(2), nullptr);
    EXPECT_NE(api->GetAvailableCargoName(1), nullptr);
}

// A missing folder is no binding failure: nothing is logged and slots can still be set.
TEST_F(CatalogueTest, MissingFolderLeavesTheApiBoundWithAnEmptyCatalogue) {
    Build();
    auto api = MakeApi();
    EXPECT_TRUE(TakeLogLines().empty());
    EXPECT_NE(api->GetCargoModuleVersion(), nullptr);
    EXPECT_EQ(api->GetAvailableCargoCount(), 0);
    EXPECT_EQ(api->GetAvailableCargoName(0), nullptr);
    EXPECT_TRUE(api->SetSlotAttachment(0, Point(0), true));
}

TEST_F(CatalogueTest, CatalogueIsNotRescanned) {
    tree.Write("Config/Vessels/QERN/A.cfg", "");
    Build();
    auto api = MakeApi();
    tree.Write("Config/Vessels/QERN/B.cfg", "");
    EXPECT_EQ(api->GetAvailableCargoCount(), 1);
}

struct UniqueCase {
    const char* name;
    std::vector<const char*> existing;
    const char* expected;
};

// The number is appended, never counted up, so "Box1" gives "Box11". Gaps are filled, so with only
// "Container2" present the answer is "Container1", and a number is added even when the plain name
// is free.
TEST_F(CatalogueTest, UniqueNamesTakeTheSmallestFreeNumber) {
    const std::vector<UniqueCase> cases = {
        {"Container", {"Container1", "Container2"}, "Container3"},
        {"Container", {"Container"}, "Container1"},
        {"Container", {"Container2"}, "Container1"},
        {"Box1", {}, "Box11"},
        {"", {}, "1"},
        {"", {"1", "2"}, "3"},
    };
    Build();
    auto api = MakeApi();
    for (const UniqueCase& c : cases) {
        for (const char* name : c.existing) {
            ASSERT_NE(CreateLandedVessel(name, "Box"), nullptr) << name;
        }
        char* unique = api->GetUniqueVesselName(c.name);
        ASSERT_NE(unique, nullptr);
        EXPECT_STREQ(unique, c.expected) << "name \"" << c.name << "\"";
        std::free(unique);
        for (const char* name : c.existing) {
            oapiDeleteVessel(oapiGetVesselByName(const_cast<char*>(name)));
        }
        // Completes the deletions before the next row, which expects "Container1", a name the
        // first row had in use.
        host::EndFrame();
    }
}

// Asking does not reserve a name: with no vessel created in between, both calls give the same text
// in separate blocks.
TEST_F(CatalogueTest, UniqueNameIsANewBlockEachCall) {
    Build();
    auto api = MakeApi();
    char* first = api->GetUniqueVesselName("Crate");
    char* second = api->GetUniqueVesselName("Crate");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first, second);
    std::free(first);
    std::free(second);
}

TEST_F(CatalogueTest, UniqueNameOfNullIsNullAndALongNameStaysWhole) {
    Build();
    auto api = MakeApi();
    EXPECT_EQ(api->GetUniqueVesselName(nullptr), nullptr);

    // Long enough to expose a fixed-size buffer: the result must hold all 4000 characters plus the
    // number.
    const std::string longName(4000, 'x');
    char* unique = api->GetUniqueVesselName(longName.c_str());
    ASSERT_NE(unique, nullptr);
    EXPECT_EQ(std::string(unique), longName + "1");
    std::free(unique);
}

}  // namespace
