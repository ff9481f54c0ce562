// A plugin freight vessel that provides only the three required operations, so the base bodies
// answer the rest. Its FreightInfo comes from class items (FreightType, FreightResource, ...).
// Every GetFreightHandle call is recorded, so tests can see the registry's lookup order.
#define ORBITER_MODULE
#include <string>
#include <vector>

#include "ClassItems.h"
#include "Orbitersdk.h"
#include "QernPluginFreight.h"

namespace {

std::vector<OBJHANDLE> handleCalls;

class TestFreight final : public VESSEL4, public QERN::PluginFreight {
public:
    TestFreight(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        using namespace test_items;
        attachment = CreateAttachment(true, _V(0, -1, 0), _V(0, -1, 0), _V(0, 0, 1), "QERN");
        info.type = ReadEnum<QERN::CargoType>(cfg, "FreightType");
        if (Read(cfg, "FreightResource", resource)) {
            info.resource = resource.c_str();
        }
        Read(cfg, "FreightResourceMass", info.resourceMass);
        Read(cfg, "FreightUnpacked", info.unpacked);
        Read(cfg, "FreightSpawnCount", info.spawnCount);
        Read(cfg, "FreightBreathable", info.breathable);
        Read(cfg, "FreightUnpackedHeight", info.unpackedHeight);
    }

    QERN::FreightInfo GetFreightInfo() override { return info; }

    OBJHANDLE GetFreightHandle() override {
        handleCalls.push_back(GetHandle());
        return GetHandle();
    }

    ATTACHMENTHANDLE GetFreightAttachment() override { return attachment; }

private:
    ATTACHMENTHANDLE attachment = nullptr;
    std::string resource;
    QERN::FreightInfo info;
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new TestFreight(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<TestFreight*>(vessel);
}

// The vessels on which GetFreightHandle was called since the last clear, in call order.
DLLCLBK int ApiTestFreightCallCount() {
    return static_cast<int>(handleCalls.size());
}
DLLCLBK OBJHANDLE ApiTestFreightCall(int index) {
    return index >= 0 && index < ApiTestFreightCallCount() ? handleCalls[index] : nullptr;
}
DLLCLBK void ApiTestFreightClearCalls() {
    handleCalls.clear();
}
