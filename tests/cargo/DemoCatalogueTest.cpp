// The demo catalogue and the fuel station as the build's tree holds them: every cargo class
// loads, names only items the module reads and reports what its file says; the catalogue has each
// kind of cargo the demo needs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/cargo/CargoFixture.h"

namespace fs = std::filesystem;

namespace {

using Items = std::map<std::string, std::string>;

// The `name = value` lines of a class file, read here independently of the host and the module.
Items ReadItems(const fs::path& file) {
    // A name that occurs twice keeps its last value.
    Items items;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Cuts off a comment; without a semicolon find gives npos and the whole line stays.
        line = line.substr(0, line.find(';'));
        // Searching backwards from position 0 matches only at the start of the line. Reading ends
        // here because the lines of the block are not items, so items written below it would not
        // be seen.
        if (line.rfind("BEGIN_ATTACHMENT", 0) == 0) {
            break;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        // The carriage return is trimmed too, for files with Windows line ends. A blank string is
        // emptied by the first erase, and the second then starts at npos + 1 = 0, which is valid.
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(" \t\r"));
            s.erase(s.find_last_not_of(" \t\r") + 1);
            return s;
        };
        items[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return items;
}

// The default applies only to a missing item; one present without a value gives an empty string.
std::string Get(const Items& items, const std::string& name, const std::string& otherwise = "") {
    auto it = items.find(name);
    return it != items.end() ? it->second : otherwise;
}

double Number(const Items& items, const std::string& name, double otherwise) {
    auto it = items.find(name);
    // std::stod throws on text that does not start with a number, which fails the test.
    return it != items.end() ? std::stod(it->second) : otherwise;
}

// Turns a name into its place in the list, which callers cast to the enum: "RESOURCE" in
// CARGO_TYPES gives 1. An unknown name fails the test and gives -1, so that the comparison goes
// on.
int Position(const std::vector<std::string>& names, const std::string& value) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == value) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "unknown value " << value;
    return -1;
}

// The order in these three lists must follow the order of the enumerators, as the index is cast to
// the enum type.
const std::vector<std::string> CARGO_TYPES = {"STATIC", "RESOURCE", "PACKABLE_UNPACKABLE",
                                              "UNPACKABLE_ONLY"};
const std::vector<std::string> UNPACKING_TYPES = {"QERN_RESOURCE", "QERN_MODULE", "ORBITER_VESSEL",
                                                  "PLUGIN_FREIGHT"};
const std::vector<std::string> UNPACKING_MODES = {"LANDING", "DELAYING", "MANUAL"};

// A new item in a catalogue class has to be added here as well, or the test reports it as unknown.
const std::set<std::string> KNOWN_ITEMS = {
    "ClassName",    "Module",         "MeshName",     "Size",          "Mass",
    "CargoType",    "Resource",       "ResourceMass", "UnpackingType", "SpawnCount",
    "Breathable",   "UnpackedHeight", "SpawnModule",  "UnpackingMode", "UnpackingDelay",
    "UnpackedSize", "UnpackedMass",   "EnableFocus"};

const fs::path CATALOGUE = fs::path(QERN_BUILD_ROOT) / "Config/Vessels/QERN";

// Links the real class folder into the test tree, so the host loads the same files that the test
// lists through CATALOGUE.
class DemoCatalogueTest : public CargoFixture {
protected:
    void SetUp() override {
        CargoFixture::SetUp();
        tree.Link("Config/Vessels/QERN");
    }
};

// Works out the expected record from the text of the file and compares it with what the loaded
// vessel reports, first packed, then unpacked where the type allows. The records are kept by class
// name for the checks on the catalogue as a whole.
TEST_F(DemoCatalogueTest, EveryCargoClassReportsWhatItsFileSays) {
    std::map<std::string, QERN::CargoData> loaded;
    for (const fs::directory_entry& entry : fs::directory_iterator(CATALOGUE)) {
        const Items items = ReadItems(entry.path());
        if (Get(items, "Module") != "QERN/Cargo") {
            continue;  // a class of another module (the lamp crate)
        }
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(entry.path().extension(), ".cfg");
        EXPECT_EQ(Get(items, "ClassName"), "QERN/" + name);
        for (const auto& [item, value] : items) {
            EXPECT_TRUE(KNOWN_ITEMS.count(item)) << "unknown item " << item;
        }

        QERN::CargoVessel* cargo = Create(name + "1", name);
        ASSERT_NE(cargo, nullptr);
        // The module logs what it refuses, so an empty log means that it took the class as
        // written.
        EXPECT_TRUE(CargoLog().empty());
        QERN::CargoData expected;
        // Items left out of the file are expected at the defaults given here, such as STATIC,
        // LANDING and a height of 0.65.
        expected.type =
            static_cast<QERN::CargoType>(Position(CARGO_TYPES, Get(items, "CargoType", "STATIC")));
        expected.resource = Get(items, "Resource");
        expected.resourceMass = Number(items, "ResourceMass", 0.0);
        expected.unpackingType = static_cast<QERN::UnpackingType>(
            Position(UNPACKING_TYPES, Get(items, "UnpackingType", "QERN_RESOURCE")));
        expected.spawnCount = static_cast<int32_t>(Number(items, "SpawnCount", 0));
        expected.breathable = Get(items, "Breathable") == "true";
        expected.unpackedHeight = Number(items, "UnpackedHeight", 0.65);
        expected.spawnModule = Get(items, "SpawnModule");
        expected.unpackingMode = static_cast<QERN::UnpackingMode>(
            Position(UNPACKING_MODES, Get(items, "UnpackingMode", "LANDING")));
        expected.unpackingDelay = static_cast<int32_t>(Number(items, "UnpackingDelay", 0));
        // Copied before Unpack below, so this record and the one kept in loaded describe the
        // packed cargo.
        const QERN::CargoData d = cargo->GetCargoData();
        ExpectData(d, expected);
        // SpawnModule names a class relative to Config/Vessels; without its file there would be
        // nothing to spawn.
        if (!d.spawnModule.empty()) {
            EXPECT_TRUE(
                fs::exists(fs::path(QERN_BUILD_ROOT) / "Config/Vessels" / (d.spawnModule + ".cfg")))
                << "no class " << d.spawnModule;
        }

        // The default of -1 matches no real vessel, so a class that leaves out Mass or Size fails
        // here.
        const double mass = Number(items, "Mass", -1.0);
        const double size = Number(items, "Size", -1.0);
        EXPECT_DOUBLE_EQ(Info(cargo).mass, mass + d.resourceMass);
        EXPECT_DOUBLE_EQ(Info(cargo).size, size);
        const bool unpacks = cargo->Unpack(0);
        // Whether the call succeeds depends on the type alone; the unpacking mode does not hold
        // back a direct call.
        EXPECT_EQ(unpacks, d.type == QERN::PACKABLE_UNPACKABLE || d.type == QERN::UNPACKABLE_ONLY);
        if (unpacks) {
            // Without UnpackedMass or UnpackedSize the packed values must stay, and the resource
            // is carried along undiminished.
            EXPECT_DOUBLE_EQ(Info(cargo).mass,
                             Number(items, "UnpackedMass", mass) + d.resourceMass);
            EXPECT_DOUBLE_EQ(Info(cargo).size, Number(items, "UnpackedSize", size));
            EXPECT_NEAR(Info(cargo).altitude, d.unpackedHeight, 1e-6);
        }
        loaded[name] = d;
    }

    // The kinds of cargo the demo shows.
    ASSERT_TRUE(loaded.count("Container"));
    EXPECT_EQ(loaded["Container"].type, QERN::STATIC);
    for (const auto& [name, resource] : std::map<std::string, std::string>{
             {"FuelTank", "fuel"}, {"RamjetFuelTank", "ramjet fuel"}}) {
        ASSERT_TRUE(loaded.count(name)) << name;
        EXPECT_EQ(loaded[name].type, QERN::RESOURCE);
        EXPECT_EQ(loaded[name].resource, resource);
        EXPECT_GT(loaded[name].resourceMass, 0.0);
    }
    // True if at least one loaded class passes the test. The conditions must meet in a single
    // class; spread over several they don't count.
    auto some = [&](auto&& test) {
        for (const auto& entry : loaded) {
            if (test(entry.second)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(some([](const QERN::CargoData& d) {
        return d.type == QERN::PACKABLE_UNPACKABLE && d.unpackingType == QERN::QERN_MODULE &&
               d.breathable;
    })) << "no habitat";
    EXPECT_TRUE(some([](const QERN::CargoData& d) {
        return d.type == QERN::UNPACKABLE_ONLY && d.unpackingType == QERN::ORBITER_VESSEL &&
               d.unpackingMode == QERN::DELAYING && !d.spawnModule.empty() && d.spawnCount > 0 &&
               d.unpackingDelay > 0;
    })) << "no cargo spawning vessels";
    EXPECT_TRUE(some([](const QERN::CargoData& d) {
        return d.type == QERN::PACKABLE_UNPACKABLE && d.resource == "fuel" && d.resourceMass > 0.0;
    })) << "no fuel to drain once unpacked";
}

// The station is an ordinary vessel class outside the QERN folder. Carriers know it by an
// attachment point with the id QERN_ST and by an item in its class file, and both are checked.
TEST_F(DemoCatalogueTest, FuelStationOffersFuelAndRamjetFuel) {
    tree.Link("Config/Vessels/FuelStation.cfg");
    OBJHANDLE handle = CreateLandedVessel("Station1", "FuelStation");
    ASSERT_NE(handle, nullptr);
    VESSEL* station = oapiGetVesselInterface(handle);
    // rfind from position 0 gives 0 only for a name that starts with QERN.
    EXPECT_NE(std::string(station->GetClassNameA()).rfind("QERN", 0), 0u);
    bool stationPoint = false;
    // The point may have any index among those that attach to a parent, so all of them are looked
    // at.
    for (DWORD i = 0; i < station->AttachmentCount(true); ++i) {
        const char* id = station->GetAttachmentId(station->GetAttachmentHandle(true, i));
        stationPoint = stationPoint || std::string(id) == "QERN_ST";
    }
    EXPECT_TRUE(stationPoint);
    // Read the way carriers read it.
    FILEHANDLE cfg = oapiOpenFile("Vessels/FuelStation.cfg", FILE_IN_ZEROONFAIL, CONFIG);
    // In this mode a missing file gives a null handle, which has to be caught before anything is
    // read from it.
    ASSERT_NE(cfg, nullptr);
    // The API takes a plain char pointer for the item name, so it is held in an array and not
    // passed as a literal.
    char item[] = "QERN_Resources";
    char value[512] = "";
    EXPECT_TRUE(oapiReadItem_string(cfg, item, value));
    oapiCloseFile(cfg, FILE_IN_ZEROONFAIL);
    // Compared as a whole: the names are those of the FuelTank and RamjetFuelTank resources, split
    // by a comma without a space, as "ramjet fuel" contains one itself.
    EXPECT_STREQ(value, "fuel,ramjet fuel");
}

}  // namespace
