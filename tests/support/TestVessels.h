// Creating vessels in the headless host for tests, and reading back the system's log lines.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/Control.h"

// A vessel landed on Earth at (lng, lat) with heading hdg (radians), standing level on its
// touchdown points; null when the host refuses it.
inline OBJHANDLE CreateLandedVessel(const char* name, const char* className, double lng = 0.0,
                                    double lat = 0.0, double hdg = 0.0) {
    VESSELSTATUS2 status;
    std::memset(&status, 0, sizeof status);
    status.version = 2;
    char earth[] = "Earth";
    status.rbody = oapiGetGbodyByName(earth);
    status.status = 1;
    status.surf_lng = lng;
    status.surf_lat = lat;
    status.surf_hdg = hdg;
    status.arot.x = host::kStandLevelArot;  // stand level with the heading
    return oapiCreateVesselEx(name, className, &status);
}

// The vessel of that name, or null; the interface takes a name it does not change as a char*.
inline OBJHANDLE ByName(const char* name) {
    return oapiGetVesselByName(const_cast<char*>(name));
}

// The vessel's whole status, as GetStatusEx gives it.
inline VESSELSTATUS2 StatusOf(OBJHANDLE vessel) {
    VESSELSTATUS2 status;
    std::memset(&status, 0, sizeof status);
    status.version = 2;
    oapiGetVesselInterface(vessel)->GetStatusEx(&status);
    return status;
}

// The log lines written since the last call that begin with `prefix` (the system's own lines
// begin "QERN"), in order.
inline std::vector<std::string> TakeLogLines(const std::string& prefix = "QERN") {
    std::vector<std::string> lines;
    for (const std::string& line : host::TakeLog()) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}
