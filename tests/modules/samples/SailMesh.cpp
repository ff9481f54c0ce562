// A vessel written the way the simulator's solar sail sample is: while its module loads it reads
// the vertices of its sail's mesh group, and each step it bends the sail by editing them.
// Reports "sail ..." events: what it read at load, and the first vertex after each edit.
#define ORBITER_MODULE
#include "Orbitersdk.h"
#include "host/Control.h"

namespace {

const char SAIL_MESH[] = "SampleSail";  // Meshes/SampleSail.msh
const DWORD GRP_SAIL = 1;               // the sail's group in the mesh
const double SAIL_SAG = 0.25;           // how far the sail's centre sags [m] per second

MESHHANDLE hSailMesh = NULL;
DWORD sailVertices = 0;
float sailHeight = 0.0f;  // the first vertex's y at load

class SailMesh final : public VESSEL3 {
public:
    SailMesh(OBJHANDLE hVessel, int fmodel) : VESSEL3(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE /*cfg*/) override {
        SetSize(20.0);
        SetEmptyMass(100.0);
        AddMesh(hSailMesh);
        // A rotor block added to a mesh of its own, as the quadcopter builds its rotors.
        NTVERTEX blade[3] = {
            {0, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 1, 0}, {0, 0, 1, 0, 1, 0, 0, 1}};
        WORD tri[3] = {0, 1, 2};
        MESHGROUP rotor = {blade, tri, 3, 3, 0, 0, 0, 0, 0};
        hRotor = oapiCreateMesh(1, &rotor);
        oapiAddMeshGroupBlock(hRotor, 0, blade, 3, tri, 3);
        MESHGROUP* g = oapiMeshGroup(hRotor, 0);
        host::PostEvent("sail rotor vertices=" + std::to_string(g->nVtx) + " indices=" +
                        std::to_string(g->nIdx) + " last=" + std::to_string(g->Idx[g->nIdx - 1]));
    }

    void clbkPostStep(double simt, double /*simdt*/, double /*mjd*/) override {
        MESHGROUP* sail = oapiMeshGroup(hSailMesh, GRP_SAIL);
        NTVERTEX moved[1] = {{0, float(-SAIL_SAG * simt), 0, 0, 0, 0, 0, 0}};
        WORD which[1] = {0};
        GROUPEDITSPEC ges = {GRPEDIT_VTXCRDY, 0, moved, 1, which};
        const int edited = oapiEditMeshGroup(hSailMesh, GRP_SAIL, &ges);
        // No visual exists headless, so there is no device mesh to edit.
        const int device = oapiEditMeshGroup(GetDevMesh(NULL, 0), GRP_SAIL, &ges);
        char line[128];
        std::snprintf(line, sizeof line, "sail edit=%d device=%d y=%.3f", edited, device,
                      sail->Vtx[0].y);
        host::PostEvent(line);
    }

    ~SailMesh() { oapiDeleteMesh(hRotor); }

private:
    MESHHANDLE hRotor = NULL;
};

}  // namespace

DLLCLBK void InitModule(HINSTANCE /*hModule*/) {
    hSailMesh = oapiLoadMeshGlobal(SAIL_MESH);
    MESHGROUP* sail = oapiMeshGroup(hSailMesh, GRP_SAIL);
    sailVertices = sail->nVtx;
    sailHeight = sail->Vtx[0].y;
    char line[128];
    std::snprintf(line, sizeof line, "sail load groups=%u vertices=%u indices=%u y=%.3f",
                  oapiMeshGroupCount(hSailMesh), sailVertices, sail->nIdx, sailHeight);
    host::PostEvent(line);
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new SailMesh(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<SailMesh*>(vessel);
}
