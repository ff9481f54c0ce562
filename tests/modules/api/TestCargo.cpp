// A cargo module vessel (QERN::CargoVessel) whose CargoData comes from class items (CargoType,
// Resource, ..., Unpacked, UnpackedHeight). With "Works = true" Pack and Unpack switch its state
// and DrainResource gives up to the resource held; otherwise each refuses. "HookX" moves its
// parent-side point sideways. Every cargo operation is recorded (CallLog.h).
#define ORBITER_MODULE
#include <algorithm>
#include <string>

#include "CallLog.h"
#include "ClassItems.h"
#include "Orbitersdk.h"
#include "QernCargoVessel.h"

namespace {

class TestCargo final : public QERN::CargoVessel {
public:
    TestCargo(OBJHANDLE hVessel, int fmodel) : QERN::CargoVessel(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        using namespace test_items;
        double hookX = 0.0;
        Read(cfg, "HookX", hookX);
        CreateAttachment(true, _V(hookX, -1, 0), _V(0, -1, 0), _V(0, 0, 1), "QERN");
        data.type = ReadEnum<QERN::CargoType>(cfg, "CargoType");
        Read(cfg, "Resource", data.resource);
        Read(cfg, "ResourceMass", data.resourceMass);
        data.unpackingType = ReadEnum<QERN::UnpackingType>(cfg, "UnpackingType");
        Read(cfg, "SpawnCount", data.spawnCount);
        Read(cfg, "Unpacked", data.unpacked);
        Read(cfg, "Breathable", data.breathable);
        Read(cfg, "UnpackedHeight", data.unpackedHeight);
        Read(cfg, "SpawnModule", data.spawnModule);
        data.unpackingMode = ReadEnum<QERN::UnpackingMode>(cfg, "UnpackingMode");
        Read(cfg, "UnpackingDelay", data.unpackingDelay);
        Read(cfg, "Works", works);
    }

    QERN::CargoData GetCargoData() override { return data; }

    bool Pack() override {
        test_calls::Record("Pack", *this);
        return works && Switch(false);
    }

    bool Unpack(int) override {
        test_calls::Record("Unpack", *this);
        return works && Switch(true);
    }

    double DrainResource(double mass) override {
        test_calls::Record("DrainResource", *this);
        const double given = works ? std::min(mass, data.resourceMass) : 0.0;
        data.resourceMass -= given;
        return given;
    }

private:
    bool Switch(bool unpacked) {
        data.unpacked = unpacked;
        return true;
    }

    QERN::CargoData data;
    bool works = false;
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new TestCargo(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<TestCargo*>(vessel);
}
