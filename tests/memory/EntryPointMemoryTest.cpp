// A module's ovcInit that cannot allocate its vessel object answers null, and no exception
// leaves the entry point into the simulator; the lamp says so in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/Control.h"
#include "platform/Module.h"
#include "tests/memory/FailingAllocation.h"
#include "tests/support/TempTree.h"

namespace {

using OvcInit = VESSEL* (*)(OBJHANDLE, int);

struct ModuleCase {
    const char* module;
    const char* logLine;  // what the module logs, or null when it logs nothing
};

TEST(EntryPointMemory, OvcInitAnswersNullWhenTheVesselCannotBeAllocated) {
    const ModuleCase cases[] = {
        {"Modules/LumenCrate.so", "QERN LumenCrate: out of memory; no lamp vessel was made"},
        {"Modules/PayloadRack.so", nullptr},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.module);
        TempTree tree;
        tree.Open();
        const std::string path = std::string(QERN_BUILD_ROOT) + "/" + c.module;
        QERN::platform::ModuleHandle module = QERN::platform::LoadModule(path.c_str());
        ASSERT_NE(module, nullptr);
        auto init = reinterpret_cast<OvcInit>(QERN::platform::FindExport(module, "ovcInit"));
        ASSERT_NE(init, nullptr);
        host::TakeLog();
        VESSEL* vessel = nullptr;
        // The object is the first thing ovcInit allocates, so the vessel handle is never read.
        memory_test::FailNextAllocation();
        EXPECT_NO_THROW(vessel = init(nullptr, 1));
        EXPECT_EQ(vessel, nullptr);
        const std::vector<std::string> log = host::TakeLog();
        if (c.logLine != nullptr) {
            EXPECT_EQ(log, std::vector<std::string>{c.logLine});
        } else {
            EXPECT_TRUE(log.empty());
        }
        QERN::platform::ReleaseModule(module);
    }
}

}  // namespace
