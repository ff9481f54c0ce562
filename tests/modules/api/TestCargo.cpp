// A cargo module vessel whose CargoData comes from class items (CargoType, Resource, ...).
#define ORBITER_MODULE
#include <string>

#include "Orbitersdk.h"
#include "QernCargoVessel.h"

namespace {

class TestCargo final : public QERN::CargoVessel {
public:
    TestCargo(OBJHANDLE hVessel, int fmodel) : QERN::CargoVessel(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        CreateAttachment(true, _V(0, -1, 0), _V(0, -1, 0), _V(0, 0, 1), "QERN");
        data.type = static_cast<QERN::CargoType>(ReadInt(cfg, "CargoType"));
        data.resource = ReadText(cfg, "Resource");
        ReadDouble(cfg, "ResourceMass", data.resourceMass);
        data.unpackingType = static_cast<QERN::UnpackingType>(ReadInt(cfg, "UnpackingType"));
        data.spawnCount = ReadInt(cfg, "SpawnCount");
        std::string item = "Breathable";
        oapiReadItem_bool(cfg, item.data(), data.breathable);
        data.spawnModule = ReadText(cfg, "SpawnModule");
        data.unpackingMode = static_cast<QERN::UnpackingMode>(ReadInt(cfg, "UnpackingMode"));
        data.unpackingDelay = ReadInt(cfg, "UnpackingDelay");
    }

    QERN::CargoData GetCargoData() override { return data; }
    bool Pack() override { return false; }
    bool Unpack(int) override { return false; }
    double DrainResource(double) override { return 0.0; }

private:
    static int ReadInt(FILEHANDLE cfg, const char* name) {
        std::string item(name);
        int value = 0;
        oapiReadItem_int(cfg, item.data(), value);
        return value;
    }
    static void ReadDouble(FILEHANDLE cfg, const char* name, double& value) {
        std::string item(name);
        oapiReadItem_float(cfg, item.data(), value);
    }
    static std::string ReadText(FILEHANDLE cfg, const char* name) {
        std::string item(name);
        char text[512] = "";
        return oapiReadItem_string(cfg, item.data(), text) ? std::string(text) : std::string();
    }

    QERN::CargoData data;
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new TestCargo(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<TestCargo*>(vessel);
}
