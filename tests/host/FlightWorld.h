// The host world with the flight sample vessels (tests/modules/flight): a hovering lander, a pod
// that docks, a vessel that animates, and a hub of class-file docks; helpers to fly them.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tests/host/HostWorld.h"
#include "tests/support/FileText.h"

class FlightWorld : public HostWorld {
protected:
    void SetUp() override {
        HostWorld::SetUp();
        for (const char* module : {"HoverLander", "DockingPod", "AnimatedHatch"}) {
            tree.Link(std::string("Modules/Tests/") + module + ".so");
        }
        tree.Write("Config/Vessels/Lander.cfg", "Module = Tests/HoverLander\n");
        tree.Write("Config/Vessels/Pod.cfg", "Module = Tests/DockingPod\n");
        tree.Write("Config/Vessels/Hatch.cfg", "Module = Tests/AnimatedHatch\n");
        tree.Write("Config/Vessels/Hub.cfg",
                   "Size = 3\nMass = 2000\n"
                   "BEGIN_DOCKLIST\n"
                   "0 0 3   0 0 1   0 1 0   ; fore\n"
                   "0 0 -3  0 0 -1  0 1 0   ; aft\n"
                   "END_DOCKLIST\n");
    }

    // Flying far above the ground (in free fall, far from any contact), at rest, upright to the
    // global axes, SHIFT metres along them from the first vessel's place.
    static OBJHANDLE HighUp(const char* name, const char* cls, const VECTOR3& shift = {{0, 0, 0}},
                            const VECTOR3& arot = {{0, 0, 0}}) {
        VESSELSTATUS2 s = Flying(_V(kEarthRadius + kHigh, 0, 0) + shift, _V(0, 0, 0));
        s.arot = arot;
        return Create(name, cls, s);
    }

    // Gravity's pull at a distance R from Earth's centre [m/s^2].
    static double GravityAt(double r) { return kEarthGm / (r * r); }

    static double DistanceFromCentre(OBJHANDLE h) {
        VECTOR3 pos;
        V(h)->GetGlobalPos(pos);
        return length(pos);
    }

    // A dock's place, direction and rotation reference in the global frame.
    struct GlobalDock {
        VECTOR3 pos, dir, rot;
    };
    static GlobalDock DockOf(OBJHANDLE h, UINT n) {
        VESSEL* v = V(h);
        VECTOR3 pos, dir, rot;
        v->GetDockParams(v->GetDockHandle(n), pos, dir, rot);
        MATRIX3 R;
        v->GetRotationMatrix(R);
        GlobalDock d;
        v->Local2Global(pos, d.pos);
        d.dir = mul(R, dir);
        d.rot = mul(R, rot);
        return d;
    }

    // The log lines since the last call that hold TEXT.
    static std::vector<std::string> LogWith(const std::string& text) {
        std::vector<std::string> lines;
        for (const std::string& line : host::TakeLog()) {
            if (line.find(text) != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    static constexpr double kHigh = 1e6;  // [m]
    static constexpr double kEarthGm = 3.986004418e14;
};
