// vessels: lists the vessels in list order. Positions are given in the focus vessel's frame;
// without a focus vessel, in the global frame (centred on Earth).
#include "host/Control.h"
#include "sim/script/CommandTable.h"
#include "sim/script/VesselLine.h"

namespace sim {

void RunVessels(CommandContext& context, const ScriptLine& line) {
    RequireArgs(line, 0, 0);
    VESSEL* focus = nullptr;
    if (OBJHANDLE handle = host::Focus()) {
        focus = oapiGetVesselInterface(handle);
    }
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        OBJHANDLE vessel = oapiGetVesselByIndex(static_cast<int>(i));
        host::VesselInfo info;
        if (vessel == nullptr || !host::Inspect(vessel, info)) {
            continue;
        }
        VECTOR3 position = info.globalPos;
        if (focus != nullptr) {
            focus->Global2Local(info.globalPos, position);
        }
        context.out << FormatVesselLine(static_cast<int>(i), info, position) << '\n';
    }
}

}  // namespace sim
