// pos NAME X Z: the scenario line "POS LNG LAT" of the ground point X metres to starboard and Z
// metres forward of the vessel NAME, in its own frame, to place a vessel there in a scenario.
#include <cstdio>

#include "Orbitersdk.h"
#include "sim/script/CommandTable.h"
#include "sim/script/Numbers.h"

namespace sim {

namespace {

double Metres(const std::string& text, const char* what) {
    double value = 0;
    if (!ParseReal(text, value)) {
        throw CommandError(std::string(what) + " must be a number of metres, not \"" + text + "\"");
    }
    return value;
}

}  // namespace

void RunPos(CommandContext& context, const ScriptLine& line) {
    RequireArgs(line, 3, 3);
    const std::string& name = line.args[0];
    VESSEL* vessel = VesselNamed(name);
    const double starboard = Metres(line.args[1], "the offset to starboard");
    const double forward = Metres(line.args[2], "the offset forward");
    OBJHANDLE body = vessel->GetSurfaceRef();
    if (body == nullptr) {
        throw CommandError("vessel \"" + name + "\" is near no body");
    }
    VECTOR3 point;
    vessel->Local2Global(_V(starboard, 0, forward), point);
    // The surface point straight below, on the body as it stands now.
    double longitude = 0, latitude = 0, radius = 0;
    oapiGlobalToEqu(body, point, &longitude, &latitude, &radius);
    char text[96];
    std::snprintf(text, sizeof text, "pos POS %.9f %.9f", longitude * DEG, latitude * DEG);
    context.out << text << '\n';
}

}  // namespace sim
