// Navigation radios: transponders and instrument docking systems transmit on their channels
// while switched on, and a receiver picks up the nearest other vessel's transmitter on its
// channel.
#include "tests/samples/SamplesWorld.h"

namespace {

class NavRadios : public SamplesWorld {
protected:
    void SetUp() override {
        tree.Write("Config/Vessels/Beacon.cfg",
                   "Module = NavRadio\nXpdrChannel = 100\nIdsChannel = 200\n");
        tree.Write("Config/Vessels/FarBeacon.cfg", "Module = NavRadio\nXpdrChannel = 100\n");
        tree.Write("Config/Vessels/Listener.cfg", "Module = NavRadio\nRecvChannel = 100\n");
        SamplesWorld::SetUp();
    }
};

TEST_F(NavRadios, ReceiverPicksUpTheNearestTransmitterOnItsChannel) {
    OBJHANDLE beacon = Make("Beacon", "Beacon", _V(100, 0, 0));
    ASSERT_NE(Make("Far", "FarBeacon", _V(5000, 0, 0)), nullptr);
    OBJHANDLE listener = Make("Listener", "Listener");
    ASSERT_NE(beacon, nullptr);
    ASSERT_NE(listener, nullptr);
    host::TakeEvents();
    host::Step(0.1);
    const std::vector<std::string> nav = Events("nav Listener");
    ASSERT_EQ(nav.size(), 1u);
    EXPECT_EQ(nav[0], "nav Listener type=5 ch=100 freq=113.00 descr=XPDR Beacon");

    VESSEL* l = oapiGetVesselInterface(listener);
    NAVHANDLE source = l->GetNavSource(0);
    ASSERT_NE(source, nullptr);
    NAVDATA data{};
    ASSERT_EQ(oapiGetNavData(source, &data), 0);
    EXPECT_EQ(data.xpdr.hVessel, beacon);
    VECTOR3 where, beaconPos;
    oapiGetNavPos(source, &where);
    oapiGetGlobalPos(beacon, &beaconPos);
    EXPECT_NEAR(dist(where, beaconPos), 0.0, 1e-6);
    EXPECT_EQ(oapiGetVesselInterface(beacon)->GetTransponder(), source);

    // Tuned to the docking system's channel it hears the dock, at the dock's place.
    EXPECT_TRUE(l->SetNavRecv(0, 200));
    source = l->GetNavSource(0);
    ASSERT_EQ(oapiGetNavType(source), DWORD(TRANSMITTER_IDS));
    ASSERT_EQ(oapiGetNavData(source, &data), 0);
    EXPECT_EQ(data.ids.hVessel, beacon);
    EXPECT_EQ(data.ids.hDock, oapiGetDockHandle(beacon, 0));
    EXPECT_EQ(oapiGetVesselInterface(beacon)->GetIDS(data.ids.hDock), source);
    oapiGetNavPos(source, &where);
    EXPECT_NEAR(dist(where, beaconPos), 2.0, 1e-6);
}

TEST_F(NavRadios, SilentChannelsAndSwitchedOffTransmittersGiveNothing) {
    OBJHANDLE beacon = Make("Beacon", "Beacon", _V(100, 0, 0));
    OBJHANDLE listener = Make("Listener", "Listener");
    VESSEL* l = oapiGetVesselInterface(listener);
    NAVHANDLE source = l->GetNavSource(0);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(l->SetNavRecv(0, 300));
    EXPECT_EQ(l->GetNavSource(0), nullptr);
    EXPECT_FALSE(l->SetNavRecv(0, 640));  // past the last channel
    EXPECT_FALSE(l->SetNavRecv(2, 100));  // it has two receivers
    EXPECT_EQ(l->GetNavSource(5), nullptr);
    EXPECT_TRUE(l->SetNavRecv(0, 100));
    // Its own transponder, on the same channel once set so, is not heard.
    oapiGetVesselInterface(beacon)->EnableTransponder(false);
    l->SetTransponderChannel(100);
    EXPECT_EQ(l->GetNavSource(0), nullptr);
    // The handle of a transmitter that went silent answers nothing.
    EXPECT_EQ(oapiGetNavType(source), DWORD(TRANSMITTER_NONE));
    NAVDATA data{};
    EXPECT_EQ(oapiGetNavData(source, &data), 1);
    EXPECT_EQ(oapiGetNavFreq(source), 0.0f);
    EXPECT_EQ(oapiGetNavType(nullptr), DWORD(TRANSMITTER_NONE));
}

}  // namespace
