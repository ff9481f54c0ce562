// Shift+F: fuel drained from cargo into the selected tank of the XR-2 the rack hangs in, from the
// selected slot first and only then from around; ramjet fuel for the SCRAM tank in realism mode.
#include <gtest/gtest.h>

#include <string>

#include "tests/rack/world/RackWorld.h"

namespace {

const char kCouldntDrain[] = "Couldn't drain fuel.";

class RackFuel : public RackWorld {
public:
    void SetUp() override {
        CargoClass("FuelTank",
                   "Mass = 250\nCargoType = RESOURCE\nResource = fuel\n"
                   "ResourceMass = 1500\n");
        CargoClass("RamjetFuelTank",
                   "Mass = 250\nCargoType = RESOURCE\n"
                   "Resource = ramjet fuel\nResourceMass = 1200\n");
    }

    // The mass in the XR-2's tank `index` (0 main, 1 RCS, 2 SCRAM), kg.
    static double Tank(int index) {
        VESSEL* xr2 = Vessel("XR2");
        return xr2->GetPropellantMass(xr2->GetPropellantHandleByIndex(static_cast<DWORD>(index)));
    }

    static std::string Drain() {
        EXPECT_TRUE(Press(OAPI_KEY_F, host::MOD_SHIFT));
        return Message();
    }
};

TEST_F(RackFuel, TheSelectedSlotGivesFirstThenTheStationAroundUntilTheTankIsFull) {
    tree.Link("Config/Vessels/FuelStation.cfg");
    InSlot(0, "Tank1", "FuelTank");
    ships += Landed("Station:FuelStation", -80.675, 28.5202);
    LoadInXr2();
    ASSERT_DOUBLE_EQ(Tank(0), 5200);

    EXPECT_EQ(Drain(), "1500 kilograms of fuel was drained");
    EXPECT_DOUBLE_EQ(Tank(0), 6700);
    EXPECT_EQ(HudAt(kHudTop + 288 + 176), "Resource mass: 0kg");
    // The slot's cargo is dry now: the station fills the rest of the room.
    EXPECT_EQ(Drain(), "3700 kilograms of fuel was drained");
    EXPECT_DOUBLE_EQ(Tank(0), 10400);
    // A full tank asks for nothing.
    EXPECT_EQ(Drain(), kCouldntDrain);
    EXPECT_DOUBLE_EQ(Tank(0), 10400);
    EXPECT_EQ(Tank(1), 300);
    EXPECT_EQ(Tank(2), 2100);
}

TEST_F(RackFuel, AFullTankLeavesTheCargoAlone) {
    InSlot(0, "Tank1", "FuelTank");
    LinkTree();
    Load(Xr2("  PRPLEVEL 0:1\n") + RackIn("XR2") + ships);
    ASSERT_DOUBLE_EQ(Tank(0), 10400);
    EXPECT_EQ(Drain(), kCouldntDrain);
    EXPECT_EQ(HudAt(kHudTop + 288 + 176), "Resource mass: 1500kg");
}

TEST_F(RackFuel, InRealismModeTheScramTankTakesRamjetFuel) {
    InSlot(0, "Ramjet1", "RamjetFuelTank");
    InSlot(1, "Tank1", "FuelTank");
    LoadInXr2();
    ASSERT_TRUE(Press(OAPI_KEY_F));
    ASSERT_TRUE(Press(OAPI_KEY_F));  // SCRAM
    EXPECT_EQ(Drain(), "1200 kilograms of fuel was drained");
    EXPECT_DOUBLE_EQ(Tank(2), 3300);
    ASSERT_TRUE(Press(OAPI_KEY_S));  // the fuel tank
    EXPECT_EQ(Drain(), kCouldntDrain);
    ASSERT_TRUE(Press(OAPI_KEY_F));  // Main
    EXPECT_EQ(Drain(), "1500 kilograms of fuel was drained");
    EXPECT_DOUBLE_EQ(Tank(0), 6700);
}

TEST_F(RackFuel, WithoutRealismModeEveryTankTakesFuel) {
    WriteRackClass("FreeRack", "RealismMode = FALSE\n");
    InSlot(0, "Ramjet1", "RamjetFuelTank");
    InSlot(1, "Tank1", "FuelTank");
    LoadInXr2(true, "FreeRack");
    ASSERT_TRUE(Press(OAPI_KEY_F));
    ASSERT_TRUE(Press(OAPI_KEY_F));  // SCRAM
    EXPECT_EQ(Drain(), kCouldntDrain);
    ASSERT_TRUE(Press(OAPI_KEY_S));
    EXPECT_EQ(Drain(), "1500 kilograms of fuel was drained");
    EXPECT_DOUBLE_EQ(Tank(2), 3600);
}

}  // namespace
