// Host-internal: the items of a class file the host itself reads (after the module's
// clbkSetClassCaps, overriding what it set), parsed once for every vessel of the class.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/src/files/ReadText.h"

namespace host::detail {

struct ClassItems {
    std::optional<std::string> module;              // Module
    std::optional<double> size;                     // Size, the mean radius [m]
    std::optional<double> mass;                     // Mass, the empty mass [kg]
    std::optional<std::string> mesh;                // MeshName, added after the module's meshes
    std::optional<bool> focus;                      // EnableFocus
    std::optional<std::vector<VECTOR3>> touchdown;  // TouchdownPoints: three points

    // PropellantResource1, 2, ... up to the first one missing: one full tank each.
    struct Tank {
        double maxMass;
        double efficiency;
    };
    std::vector<Tank> tanks;

    // The BEGIN_ATTACHMENT block's lines "P|C  x y z  dx dy dz  rx ry rz  id": P a parent-side
    // point, anything else a child-side one; words after the id are ignored and no point is
    // loose, as the simulator reads them.
    struct Point {
        bool toParent;
        VECTOR3 pos, dir, rot;
        std::string id;
    };
    std::vector<Point> points;

    // The BEGIN_DOCKLIST block's lines "x y z  dx dy dz  rx ry rz", one dock each, after the
    // module's own docks.
    struct Dock {
        VECTOR3 pos, dir, rot;
    };
    std::vector<Dock> docks;

    // What is wrong with the items, a log line each, written whenever a vessel of the class is
    // made.
    std::vector<std::string> problems;
};

// The items of TEXT, the class file at PATH.
ClassItems ReadClassItems(const ReadText& text, const std::string& path);

}  // namespace host::detail
