// The lamp as cargo of a carrier's vessel cargo API: what the carrier reads of it while it hangs
// in a slot.
#include <cstdlib>
#include <memory>

#include "LampFixture.h"
#include "QernVessel.h"

namespace {

class LampCargoTest : public LampFixture {
protected:
    // Opens the tree with the cargo module and a carrier with one slot (number 0) at its
    // child-side point.
    void OpenWithCarrier() {
        tree.Link("Modules/QERN/Cargo.so");
        tree.Write("Config/Vessels/Carrier.cfg",
                   "Size = 5\nMass = 1000\n"
                   "BEGIN_ATTACHMENT\n"
                   "C 0 0 0  0 1 0  0 0 1  SLOT\n"
                   "END_ATTACHMENT\n");
        Open();
        OBJHANDLE handle = CreateLandedVessel("Carrier", "Carrier");
        ASSERT_NE(handle, nullptr);
        carrier = oapiGetVesselInterface(handle);
        api.reset(QERN::Vessel::CreateInstance(carrier));
        ASSERT_NE(api->GetCargoModuleVersion(), nullptr) << "the API is bound";
        ASSERT_TRUE(api->SetSlotAttachment(0, Slot(), true));
    }

    ATTACHMENTHANDLE Slot() const { return carrier->GetAttachmentHandle(false, 0); }

    VESSEL* carrier = nullptr;
    std::unique_ptr<QERN::Vessel> api;
};

TEST_F(LampCargoTest, HungCrateShowsAsCustomCargoOfFiveLamps) {
    OpenWithCarrier();
    OBJHANDLE crate = NewCrate("Crate", 0.00001);
    ASSERT_TRUE(carrier->AttachChild(crate, Slot(), Freight(crate)->GetFreightAttachment()));

    QERN::CargoInfo info = api->GetCargoInfo(0);
    EXPECT_TRUE(info.valid);
    EXPECT_STREQ(info.name, "Crate");
    EXPECT_EQ(info.mass, 325.0);
    EXPECT_EQ(info.type, QERN::UNPACKABLE_ONLY);
    EXPECT_EQ(info.unpackingType, QERN::PLUGIN_FREIGHT);
    EXPECT_EQ(info.spawnCount, 5);
    EXPECT_FALSE(info.breathable);
    EXPECT_EQ(info.resource, nullptr);
    EXPECT_EQ(info.spawnModule, nullptr);
    std::free(info.resource);
    std::free(info.spawnModule);
    EXPECT_EQ(api->GetCargoMass(0), 325.0);
}

}  // namespace
