// A small pod that docks, built as the simulator's samples of a manoeuvring unit and of a payload
// pod are: one dock at its nose, translation jets on one tank, the legacy flight model's
// aerodynamics, a transponder. D docks its nose to the nearest free dock within reach (the pod
// moves to it), U undocks its nose, Shift+U undocks it from everything; Ctrl with a key is left
// to the simulator. It reports dock events as host events ("dock POD INDEX MATE|-") and tears
// itself off whatever it is docked to in dense airflow, of which the headless world has none.
#define ORBITER_MODULE
#include <string>

#include "Orbitersdk.h"
#include "host/Control.h"

namespace {

const double POD_SIZE = 1.5;                  // mean radius [m]
const double POD_EMPTYMASS = 200.0;           // [kg]
const double POD_FUELMASS = 50.0;             // [kg]
const double POD_ISP = 700 * G;               // 700 s of specific impulse [m/s]
const double POD_MAXJETTH = 50.0;             // each translation jet [N]
const VECTOR3 POD_PMI = {{0.5, 0.53, 0.38}};  // [m^2]
const VECTOR3 POD_CS = {{3.5, 3.5, 2.0}};     // [m^2]
const VECTOR3 POD_RD = {{0.025, 0.025, 0.02}};
const VECTOR3 POD_DOCK_POS = {{0, 0, 1.2}};
const VECTOR3 POD_DOCK_DIR = {{0, 0, 1}};
const VECTOR3 POD_DOCK_ROT = {{0, 1, 0}};
const double POD_DOCK_REACH = 10.0;      // farthest free dock D docks to [m]
const double POD_MAX_DYNPRESSURE = 5e3;  // airflow that tears it off [Pa]

HINSTANCE g_hDLL = 0;

double PodLift(double aoa) {
    return 0.1 * aoa;
}

void PodAirfoil(double aoa, double, double, double* cl, double* cm, double* cd) {
    *cl = 0.2 * aoa;
    *cm = 0.0;
    *cd = 0.8;
}

class DockingPod final : public VESSEL2 {
public:
    DockingPod(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE) override {
        SetSize(POD_SIZE);
        SetEmptyMass(POD_EMPTYMASS);
        SetPMI(POD_PMI);
        SetCrossSections(POD_CS);
        SetRotDrag(POD_RD);
        SetCW(0.3, 0.3, 0.6, 0.9);
        SetCOG_elev(POD_SIZE);
        SetLiftCoeffFunc(PodLift);
        SetPitchMomentScale(0);
        SetYawMomentScale(0);
        SetSurfaceFrictionCoeff(0.5, 0.5);
        ClearAirfoilDefinitions();
        CreateAirfoil(LIFT_VERTICAL, _V(0, 0, 0), PodAirfoil, 1.0, 2.0, 1.0);
        EnableTransponder(true);

        ClearThrusterDefinitions();
        ClearExhaustRefs();
        ClearAttExhaustRefs();
        PROPELLANT_HANDLE tank = CreatePropellantResource(POD_FUELMASS);
        struct Jet {
            VECTOR3 dir;
            THGROUP_TYPE group;
        };
        const Jet jets[6] = {{_V(0, 0, 1), THGROUP_ATT_FORWARD}, {_V(0, 0, -1), THGROUP_ATT_BACK},
                             {_V(-1, 0, 0), THGROUP_ATT_LEFT},   {_V(1, 0, 0), THGROUP_ATT_RIGHT},
                             {_V(0, 1, 0), THGROUP_ATT_UP},      {_V(0, -1, 0), THGROUP_ATT_DOWN}};
        for (const Jet& jet : jets) {
            THRUSTER_HANDLE th = CreateThruster(_V(0, 0, 0), jet.dir, POD_MAXJETTH, tank, POD_ISP);
            CreateThrusterGroup(&th, 1, jet.group);
        }

        ClearDockDefinitions();
        CreateDock(POD_DOCK_POS, POD_DOCK_DIR, POD_DOCK_ROT);
        SetCameraOffset(_V(0, 0.5, 0.5));
        AddMesh("DockingPod");
        SetMeshVisibilityMode(0, MESHVIS_EXTERNAL);
    }

    void clbkPostStep(double, double, double) override {
        if (GetDynPressure() > POD_MAX_DYNPRESSURE && GetAtmPressure() > 0) {
            Undock(ALLDOCKS);
        }
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        if (!down || KEYMOD_CONTROL(kstate)) {
            return 0;
        }
        switch (key) {
            case OAPI_KEY_D:
                DockToNearest();
                return 1;
            case OAPI_KEY_U:
                Undock(KEYMOD_SHIFT(kstate) ? ALLDOCKS : 0);
                return 1;
        }
        return 0;
    }

    void clbkDockEvent(int dock, OBJHANDLE mate) override {
        VESSEL* other = mate != NULL ? oapiGetVesselInterface(mate) : NULL;
        host::PostEvent(std::string("dock ") + GetName() + " " + std::to_string(dock) + " " +
                        (other != NULL ? other->GetName() : "-"));
    }

private:
    // Docks the nose to the nearest free dock of another vessel within reach.
    void DockToNearest() {
        DOCKHANDLE nose = GetDockHandle(0);
        if (GetDockStatus(nose) != NULL) {
            return;
        }
        VECTOR3 pos, dir, rot, mine;
        GetDockParams(nose, pos, dir, rot);
        Local2Global(pos, mine);
        OBJHANDLE nearest = NULL;
        UINT nearestDock = 0;
        double best = POD_DOCK_REACH;
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
            OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
            VESSEL* other = oapiGetVesselInterface(h);
            if (h == GetHandle() || other == NULL) {
                continue;
            }
            for (UINT j = 0; j < other->DockCount(); ++j) {
                DOCKHANDLE dock = other->GetDockHandle(j);
                VECTOR3 theirs;
                other->GetDockParams(dock, pos, dir, rot);
                other->Local2Global(pos, theirs);
                if (other->GetDockStatus(dock) == NULL && dist(theirs, mine) < best) {
                    best = dist(theirs, mine);
                    nearest = h;
                    nearestDock = j;
                }
            }
        }
        if (nearest != NULL) {
            Dock(nearest, 0, nearestDock, 1);
        }
    }
};

}  // namespace

DLLCLBK void InitModule(HINSTANCE hModule) {
    g_hDLL = hModule;
}

DLLCLBK void ExitModule(HINSTANCE) {
    g_hDLL = 0;
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    // The host hands every module its instance before the first vessel.
    return g_hDLL != 0 ? new DockingPod(hvessel, flightmodel) : NULL;
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<DockingPod*>(vessel);
}
