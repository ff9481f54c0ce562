// A plugin freight vessel that provides only the three required operations, so the base bodies
// answer the rest. Its FreightInfo comes from class items (FreightType, FreightResource, ...).
// Every GetFreightHandle call is recorded, so tests can see the registry's lookup order.
#define ORBITER_MODULE
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "QernPluginFreight.h"

namespace {

std::vector<OBJHANDLE> handleCalls;

class TestFreight final : public VESSEL4, public QERN::PluginFreight {
public:
    TestFreight(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        attachment = CreateAttachment(true, _V(0, -1, 0), _V(0, -1, 0), _V(0, 0, 1), "QERN");
        int type = 0;
        ReadInt(cfg, "FreightType", type);
        info.type = static_cast<QERN::CargoType>(type);
        char text[512] = "";
        char item[] = "FreightResource";
        if (oapiReadItem_string(cfg, item, text)) {
            resource = text;
            info.resource = resource.c_str();
        }
        ReadDouble(cfg, "FreightResourceMass", info.resourceMass);
        ReadBool(cfg, "FreightUnpacked", info.unpacked);
        int spawnCount = 0;
        ReadInt(cfg, "FreightSpawnCount", spawnCount);
        info.spawnCount = spawnCount;
        ReadBool(cfg, "FreightBreathable", info.breathable);
        ReadDouble(cfg, "FreightUnpackedHeight", info.unpackedHeight);
    }

    QERN::FreightInfo GetFreightInfo() override { return info; }

    OBJHANDLE GetFreightHandle() override {
        handleCalls.push_back(GetHandle());
        return GetHandle();
    }

    ATTACHMENTHANDLE GetFreightAttachment() override { return attachment; }

private:
    static void ReadInt(FILEHANDLE cfg, const char* name, int& value) {
        std::string item(name);
        oapiReadItem_int(cfg, item.data(), value);
    }
    static void ReadDouble(FILEHANDLE cfg, const char* name, double& value) {
        std::string item(name);
        oapiReadItem_float(cfg, item.data(), value);
    }
    static void ReadBool(FILEHANDLE cfg, const char* name, bool& value) {
        std::string item(name);
        oapiReadItem_bool(cfg, item.data(), value);
    }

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
