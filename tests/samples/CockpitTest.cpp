// A cockpit that is never shown: panels, dialogs, ImGui and MFD modes are accepted at load and
// creation and none of their callbacks runs; the module's DllMain runs as the Windows loader
// runs it.
#include <fstream>

#include "tests/samples/SamplesWorld.h"

namespace {

using Cockpit = SamplesWorld;

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(Cockpit, NothingShownEverRunsItsCallbacks) {
    OBJHANDLE h = Make("Cockpit", "CockpitPanel");
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(host::SetFocus("Cockpit"));
    EXPECT_TRUE(host::PressKey(OAPI_KEY_D));
    for (int i = 0; i < 3; ++i) {
        host::Step(0.1);
    }
    host::DrawHud(400, 300);
    const std::vector<std::string> events = Events("");
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("NEVER", 0) == 0; }),
              0);
    EXPECT_NE(std::find(events.begin(), events.end(), "cockpit dialog=none imgui=inactive"),
              events.end());
    EXPECT_NE(
        std::find(events.begin(), events.end(), "cockpit mfd mode=" + std::to_string(MFD_USERTYPE)),
        events.end());
}

TEST_F(Cockpit, DllMainRunsWithTheModuleHandleAtLoadAndRelease) {
    ASSERT_NE(Make("Cockpit", "CockpitPanel"), nullptr);
    host::Reset();
    const std::vector<std::string> lines = Lines(tree.Path() + "/dllmain.log");
    ASSERT_EQ(lines.size(), 3u);
    const std::string handle = lines[0].substr(lines[0].find(' '));
    EXPECT_EQ(lines[0], "attach" + handle);
    EXPECT_EQ(lines[1], "init" + handle);  // InitModule gets the same handle, after DllMain
    EXPECT_EQ(lines[2], "detach" + handle);
}

TEST_F(Cockpit, StreamsTakeALevelToFollowAndAStaleStreamIsLogged) {
    VESSEL* v = oapiGetVesselInterface(Make("Cockpit", "CockpitPanel"));
    PARTICLESTREAMSPEC spec{};
    double level = 0.5;
    PSTREAM_HANDLE stream = v->AddParticleStream(&spec, _V(0, 0, 0), _V(0, 0, -1), &level);
    ASSERT_NE(stream, nullptr);
    oapiParticleSetLevelRef(stream, &level);
    EXPECT_FALSE(LogHas("oapiParticleSetLevelRef"));
    ASSERT_TRUE(v->DelExhaustStream(stream));
    oapiParticleSetLevelRef(stream, &level);
    EXPECT_TRUE(LogHas("Host: oapiParticleSetLevelRef: stale particle stream handle"));
}

// The panels' text is written with the Windows C library's bounded sprintf, whose length a
// module hands on to its drawing calls: a text that does not fit is cut and answered -1.
TEST_F(Cockpit, BoundedSprintfAnswersTheLengthOnlyOfATextThatFits) {
    char buf[8];
    EXPECT_EQ(sprintf_s(buf, "%d km", 42), 5);
    EXPECT_STREQ(buf, "42 km");
    EXPECT_EQ(sprintf_s(buf, "%d km", 1234567), -1);
    EXPECT_STREQ(buf, "1234567");
    EXPECT_EQ(sprintf_s(buf, 4, "%s", "abcd"), -1);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(sprintf_s(buf, 5, "%s", "abcd"), 4);
}

TEST_F(Cockpit, DebugLineIsKeptAndNotificationsAndErrorsGoToTheLog) {
    oapiDebugString("speed %d");
    EXPECT_STREQ(oapiDebugString(), "speed %d");
    std::sprintf(oapiDebugString(), "alt=%d", 5);  // as the samples write it
    EXPECT_STREQ(oapiDebugString(), "alt=5");
    oapiAddNotification(OAPINOTIF_ERROR, "Script", "not found");
    oapiAddNotification(OAPINOTIF_INFO, "Docked");
    oapiWriteLogError("no %s at %d", "tank", 3);
    EXPECT_TRUE(LogHas("Notification (error): Script: not found"));
    EXPECT_TRUE(LogHas("Notification (info): Docked"));
    EXPECT_TRUE(LogHas("ERROR: no tank at 3 [TestBody "));
}

}  // namespace
