// A plugin freight vessel whose FreightInfo comes from class items (FreightType,
// FreightResource, ...). Unless its class says "FreightWorks = true" the base bodies answer the
// optional operations; with it, PackFreight and UnpackFreight switch its state and
// DrainFreightResource gives up to the resource held. Every GetFreightHandle call is recorded, so
// tests can see the registry's lookup order, and so is every optional operation (CallLog.h).
#define ORBITER_MODULE
#include <algorithm>
#include <string>
#include <vector>

#include "CallLog.h"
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
        Read(cfg, "FreightWorks", works);
    }

    QERN::FreightInfo GetFreightInfo() override { return info; }

    OBJHANDLE GetFreightHandle() override {
        handleCalls.push_back(GetHandle());
        return GetHandle();
    }

    ATTACHMENTHANDLE GetFreightAttachment() override { return attachment; }

    void OnFreightGrappled() override {
        test_calls::Record("OnFreightGrappled", *this);
        QERN::PluginFreight::OnFreightGrappled();
    }

    void OnFreightReleased() override {
        test_calls::Record("OnFreightReleased", *this);
        QERN::PluginFreight::OnFreightReleased();
    }

    bool PackFreight() override {
        test_calls::Record("PackFreight", *this);
        return works ? Switch(false) : QERN::PluginFreight::PackFreight();
    }

    bool UnpackFreight() override {
        test_calls::Record("UnpackFreight", *this);
        return works ? Switch(true) : QERN::PluginFreight::UnpackFreight();
    }

    double DrainFreightResource(double mass) override {
        test_calls::Record("DrainFreightResource", *this);
        if (!works) {
            return QERN::PluginFreight::DrainFreightResource(mass);
        }
        const double given = std::min(mass, info.resourceMass);
        info.resourceMass -= given;
        return given;
    }

private:
    bool Switch(bool unpacked) {
        info.unpacked = unpacked;
        return true;
    }

    ATTACHMENTHANDLE attachment = nullptr;
    std::string resource;
    QERN::FreightInfo info;
    bool works = false;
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
