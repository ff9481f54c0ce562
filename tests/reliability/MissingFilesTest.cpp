// Files and folders that are missing or cannot be read: the catalogue folder, a catalogue entry's
// class file, a resource station's class file and a scenario. Unreadable is made with links that
// loop, links to nothing and folders where files should be, which no reader can open whoever
// runs the tests.
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/api/fixture/ApiFixture.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, PlainFile, Folder, LoopingLink, LinkToNothing };

struct DamageCase {
    const char* label;
    Damage damage;
};

const DamageCase kMissing{"Missing", Damage::Missing};
const DamageCase kPlainFile{"PlainFile", Damage::PlainFile};
const DamageCase kFolder{"Folder", Damage::Folder};
const DamageCase kLoopingLink{"LoopingLink", Damage::LoopingLink};
const DamageCase kLinkToNothing{"LinkToNothing", Damage::LinkToNothing};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.label;
}

std::string DamageName(const ::testing::TestParamInfo<DamageCase>& param) {
    return param.param.label;
}

class MissingFilesTest : public ApiFixture, public ::testing::WithParamInterface<DamageCase> {
protected:
    // Puts the damage at `relative` below the tree, in place of what stood there.
    void Damage(const std::string& relative, Damage damage) const {
        const fs::path path = fs::path(tree.Path()) / relative;
        fs::remove_all(path);
        fs::create_directories(path.parent_path());
        switch (damage) {
            case Damage::Missing:
                break;
            case Damage::PlainFile:
                tree.Write(relative, "Size = 1\n");
                break;
            case Damage::Folder:
                fs::create_directory(path);
                break;
            case Damage::LoopingLink:
                fs::create_symlink(path.filename(), path);
                break;
            case Damage::LinkToNothing:
                fs::create_symlink("nowhere", path);
                break;
        }
    }
};

using CatalogueFolderTest = MissingFilesTest;

// A plain file is no folder either.
TEST_P(CatalogueFolderTest, AFolderThatCannotBeListedLeavesTheApiBoundWithNoCatalogue) {
    Build();
    Damage("Config/Vessels/QERN", GetParam().damage);
    auto api = MakeApi();
    EXPECT_NE(api->GetCargoModuleVersion(), nullptr);
    EXPECT_EQ(api->GetAvailableCargoCount(), 0);
    EXPECT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    EXPECT_EQ(api->AddCargo(0, 0), QERN::ADD_INVALID_INDEX);
}

INSTANTIATE_TEST_SUITE_P(Damages, CatalogueFolderTest,
                         ::testing::Values(kMissing, kPlainFile, kLoopingLink, kLinkToNothing),
                         DamageName);

using ClassFileTest = MissingFilesTest;

// An entry is listed whatever it is; adding it fails when it is no class file to read.
TEST_P(ClassFileTest, AnEntryWhoseClassFileCannotBeReadAddsNothing) {
    Build();
    Damage("Config/Vessels/QERN/Broken.cfg", GetParam().damage);
    auto api = MakeApi();
    ASSERT_EQ(api->GetAvailableCargoCount(), 1);
    EXPECT_STREQ(api->GetAvailableCargoName(0), "Broken");
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    const DWORD count = oapiGetVesselCount();
    EXPECT_EQ(api->AddCargo(0, 0), QERN::ADD_FAILED);
    host::EndFrame();
    EXPECT_EQ(oapiGetVesselCount(), count);
}

INSTANTIATE_TEST_SUITE_P(Damages, ClassFileTest,
                         ::testing::Values(kFolder, kLoopingLink, kLinkToNothing), DamageName);

using StationFileTest = MissingFilesTest;

// The station's class file is read at every drain: once it is gone or unreadable the station
// supplies nothing, and a second station further off still does.
TEST_P(StationFileTest, AStationWhoseClassFileIsGoneSuppliesNothing) {
    const std::string station =
        "Size = 2\nMass = 1000\nQERN_Resources = fuel\n"
        "BEGIN_ATTACHMENT\nP 0 -1 0  0 -1 0  0 0 1  QERN_ST\nEND_ATTACHMENT\n";
    tree.Write("Config/Vessels/Pump.cfg", station);
    tree.Write("Config/Vessels/FarPump.cfg", station);
    Build();
    auto api = MakeApi();
    PlaceBeside("Pump1", "Pump", 0, 10);
    ASSERT_EQ(api->DrainNearbyResource("fuel", 10), 10.0);
    Damage("Config/Vessels/Pump.cfg", GetParam().damage);
    EXPECT_EQ(api->DrainNearbyResource("fuel", 10), 0.0);
    PlaceBeside("FarPump1", "FarPump", 0, 60);
    EXPECT_EQ(api->DrainNearbyResource("fuel", 10), 10.0);
}

INSTANTIATE_TEST_SUITE_P(Damages, StationFileTest,
                         ::testing::Values(kMissing, kFolder, kLoopingLink, kLinkToNothing),
                         DamageName);

using ScenarioFileTest = MissingFilesTest;

TEST_P(ScenarioFileTest, AScenarioThatCannotBeReadDoesNotLoadAndChangesNothing) {
    Build();
    Damage("Scenarios/Broken.scn", GetParam().damage);
    const DWORD count = oapiGetVesselCount();
    EXPECT_FALSE(host::LoadScenario("Broken"));
    EXPECT_EQ(oapiGetVesselCount(), count);
    bool logged = false;
    for (const std::string& line : host::TakeLog()) {
        logged = logged || line.find("cannot open scenario") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

INSTANTIATE_TEST_SUITE_P(Damages, ScenarioFileTest,
                         ::testing::Values(kMissing, kFolder, kLoopingLink, kLinkToNothing),
                         DamageName);

}  // namespace
