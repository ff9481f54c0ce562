// thrust GROUP LEVEL: sets the level of one of the focus vessel's standard thruster groups, as
// the simulator's engine controls do.
#include "host/Control.h"
#include "sim/script/CommandTable.h"
#include "sim/script/Numbers.h"
#include "sim/script/ThrusterGroupNames.h"

namespace sim {

void RunThrust(CommandContext&, const ScriptLine& line) {
    RequireArgs(line, 2, 2);
    THGROUP_TYPE group = THGROUP_MAIN;
    if (!ParseThrusterGroup(line.args[0], group)) {
        throw CommandError("unknown thruster group \"" + line.args[0] +
                           "\"; the groups: " + ThrusterGroupNames());
    }
    double level = 0;
    if (!ParseReal(line.args[1], level) || level < 0 || level > 1) {
        throw CommandError("thrust level must be a number from 0 to 1, not \"" + line.args[1] +
                           "\"");
    }
    VESSEL* focus = oapiGetFocusInterface();
    if (focus == nullptr) {
        throw CommandError("no focus vessel to set thrust on");
    }
    // Setting a group the vessel lacks does nothing in the simulator; a script doing it is wrong.
    if (focus->GetThrusterGroupHandle(group) == nullptr) {
        throw CommandError(std::string("the focus vessel ") + focus->GetName() +
                           " has no thruster group " + ThrusterGroupName(group));
    }
    focus->SetThrusterGroupLevel(group, level);
}

}  // namespace sim
