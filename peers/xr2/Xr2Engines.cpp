#include "peers/xr2/Xr2Engines.h"

namespace xr2 {

namespace {

const char* const kTankNames[TANK_COUNT] = {"Main", "RCS", "SCRAM"};
const double kTankMaxMass[TANK_COUNT] = {10400.0, 600.0, 4200.0};  // [kg]

// Every engine pushes along a line through the centre of mass, or in pairs whose turning pushes
// cancel: full levels of main, retro or hover leave the vessel's attitude alone. The exhaust
// velocities hold at every air pressure, so the engines give the same push at the Cape as in
// orbit.
const double kMainThrust = 110e3;   // each of two [N]
const double kRetroThrust = 40e3;   // each of two [N]
const double kHoverThrust = 190e3;  // each of two [N]: a full XR-2 hovers at 73%
const double kRcsThrust = 3e3;      // each of fourteen jets [N]
const double kScramThrust = 90e3;   // each of two [N]
const double kRocketIsp = 2e4;      // [m/s]
const double kRcsIsp = 1.2e4;       // [m/s]
const double kScramIsp = 3e4;       // [m/s]

const VECTOR3 kForward = {{0, 0, 1}};
const VECTOR3 kBack = {{0, 0, -1}};
const VECTOR3 kUp = {{0, 1, 0}};
const VECTOR3 kDown = {{0, -1, 0}};
const VECTOR3 kLeft = {{-1, 0, 0}};
const VECTOR3 kRight = {{1, 0, 0}};

// The attitude jets: up and down on both sides at the nose and the tail, sideways at both ends,
// one forward and one back.
struct Jet {
    VECTOR3 pos;
    VECTOR3 dir;
};
const double kJetSide = 1.5;  // [m]
const double kJetEnd = 7.0;   // [m]
const Jet kJets[] = {
    {{{kJetSide, 0, kJetEnd}}, kUp},    {{{kJetSide, 0, kJetEnd}}, kDown},
    {{{-kJetSide, 0, kJetEnd}}, kUp},   {{{-kJetSide, 0, kJetEnd}}, kDown},
    {{{kJetSide, 0, -kJetEnd}}, kUp},   {{{kJetSide, 0, -kJetEnd}}, kDown},
    {{{-kJetSide, 0, -kJetEnd}}, kUp},  {{{-kJetSide, 0, -kJetEnd}}, kDown},
    {{{kJetSide, 0, kJetEnd}}, kLeft},  {{{-kJetSide, 0, kJetEnd}}, kRight},
    {{{kJetSide, 0, -kJetEnd}}, kLeft}, {{{-kJetSide, 0, -kJetEnd}}, kRight},
    {{{0, 0, -kJetEnd}}, kForward},     {{{0, 0, kJetEnd}}, kBack},
};
const int kJetCount = sizeof kJets / sizeof kJets[0];

// The jets of each attitude group, by their index above: pitching up lifts the nose and lowers
// the tail, banking left lowers the left side and lifts the right.
struct JetGroup {
    THGROUP_TYPE type;
    int count;
    int jets[4];
};
const JetGroup kJetGroups[] = {
    {THGROUP_ATT_PITCHUP, 4, {0, 2, 5, 7}},  {THGROUP_ATT_PITCHDOWN, 4, {1, 3, 4, 6}},
    {THGROUP_ATT_BANKLEFT, 4, {0, 4, 3, 7}}, {THGROUP_ATT_BANKRIGHT, 4, {1, 5, 2, 6}},
    {THGROUP_ATT_UP, 4, {0, 2, 4, 6}},       {THGROUP_ATT_DOWN, 4, {1, 3, 5, 7}},
    {THGROUP_ATT_YAWLEFT, 2, {8, 11}},       {THGROUP_ATT_YAWRIGHT, 2, {9, 10}},
    {THGROUP_ATT_LEFT, 2, {8, 10}},          {THGROUP_ATT_RIGHT, 2, {9, 11}},
    {THGROUP_ATT_FORWARD, 1, {12}},          {THGROUP_ATT_BACK, 1, {13}},
};

// A pair of engines at (±x, y, z) pushing along `dir`, made into the group `type`.
THGROUP_HANDLE EnginePair(VESSEL& vessel, double x, double y, double z, const VECTOR3& dir,
                          double thrust, PROPELLANT_HANDLE tank, double isp, THGROUP_TYPE type) {
    THRUSTER_HANDLE pair[2] = {
        vessel.CreateThruster(_V(x, y, z), dir, thrust, tank, isp),
        vessel.CreateThruster(_V(-x, y, z), dir, thrust, tank, isp),
    };
    return vessel.CreateThrusterGroup(pair, 2, type);
}

}  // namespace

const char* TankName(int tank) {
    return tank >= 0 && tank < TANK_COUNT ? kTankNames[tank] : nullptr;
}

Engines CreateEngines(VESSEL& vessel) {
    Engines engines;
    for (int tank = 0; tank < TANK_COUNT; ++tank) {
        engines.tanks[tank] = vessel.CreatePropellantResource(kTankMaxMass[tank]);
    }
    PROPELLANT_HANDLE main = engines.tanks[TANK_MAIN];
    EnginePair(vessel, 1.3, 0.0, -7.8, kForward, kMainThrust, main, kRocketIsp, THGROUP_MAIN);
    EnginePair(vessel, 2.0, 0.0, 5.5, kBack, kRetroThrust, main, kRocketIsp, THGROUP_RETRO);
    // Fore and aft of the centre, under the belly.
    THRUSTER_HANDLE hover[2] = {
        vessel.CreateThruster(_V(0, -1.5, 3.0), kUp, kHoverThrust, main, kRocketIsp),
        vessel.CreateThruster(_V(0, -1.5, -3.0), kUp, kHoverThrust, main, kRocketIsp),
    };
    vessel.CreateThrusterGroup(hover, 2, THGROUP_HOVER);

    THRUSTER_HANDLE jets[kJetCount];
    for (int i = 0; i < kJetCount; ++i) {
        jets[i] = vessel.CreateThruster(kJets[i].pos, kJets[i].dir, kRcsThrust,
                                        engines.tanks[TANK_RCS], kRcsIsp);
    }
    for (const JetGroup& group : kJetGroups) {
        THRUSTER_HANDLE members[4];
        for (int i = 0; i < group.count; ++i) {
            members[i] = jets[group.jets[i]];
        }
        vessel.CreateThrusterGroup(members, group.count, group.type);
    }

    engines.scram = EnginePair(vessel, 2.2, 0.0, -6.0, kForward, kScramThrust,
                               engines.tanks[TANK_SCRAM], kScramIsp, THGROUP_USER);
    return engines;
}

}  // namespace xr2
