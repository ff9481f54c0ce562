// A vessel class that reports its callbacks as host events ("caps NAME ..."), so that tests of
// the host can see the order of creation, steps, keys and destruction. Class items ProbeSize,
// ProbeMass and ProbeMesh make it set its size, mass and a mesh itself; scenario lines
// PROBE_FORCE_LANDED lng lat and PROBE_KEEP_FUEL make it change the status it loads.
#define ORBITER_MODULE
#include <cstdio>
#include <cstring>
#include <string>

#include "Orbitersdk.h"
#include "host/Control.h"

namespace {

class HostProbe final : public VESSEL4 {
public:
    HostProbe(OBJHANDLE h, int fmodel) : VESSEL4(h, fmodel) { Report("init"); }

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        char item[] = "ProbeItem";
        char text[512] = "";
        bool found = oapiReadItem_string(cfg, item, text);
        Report("caps points=" + std::to_string(AttachmentCount(true) + AttachmentCount(false)) +
               " item=" + (found ? text : "-"));
        // The module's own point comes before the class file's points.
        CreateAttachment(false, _V(0, 2, 0), _V(0, 1, 0), _V(0, 0, 1), "PROBE_OWN");
        const TOUCHDOWNVTX points[3] = {{_V(0, -1, 2), 1e5, 1e3, 3, 3},
                                        {_V(-1, -1, -1), 1e5, 1e3, 3, 3},
                                        {_V(1, -1, -1), 1e5, 1e3, 3, 3}};
        SetTouchdownPoints(points, 3);
        CreatePropellantResource(100.0);
        double number = 0;
        char sizeItem[] = "ProbeSize", massItem[] = "ProbeMass", meshItem[] = "ProbeMesh";
        if (oapiReadItem_float(cfg, sizeItem, number)) {
            SetSize(number);
        }
        if (oapiReadItem_float(cfg, massItem, number)) {
            SetEmptyMass(number);
        }
        if (oapiReadItem_string(cfg, meshItem, text)) {
            AddMesh(text);
        }
    }

    void clbkSetStateEx(const void* status) override {
        Report("state");
        DefSetStateEx(status);
    }

    void clbkLoadStateEx(FILEHANDLE scn, void* status) override {
        auto* vs = static_cast<VESSELSTATUS2*>(status);
        char given[96];
        std::snprintf(given, sizeof given, " version=%u flag=0x%x port=%d", vs->version, vs->flag,
                      vs->port);
        char* line = nullptr;
        double lng = 0, lat = 0;
        while (oapiReadScenario_nextline(scn, line)) {
            if (std::strncmp(line, "PROBE_VALUE", 11) == 0) {
                value = std::atoi(line + 11);
            } else if (std::sscanf(line, "PROBE_FORCE_LANDED %lf %lf", &lng, &lat) == 2) {
                vs->status = 1;
                vs->surf_lng = lng * RAD;
                vs->surf_lat = lat * RAD;
                vs->arot.x = host::kStandLevelArot;
            } else if (std::strcmp(line, "PROBE_KEEP_FUEL") == 0) {
                vs->flag &= ~static_cast<DWORD>(VS_FUELRESET);
            } else {
                ParseScenarioLineEx(line, status);
            }
        }
        Report("load value=" + std::to_string(value) + given);
    }

    void clbkSaveState(FILEHANDLE scn) override {
        VESSEL4::clbkSaveState(scn);
        char item[] = "PROBE_VALUE";
        oapiWriteScenario_int(scn, item, value);
    }

    // What the vessel sees of the world once it is made: how many vessels, and what it hangs
    // from.
    void clbkPostCreation() override {
        std::string parent = "-";
        for (DWORD i = 0; i < AttachmentCount(true); ++i) {
            if (OBJHANDLE p = GetAttachmentStatus(GetAttachmentHandle(true, i))) {
                parent = oapiGetVesselInterface(p)->GetName();
            }
        }
        Report("post count=" + std::to_string(oapiGetVesselCount()) + " parent=" + parent);
    }

    void clbkPreStep(double, double simdt, double) override {
        if (reportSteps) {
            Report("pre dt=" + std::to_string(simdt));
        }
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        std::string mods;
        mods += KEYDOWN(kstate, OAPI_KEY_LSHIFT) ? "S" : "-";
        mods += KEYDOWN(kstate, OAPI_KEY_LCONTROL) ? "C" : "-";
        mods += KEYDOWN(kstate, OAPI_KEY_LALT) ? "A" : "-";
        mods += KEYDOWN(kstate, OAPI_KEY_RSHIFT) ? "s" : "-";
        Report("key " + std::to_string(key) + (down ? " down " : " up ") + mods);
        if (key == OAPI_KEY_D && down) {
            oapiDeleteVessel(GetHandle());  // deferred: still here for the up event
        }
        if (key == OAPI_KEY_V && down) {
            value++;
        }
        return key == OAPI_KEY_G || key == OAPI_KEY_D || key == OAPI_KEY_V ? 1 : 0;
    }

    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
        char text[64];
        std::snprintf(text, sizeof text, "%dx%d c%d,%d m%d", hps->W, hps->H, hps->CX, hps->CY,
                      mode);
        skp->Text(hps->CX, hps->CY, text, static_cast<int>(std::strlen(text)));
        skp->Text(1, 2, "probe HUD", 5);  // only the first five characters
        return true;
    }

    ~HostProbe() { Report("exit"); }

    int value = 0;
    bool reportSteps = true;

private:
    void Report(const std::string& what) const {
        host::PostEvent(what.substr(0, what.find(' ')) + " " + GetName() +
                        (what.find(' ') == std::string::npos ? "" : what.substr(what.find(' '))));
    }
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new HostProbe(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<HostProbe*>(vessel);
}
