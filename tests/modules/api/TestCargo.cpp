// A cargo module vessel whose CargoData comes from class items (CargoType, Resource, ...).
#define ORBITER_MODULE
#include <string>

#include "ClassItems.h"
#include "Orbitersdk.h"
#include "QernCargoVessel.h"

namespace {

class TestCargo final : public QERN::CargoVessel {
public:
    TestCargo(OBJHANDLE hVessel, int fmodel) : QERN::CargoVessel(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        using namespace test_items;
        CreateAttachment(true, _V(0, -1, 0), _V(0, -1, 0), _V(0, 0, 1), "QERN");
        data.type = ReadEnum<QERN::CargoType>(cfg, "CargoType");
        Read(cfg, "Resource", data.resource);
        Read(cfg, "ResourceMass", data.resourceMass);
        data.unpackingType = ReadEnum<QERN::UnpackingType>(cfg, "UnpackingType");
        Read(cfg, "SpawnCount", data.spawnCount);
        Read(cfg, "Breathable", data.breathable);
        Read(cfg, "SpawnModule", data.spawnModule);
        data.unpackingMode = ReadEnum<QERN::UnpackingMode>(cfg, "UnpackingMode");
        Read(cfg, "UnpackingDelay", data.unpackingDelay);
    }

    QERN::CargoData GetCargoData() override { return data; }
    bool Pack() override { return false; }
    bool Unpack(int) override { return false; }
    double DrainResource(double) override { return 0.0; }

private:
    QERN::CargoData data;
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new TestCargo(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<TestCargo*>(vessel);
}
