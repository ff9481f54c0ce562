// state NAME: how the vessel NAME moves: its flight status, its velocity over the ground in its
// local horizon, its angular velocity, pitch and bank, its airspeed and dynamic pressure.
#include "Orbitersdk.h"
#include "sim/script/CommandTable.h"
#include "sim/script/VesselLine.h"

namespace sim {

void RunState(CommandContext& context, const ScriptLine& line) {
    RequireArgs(line, 1, 1);
    VESSEL* vessel = VesselNamed(line.args[0]);
    VesselMotion motion{};
    motion.landed = (vessel->GetFlightStatus() & 1) != 0;
    vessel->GetGroundspeedVector(FRAME_HORIZON, motion.groundVelocity);
    vessel->GetAngularVel(motion.angularVelocity);
    motion.pitch = vessel->GetPitch();
    motion.bank = vessel->GetBank();
    motion.airspeed = vessel->GetAirspeed();
    motion.dynPressure = vessel->GetDynPressure();
    context.out << FormatStateLine(vessel->GetName(), motion) << '\n';
}

}  // namespace sim
