// A hovering lander built as the simulator's simplest sample vessels are: four hover engines
// under its corners, a main and a retro engine, fourteen attitude jets bound into the twelve
// attitude groups, one tank, wings and control surfaces that only work in air, control surface
// animations, exhaust, particle streams, a dock and a camera position. It includes the SDK header
// as Windows users write it.
#define STRICT
#define ORBITER_MODULE
#include "orbitersdk.h"

#include <cmath>

namespace {

const double LANDER_SIZE = 3.5;                    // mean radius [m]
const VECTOR3 LANDER_CS = {{10.5, 15.0, 5.8}};     // cross sections [m^2]
const VECTOR3 LANDER_PMI = {{2.28, 2.31, 0.79}};   // principal moments of inertia [m^2]
const VECTOR3 LANDER_RD = {{0.025, 0.025, 0.02}};  // rotation drag coefficients
const double LANDER_EMPTYMASS = 500.0;             // [kg]
const double LANDER_FUELMASS = 750.0;              // [kg]
// Used as exhaust velocity, so a thruster burns its thrust divided by this value: the main engine
// at full level takes 3e4 / 5e4 = 0.6 kg/s and would empty the 750 kg tank in 1250 s.
const double LANDER_ISP = 5e4;                     // vacuum ISP [m/s]
const double LANDER_MAXMAINTH = 3e4;               // [N]
const double LANDER_MAXRETROTH = 1e4;              // [N]
// The four together give 16 kN, which lifts the fully fuelled 1250 kg craft (about 12.3 kN of
// weight) under Earth gravity.
const double LANDER_MAXHOVERTH = 4e3;              // each of four [N]
const double LANDER_MAXRCSTH = 2e2;                // each attitude jet [N]
const double LANDER_LEG = 1.5;                     // the legs stand this far out and down [m]
const VECTOR3 LANDER_DOCK_POS = {{0, 1.3, -1}};
const VECTOR3 LANDER_DOCK_DIR = {{0, 1, 0}};
const VECTOR3 LANDER_DOCK_ROT = {{0, 0, -1}};
const double LANDER_VLIFT_C = 2.0;  // chord [m]
const double LANDER_VLIFT_S = 2.0;  // wing area [m^2]
const double LANDER_VLIFT_A = 2.5;  // aspect ratio
const double LANDER_HLIFT_C = 2.0;
const double LANDER_HLIFT_S = 1.5;
const double LANDER_HLIFT_A = 2.0;

// Mesh groups the control surface animations move.
UINT LAileronGrp[1] = {1};
// Each transform takes a pointer to its group array instead of a copy, so these arrays have to
// stay at namespace scope and outlive every vessel.
UINT RAileronGrp[1] = {2};
UINT ElevatorGrp[1] = {3};

class HoverLander final : public VESSEL3 {
public:
    HoverLander(OBJHANDLE hVessel, int fmodel)
        : VESSEL3(hVessel, fmodel),
          trans_Laileron(0, LAileronGrp, 1, _V(1.5, 0, -2.5), _V(1, 0, 0), float(-20 * RAD)),
          trans_Raileron(0, RAileronGrp, 1, _V(-1.5, 0, -2.5), _V(1, 0, 0), float(20 * RAD)),
          trans_elevator(0, ElevatorGrp, 1, _V(0, 0, -2.5), _V(1, 0, 0), float(-20 * RAD)) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;

private:
    static void vlift(VESSEL* v, double aoa, double M, double Re, void* context, double* cl,
                      double* cm, double* cd);
    static void hlift(VESSEL* v, double beta, double M, double Re, void* context, double* cl,
                      double* cm, double* cd);

    // The animation components keep pointers to these transforms, so they are members that last as
    // long as the vessel; locals of clbkSetClassCaps would dangle after it returns.
    MGROUP_ROTATE trans_Laileron, trans_Raileron, trans_elevator;
    UINT anim_Laileron = 0, anim_Raileron = 0, anim_elevator = 0;
};

// The wings' lift is a flat plate's, 2 aoa at small angles and none edge-on to the flow, as the
// simulator's samples tabulate theirs over the whole circle: a lander climbing straight up meets
// the air edge-on and is not pushed aside.
void HoverLander::vlift(VESSEL*, double aoa, double M, double, void*, double* cl, double* cm,
                        double* cd) {
    *cl = std::sin(2.0 * aoa);
    *cm = -0.05 * std::sin(2.0 * aoa);
    *cd = 0.015 + oapiGetInducedDrag(*cl, LANDER_VLIFT_A, 0.7) +
          oapiGetWaveDrag(M, 0.75, 1.0, 1.1, 0.04);
}

void HoverLander::hlift(VESSEL*, double beta, double M, double, void*, double* cl, double* cm,
                        double* cd) {
    *cl = 0.75 * std::sin(2.0 * beta);
    *cm = 0.0;
    *cd = 0.02 + oapiGetInducedDrag(*cl, LANDER_HLIFT_A, 0.6) +
          oapiGetWaveDrag(M, 0.75, 1.0, 1.1, 0.04);
}

void HoverLander::clbkSetClassCaps(FILEHANDLE) {
    // physical vessel parameters
    SetSize(LANDER_SIZE);
    SetEmptyMass(LANDER_EMPTYMASS);
    // These moments are per unit of mass, so the real inertia shrinks as fuel burns: about the
    // pitch axis 2.28 * 1250 = 2850 kg m^2 with a full tank, 1140 when empty.
    SetPMI(LANDER_PMI);
    SetCrossSections(LANDER_CS);
    SetRotDrag(LANDER_RD);
    SetSurfaceFrictionCoeff(0.5, 0.5);
    const double leg = LANDER_LEG;
    // After the position come stiffness, damping and the two friction coefficients. Standing
    // fuelled on Earth, the four springs of 1e6 N/m share some 12.3 kN and give by about 3 mm.
    TOUCHDOWNVTX legs[4] = {{_V(leg, -leg, leg), 1e6, 1e5, 1.6, 0.1},
                            {_V(-leg, -leg, leg), 1e6, 1e5, 1.6, 0.1},
                            {_V(leg, -leg, -leg), 1e6, 1e5, 1.6, 0.1},
                            {_V(-leg, -leg, -leg), 1e6, 1e5, 1.6, 0.1}};
    SetTouchdownPoints(legs, 4);

    // Sets the primary dock, creating it if there is none. It faces straight up, and the rotation
    // vector has to stay perpendicular to that direction.
    SetDockParams(LANDER_DOCK_POS, LANDER_DOCK_DIR, LANDER_DOCK_ROT);

    // airfoils and their control surfaces, with the animations that move them
    CreateAirfoil3(LIFT_VERTICAL, _V(0, 0, -0.3), vlift, NULL, LANDER_VLIFT_C, LANDER_VLIFT_S,
                   LANDER_VLIFT_A);
    // Acting 4 m behind the centre, the side force in a slip turns the nose back into the airflow.
    CreateAirfoil3(LIFT_HORIZONTAL, _V(0, 0, -4), hlift, NULL, LANDER_HLIFT_C, LANDER_HLIFT_S,
                   LANDER_HLIFT_A);
    // The mesh is modelled with its surfaces at rest, which is state 0.5 here. The ids must exist
    // before the control surfaces below are created, because those take them as arguments.
    anim_Laileron = CreateAnimation(0.5);
    anim_Raileron = CreateAnimation(0.5);
    anim_elevator = CreateAnimation(0.5);
    AddAnimationComponent(anim_Laileron, 0, 1, &trans_Laileron);
    AddAnimationComponent(anim_Raileron, 0, 1, &trans_Raileron);
    AddAnimationComponent(anim_elevator, 0, 1, &trans_elevator);
    CreateControlSurface(AIRCTRL_ELEVATOR, 1.5, 0.7, _V(0, 0, -2.5), AIRCTRL_AXIS_XPOS,
                         anim_elevator);
    CreateControlSurface(AIRCTRL_AILERON, 1.5, 0.25, _V(1, 0, -2.5), AIRCTRL_AXIS_XPOS,
                         anim_Laileron);
    CreateControlSurface(AIRCTRL_AILERON, 1.5, 0.25, _V(-1, 0, -2.5), AIRCTRL_AXIS_XNEG,
                         anim_Raileron);

    // One tank feeds every engine and jet, so running it dry also ends attitude control. It must
    // be created before the thrusters that name it.
    PROPELLANT_HANDLE hpr = CreatePropellantResource(LANDER_FUELMASS);

    // main and retro engines
    THRUSTER_HANDLE th_main =
        CreateThruster(_V(0, 0, -4.35), _V(0, 0, 1), LANDER_MAXMAINTH, hpr, LANDER_ISP);
    CreateThrusterGroup(&th_main, 1, THGROUP_MAIN);
    // The flame is drawn 0.3 m above the thruster's own position; the thrust itself stays on the
    // centre line and causes no pitching.
    AddExhaust(th_main, 8, 1, _V(0, 0.3, -4.35), _V(0, 0, -1));
    THRUSTER_HANDLE th_retro =
        CreateThruster(_V(0, 0, 4.35), _V(0, 0, -1), LANDER_MAXRETROTH, hpr, LANDER_ISP);
    CreateThrusterGroup(&th_retro, 1, THGROUP_RETRO);
    AddExhaust(th_retro, 2, 0.5);

    // The values are positional, so their order must match the structure. The last three tie
    // opacity to air density on a log scale from 1e-4 to 1: at 0.01 it is half, and in vacuum no
    // trail appears.
    PARTICLESTREAMSPEC contrail = {0,
                                   5.0,
                                   16,
                                   200,
                                   0.15,
                                   1.0,
                                   5,
                                   3.0,
                                   PARTICLESTREAMSPEC::DIFFUSE,
                                   PARTICLESTREAMSPEC::LVL_PSQRT,
                                   0,
                                   2,
                                   PARTICLESTREAMSPEC::ATM_PLOG,
                                   1e-4,
                                   1};
    PARTICLESTREAMSPEC exhaust_main = {0,
                                       2.0,
                                       20,
                                       200,
                                       0.05,
                                       0.1,
                                       8,
                                       1.0,
                                       PARTICLESTREAMSPEC::EMISSIVE,
                                       PARTICLESTREAMSPEC::LVL_SQRT,
                                       0,
                                       1,
                                       PARTICLESTREAMSPEC::ATM_PLOG,
                                       1e5,
                                       1e6};
    AddExhaustStream(th_main, _V(0, 0.3, -10), &contrail);
    AddExhaustStream(th_main, _V(0, 0.3, -5), &exhaust_main);

    // four hover engines under the corners
    THRUSTER_HANDLE th_hover[4];
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of the index picks the side and its upper half the end: 0 is (1, 1) in x and z, 1
        // is (-1, 1), 2 is (1, -1), 3 is (-1, -1). The symmetry cancels the torques at equal
        // thrust.
        const VECTOR3 pos = _V(i % 2 ? -1 : 1, -1.5, i < 2 ? 1 : -1);
        th_hover[i] = CreateThruster(pos, _V(0, 1, 0), LANDER_MAXHOVERTH, hpr, LANDER_ISP);
        AddExhaust(th_hover[i], 4, 0.5, pos, _V(0, -1, 0));
    }
    CreateThrusterGroup(th_hover, 4, THGROUP_HOVER);
    AddExhaustStream(th_hover[0], _V(0, -5, 0), &contrail);

    // attitude jets: up and down at the four corners, sideways at both ends, fore and aft
    THRUSTER_HANDLE th_rcs[14], th_group[4];
    const VECTOR3 up = _V(0, 1, 0), down = _V(0, -1, 0), left = _V(-1, 0, 0), right = _V(1, 0, 0);
    // The vectors give the direction of the push on the craft, not of the exhaust. The group table
    // below refers to these jets by index, so reordering them means rewriting it.
    th_rcs[0] = CreateThruster(_V(1, 0, 3), up, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[1] = CreateThruster(_V(1, 0, 3), down, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[2] = CreateThruster(_V(-1, 0, 3), up, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[3] = CreateThruster(_V(-1, 0, 3), down, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[4] = CreateThruster(_V(1, 0, -3), up, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[5] = CreateThruster(_V(1, 0, -3), down, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[6] = CreateThruster(_V(-1, 0, -3), up, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[7] = CreateThruster(_V(-1, 0, -3), down, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[8] = CreateThruster(_V(1, 0, 3), left, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[9] = CreateThruster(_V(-1, 0, 3), right, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[10] = CreateThruster(_V(1, 0, -3), left, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[11] = CreateThruster(_V(-1, 0, -3), right, LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[12] = CreateThruster(_V(0, 0, -3), _V(0, 0, 1), LANDER_MAXRCSTH, hpr, LANDER_ISP);
    th_rcs[13] = CreateThruster(_V(0, 0, 3), _V(0, 0, -1), LANDER_MAXRCSTH, hpr, LANDER_ISP);

    // the jets of each attitude group, by their index above
    struct JetGroup {
        THGROUP_TYPE type;
        int count;
        int jets[4];
    };
    // Rotations pair opposing jets so that the forces cancel and only torque remains: pitch up
    // pushes up at the front (0, 2) and down at the rear (5, 7), 4 * 200 N * 3 m = 2400 N m. A jet
    // may serve several groups, as jet 0 does for pitch up, bank left and up.
    const JetGroup groups[] = {
        {THGROUP_ATT_PITCHUP, 4, {0, 2, 5, 7}},  {THGROUP_ATT_PITCHDOWN, 4, {1, 3, 4, 6}},
        {THGROUP_ATT_BANKLEFT, 4, {0, 4, 3, 7}}, {THGROUP_ATT_BANKRIGHT, 4, {1, 5, 2, 6}},
        {THGROUP_ATT_UP, 4, {0, 2, 4, 6}},       {THGROUP_ATT_DOWN, 4, {1, 3, 5, 7}},
        {THGROUP_ATT_YAWLEFT, 2, {8, 11}},       {THGROUP_ATT_YAWRIGHT, 2, {9, 10}},
        {THGROUP_ATT_LEFT, 2, {8, 10}},          {THGROUP_ATT_RIGHT, 2, {9, 11}},
        {THGROUP_ATT_FORWARD, 1, {12}},          {THGROUP_ATT_BACK, 1, {13}}};
    for (const JetGroup& g : groups) {
        for (int i = 0; i < g.count; ++i) {
            // The array is refilled for each group and only the first count entries are passed on,
            // so leftovers do no harm; a group of more than four jets would overrun it.
            th_group[i] = th_rcs[g.jets[i]];
        }
        CreateThrusterGroup(th_group, g.count, g.type);
    }

    SetCameraOffset(_V(0, 0.8, 0));
    // The transforms address mesh 0, so this has to remain the first mesh added.
    AddMesh("HoverLander");
}

// The elevator's level of -1 to 1 is mapped onto the animation's 0 to 1: level 0 gives the rest
// state 0.5, and level 0.5 gives 0.75, which is 5 degrees of deflection.
void HoverLander::clbkPostStep(double, double, double) {
    // the control surfaces' animations follow their levels
    SetAnimation(anim_elevator, 0.5 + 0.5 * GetControlSurfaceLevel(AIRCTRL_ELEVATOR));
    SetAnimation(anim_Laileron, 0.5 + 0.5 * GetControlSurfaceLevel(AIRCTRL_AILERON));
    SetAnimation(anim_Raileron, 0.5 - 0.5 * GetControlSurfaceLevel(AIRCTRL_AILERON));
}

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new HoverLander(hvessel, flightmodel);
}

// The cast must name the class that ovcInit creates, so that the right destructor runs and the
// transforms go with the vessel.
DLLCLBK void ovcExit(VESSEL* vessel) {
    if (vessel) {
        delete static_cast<HoverLander*>(vessel);
    }
}
