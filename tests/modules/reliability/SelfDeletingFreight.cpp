// A plugin freight vessel that asks the host to delete it from inside one of its own callbacks,
// the one its class item "DeleteIn" names (GetFreightInfo, OnFreightGrappled, OnFreightReleased,
// PackFreight, UnpackFreight, DrainFreightResource, clbkPreStep, clbkLoadStateEx), and then
// answers as if nothing had happened: packing and unpacking succeed, draining gives what is
// asked. "FreightType" and "FreightUnpacked" set its record; its resource is "fuel".
#define ORBITER_MODULE
#include <cstring>
#include <string>

#include "Orbitersdk.h"
#include "QernPluginFreight.h"

namespace {

class SelfDeletingFreight final : public VESSEL4, public QERN::PluginFreight {
public:
    SelfDeletingFreight(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        attachment = CreateAttachment(true, _V(0, -1, 0), _V(0, -1, 0), _V(0, 0, 1), "QERN");
        char deleteItem[] = "DeleteIn";
        char text[512] = "";
        if (oapiReadItem_string(cfg, deleteItem, text)) {
            deleteIn = text;
        }
        char typeItem[] = "FreightType";
        int type = 0;
        oapiReadItem_int(cfg, typeItem, type);
        info.type = static_cast<QERN::CargoType>(type);
        char unpackedItem[] = "FreightUnpacked";
        oapiReadItem_bool(cfg, unpackedItem, info.unpacked);
        info.resource = "fuel";
        info.resourceMass = 100.0;
    }

    void clbkLoadStateEx(FILEHANDLE scn, void* status) override {
        DeleteIn("clbkLoadStateEx");
        VESSEL4::clbkLoadStateEx(scn, status);
    }

    void clbkPreStep(double, double, double) override { DeleteIn("clbkPreStep"); }

    QERN::FreightInfo GetFreightInfo() override {
        DeleteIn("GetFreightInfo");
        return info;
    }
    OBJHANDLE GetFreightHandle() override { return GetHandle(); }
    ATTACHMENTHANDLE GetFreightAttachment() override { return attachment; }
    void OnFreightGrappled() override { DeleteIn("OnFreightGrappled"); }
    void OnFreightReleased() override { DeleteIn("OnFreightReleased"); }
    bool PackFreight() override {
        DeleteIn("PackFreight");
        return true;
    }
    bool UnpackFreight() override {
        DeleteIn("UnpackFreight");
        return true;
    }
    double DrainFreightResource(double mass) override {
        DeleteIn("DrainFreightResource");
        return mass;
    }

private:
    void DeleteIn(const char* callback) {
        if (deleteIn == callback) {
            oapiDeleteVessel(GetHandle());
        }
    }

    ATTACHMENTHANDLE attachment = nullptr;
    QERN::FreightInfo info;
    std::string deleteIn;
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new SelfDeletingFreight(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<SelfDeletingFreight*>(vessel);
}
