// The cargo record of a slot, filled from plugin freight (a vessel of another module found
// through the registry) or from a cargo module vessel.
#include <ostream>
#include <string>

#include "tests/api/fixture/ApiFixture.h"

namespace {

struct InfoCase {
    const char* label;
    const char* module;  // "Tests/ApiTestFreight" or "QERN/Cargo"
    const char* items;   // class items of the cargo
    QERN::CargoType type;
    const char* resource;
    double resourceMass;
    QERN::UnpackingType unpackingType;
    int spawnCount;
    bool breathable;
    const char* spawnModule;
    QERN::UnpackingMode unpackingMode;
    int unpackingDelay;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const InfoCase& row, std::ostream* out) {
    *out << row.label;
}

// Every row sets the fields that do not apply too, so a copy of them shows.
const char kFreightAll[] =
    "FreightResource = Oxygen\nFreightResourceMass = 12.5\nFreightSpawnCount = 4\n"
    "FreightBreathable = true\nFreightUnpacked = true\nFreightUnpackedHeight = 2\n";
const char kCargoAll[] =
    "Resource = Fuel\nResourceMass = 300\nSpawnCount = 3\nBreathable = true\n"
    "SpawnModule = Habitat\nUnpackingDelay = 30\n";

class CargoInfoTest : public ApiFixture, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(CargoInfoTest, CopiesTheFieldsOfItsType) {
    const InfoCase& c = GetParam();
    tree.Write("Config/Vessels/QERN/Subject.cfg",
               std::string("Module = ") + c.module + "\nSize = 1\nMass = 50\n" + c.items);
    Build();
    auto api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(4, Point(1), false));
    OBJHANDLE subject = Hang("Subject1", "QERN/Subject", 1);
    ASSERT_NE(subject, nullptr);

    QERN::CargoInfo info = api->GetCargoInfo(4);
    EXPECT_TRUE(info.valid);
    EXPECT_STREQ(info.name, "Subject1");
    // The cargo module adds the 300 kg of resource every cargo row holds to the dry 50 kg.
    EXPECT_EQ(info.mass, std::string(c.module) == "QERN/Cargo" ? 350.0 : 50.0);
    EXPECT_EQ(info.type, c.type);
    EXPECT_STREQ(info.resource, c.resource);  // null only matches null
    EXPECT_EQ(info.resourceMass, c.resourceMass);
    EXPECT_EQ(info.unpackingType, c.unpackingType);
    EXPECT_EQ(info.spawnCount, c.spawnCount);
    EXPECT_EQ(info.breathable, c.breathable);
    EXPECT_STREQ(info.spawnModule, c.spawnModule);  // null only matches null
    EXPECT_EQ(info.unpackingMode, c.unpackingMode);
    EXPECT_EQ(info.unpackingDelay, c.unpackingDelay);

    // Each call makes its own copies for the caller (asked while the first ones are still held,
    // so that a freed block cannot come back at the same address).
    QERN::CargoInfo again = api->GetCargoInfo(4);
    if (c.resource != nullptr) {
        EXPECT_NE(again.resource, nullptr);
        EXPECT_NE(again.resource, info.resource);
    }
    QERN::FreeCargoInfoTexts(info);
    QERN::FreeCargoInfoTexts(again);
}

std::string FreightItems(const char* type) {
    return std::string("FreightType = ") + type + "\n" + kFreightAll;
}
std::string CargoItems(const char* type, const char* unpacking, const char* mode) {
    return std::string("CargoType = ") + type + "\nUnpackingType = " + unpacking +
           "\nUnpackingMode = " + mode + "\n" + kCargoAll;
}

const std::string kFreightStatic = FreightItems("0"), kFreightResource = FreightItems("1"),
                  kFreightPackable = FreightItems("2"), kFreightUnpackable = FreightItems("3");
const std::string kCargoStatic = CargoItems("0", "2", "1"),
                  kCargoResource = CargoItems("1", "2", "1"),
                  kCargoModule = CargoItems("2", "1", "1"),
                  kCargoResourceUnpacking = CargoItems("2", "0", "1"),
                  kCargoVesselLanding = CargoItems("2", "2", "0"),
                  kCargoVesselDelay = CargoItems("2", "2", "1"),
                  kCargoOnlyManual = CargoItems("3", "2", "2");

const InfoCase kInfoCases[] = {
    {
        "FreightStatic",         // label
        "Tests/ApiTestFreight",  // module
        kFreightStatic.c_str(),  // items
        QERN::STATIC,            // type
        nullptr,                 // resource
        0,                       // resourceMass
        QERN::QERN_RESOURCE,     // unpackingType
        0,                       // spawnCount
        false,                   // breathable
        nullptr,                 // spawnModule
        QERN::LANDING,           // unpackingMode
        0,                       // unpackingDelay
    },
    {
        "FreightResource",         // label
        "Tests/ApiTestFreight",    // module
        kFreightResource.c_str(),  // items
        QERN::RESOURCE,            // type
        "Oxygen",                  // resource
        12.5,                      // resourceMass
        QERN::QERN_RESOURCE,       // unpackingType
        0,                         // spawnCount
        false,                     // breathable
        nullptr,                   // spawnModule
        QERN::LANDING,             // unpackingMode
        0,                         // unpackingDelay
    },
    {
        "FreightResourceWithoutName",                  // label
        "Tests/ApiTestFreight",                        // module
        "FreightType = 1\nFreightResourceMass = 7\n",  // items
        QERN::RESOURCE,                                // type
        nullptr,                                       // resource
        7,                                             // resourceMass
        QERN::QERN_RESOURCE,                           // unpackingType
        0,                                             // spawnCount
        false,                                         // breathable
        nullptr,                                       // spawnModule
        QERN::LANDING,                                 // unpackingMode
        0,                                             // unpackingDelay
    },
    {
        "FreightPackable",          // label
        "Tests/ApiTestFreight",     // module
        kFreightPackable.c_str(),   // items
        QERN::PACKABLE_UNPACKABLE,  // type
        nullptr,                    // resource
        0,                          // resourceMass
        QERN::PLUGIN_FREIGHT,       // unpackingType
        0,                          // spawnCount
        true,                       // breathable
        nullptr,                    // spawnModule
        QERN::LANDING,              // unpackingMode
        0,                          // unpackingDelay
    },
    {
        "FreightUnpackableOnly",     // label
        "Tests/ApiTestFreight",      // module
        kFreightUnpackable.c_str(),  // items
        QERN::UNPACKABLE_ONLY,       // type
        nullptr,                     // resource
        0,                           // resourceMass
        QERN::PLUGIN_FREIGHT,        // unpackingType
        4,                           // spawnCount
        true,                        // breathable
        nullptr,                     // spawnModule
        QERN::LANDING,               // unpackingMode
        0,                           // unpackingDelay
    },
    {
        "CargoStatic",         // label
        "QERN/Cargo",          // module
        kCargoStatic.c_str(),  // items
        QERN::STATIC,          // type
        nullptr,               // resource
        0,                     // resourceMass
        QERN::QERN_RESOURCE,   // unpackingType
        0,                     // spawnCount
        false,                 // breathable
        nullptr,               // spawnModule
        QERN::LANDING,         // unpackingMode
        0,                     // unpackingDelay
    },
    {
        "CargoResource",         // label
        "QERN/Cargo",            // module
        kCargoResource.c_str(),  // items
        QERN::RESOURCE,          // type
        "Fuel",                  // resource
        300,                     // resourceMass
        QERN::QERN_RESOURCE,     // unpackingType
        0,                       // spawnCount
        false,                   // breathable
        nullptr,                 // spawnModule
        QERN::LANDING,           // unpackingMode
        0,                       // unpackingDelay
    },
    {
        "CargoModuleUnpacking",     // label
        "QERN/Cargo",               // module
        kCargoModule.c_str(),       // items
        QERN::PACKABLE_UNPACKABLE,  // type
        nullptr,                    // resource
        0,                          // resourceMass
        QERN::QERN_MODULE,          // unpackingType
        0,                          // spawnCount
        true,                       // breathable
        nullptr,                    // spawnModule
        QERN::LANDING,              // unpackingMode
        0,                          // unpackingDelay
    },
    {
        "CargoResourceUnpacking",         // label
        "QERN/Cargo",                     // module
        kCargoResourceUnpacking.c_str(),  // items
        QERN::PACKABLE_UNPACKABLE,        // type
        nullptr,                          // resource
        0,                                // resourceMass
        QERN::QERN_RESOURCE,              // unpackingType
        0,                                // spawnCount
        true,                             // breathable
        nullptr,                          // spawnModule
        QERN::LANDING,                    // unpackingMode
        0,                                // unpackingDelay
    },
    {
        "CargoVesselLanding",         // label
        "QERN/Cargo",                 // module
        kCargoVesselLanding.c_str(),  // items
        QERN::PACKABLE_UNPACKABLE,    // type
        nullptr,                      // resource
        0,                            // resourceMass
        QERN::ORBITER_VESSEL,         // unpackingType
        0,                            // spawnCount
        true,                         // breathable
        "Habitat",                    // spawnModule
        QERN::LANDING,                // unpackingMode
        0,                            // unpackingDelay
    },
    {
        "CargoVesselDelaying",      // label
        "QERN/Cargo",               // module
        kCargoVesselDelay.c_str(),  // items
        QERN::PACKABLE_UNPACKABLE,  // type
        nullptr,                    // resource
        0,                          // resourceMass
        QERN::ORBITER_VESSEL,       // unpackingType
        0,                          // spawnCount
        true,                       // breathable
        "Habitat",                  // spawnModule
        QERN::DELAYING,             // unpackingMode
        30,                         // unpackingDelay
    },
    {
        "CargoUnpackableOnlyManual",  // label
        "QERN/Cargo",                 // module
        kCargoOnlyManual.c_str(),     // items
        QERN::UNPACKABLE_ONLY,        // type
        nullptr,                      // resource
        0,                            // resourceMass
        QERN::ORBITER_VESSEL,         // unpackingType
        3,                            // spawnCount
        true,                         // breathable
        "Habitat",                    // spawnModule
        QERN::MANUAL,                 // unpackingMode
        0,                            // unpackingDelay
    },
};

INSTANTIATE_TEST_SUITE_P(Kinds, CargoInfoTest, ::testing::ValuesIn(kInfoCases),
                         [](const ::testing::TestParamInfo<InfoCase>& row) {
                             return row.param.label;
                         });

class CargoQueriesTest : public ApiFixture {};

TEST_F(CargoQueriesTest, VesselsOfNoCargoKindGiveOnlyNameAndMass) {
    // A "QERN" class without a module is a plain VESSEL: it has no cargo operations to call.
    tree.Write("Config/Vessels/QERN/Bare.cfg",
               "Size = 1\nMass = 70\nBEGIN_ATTACHMENT\nP 0 0 0  0 -1 0  0 0 1  QERN\n"
               "END_ATTACHMENT\n");
    Build();
    auto api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    Hang("Bare1", "QERN/Bare", 0);
    Hang("Box1", "Box", 1);
    for (int slot : {0, 1}) {
        QERN::CargoInfo info = api->GetCargoInfo(slot);
        EXPECT_TRUE(info.valid);
        EXPECT_EQ(info.type, QERN::STATIC);
        EXPECT_EQ(info.resource, nullptr);
        EXPECT_EQ(info.spawnModule, nullptr);
    }
    EXPECT_EQ(api->GetTotalCargoMass(), 170.0);
}

TEST_F(CargoQueriesTest, UnheldOrUnknownSlotsGiveAnAllZeroRecord) {
    Build();
    auto api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    for (int slot : {0, 1, -1}) {
        QERN::CargoInfo info = api->GetCargoInfo(slot);
        EXPECT_FALSE(info.valid);
        EXPECT_EQ(info.name, nullptr);
        EXPECT_EQ(info.mass, 0.0);
        EXPECT_EQ(info.type, QERN::STATIC);
        EXPECT_EQ(info.resource, nullptr);
        EXPECT_EQ(info.spawnModule, nullptr);
        EXPECT_EQ(api->GetCargoMass(slot), -1.0);
    }
    EXPECT_EQ(api->GetTotalCargoMass(), 0.0);
}

TEST_F(CargoQueriesTest, MassesFollowTheHostAfterDeletion) {
    Build();
    auto api = MakeApi();
    ASSERT_TRUE(api->SetSlotAttachment(0, Point(0), true));
    ASSERT_TRUE(api->SetSlotAttachment(1, Point(1), true));
    Hang("Box0", "Box", 0);
    OBJHANDLE box1 = Hang("Box1", "Box", 1);
    EXPECT_EQ(api->GetTotalCargoMass(), 200.0);
    oapiDeleteVessel(box1);
    host::EndFrame();
    EXPECT_EQ(api->GetCargoMass(1), -1.0);
    EXPECT_EQ(api->GetTotalCargoMass(), 100.0);
}

}  // namespace
