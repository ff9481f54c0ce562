// A vessel with navigation radios, as the simulator's shuttle samples have: two receivers, a
// transponder on the class file's channel XpdrChannel, and a dock whose instrument docking
// system transmits on IdsChannel. Each step it reports what its first receiver picks up as a
// "nav ..." event.
#define ORBITER_MODULE
#include "Orbitersdk.h"
#include "host/Control.h"

namespace {

const DWORD NAV_RADIOS = 2;

class NavRadio final : public VESSEL4 {
public:
    NavRadio(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        SetSize(5.0);
        SetEmptyMass(1000.0);
        InitNavRadios(NAV_RADIOS);
        int channel = 0;
        char xpdr[] = "XpdrChannel", ids[] = "IdsChannel", recv[] = "RecvChannel";
        EnableTransponder(true);
        if (oapiReadItem_int(cfg, xpdr, channel)) {
            SetTransponderChannel(DWORD(channel));
        }
        DOCKHANDLE dock = CreateDock(_V(0, 0, 2), _V(0, 0, 1), _V(0, 1, 0));
        if (oapiReadItem_int(cfg, ids, channel)) {
            EnableIDS(dock, true);
            SetIDSChannel(dock, DWORD(channel));
        }
        if (oapiReadItem_int(cfg, recv, channel)) {
            SetNavRecv(0, DWORD(channel));
        }
    }

    void clbkPostStep(double /*simt*/, double /*simdt*/, double /*mjd*/) override {
        NAVHANDLE source = GetNavSource(0);
        NAVDATA data;
        if (source == NULL || oapiGetNavData(source, &data) != 0) {
            host::PostEvent(std::string("nav ") + GetName() + " none");
            return;
        }
        char line[160];
        std::snprintf(line, sizeof line, "nav %s type=%u ch=%u freq=%.2f descr=%s", GetName(),
                      oapiGetNavType(source), data.ch, oapiGetNavFreq(source), data.descr);
        host::PostEvent(line);
    }
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new NavRadio(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<NavRadio*>(vessel);
}
