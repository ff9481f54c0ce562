// The celestial bodies: built in, or read from the tree as the simulator reads its system.
#include "world/Bodies.h"

#include <optional>

#include "files/Log.h"
#include "files/Paths.h"
#include "files/ReadText.h"
#include "files/TextFields.h"
#include "files/TextFile.h"

namespace host::detail {

const char* const kBuiltInSystem = "Sol";

namespace {

// GM of a body read from the tree is this times its mass.
constexpr double kGravitationalConstant = 6.67430e-11;  // m^3 / (kg s^2)
// The bodies other than the central one stand on the x axis this far apart: far enough that no
// vessel of one meets another.
constexpr double kBodySpacing = 1e12;  // m

struct BodySize {
    std::string name;
    double radius;
    double gm;
    double mass;
};

const BodySize kBuiltInBodies[] = {
    {"Earth", 6371010.0, 3.986004418e14, 3.986004418e14 / GGRAV},
    {"Moon", 1737400.0, 4.9048695e12, 4.9048695e12 / GGRAV},
    {"Mars", 3389500.0, 4.282837e13, 4.282837e13 / GGRAV},
};

// The known body of that name and size, made the first time it is asked for.
Body* BodyFor(World& w, const BodySize& size) {
    for (auto& b : w.knownBodies) {
        if (b->name == size.name && b->radius == size.radius && b->gm == size.gm) {
            return b.get();
        }
    }
    w.knownBodies.push_back(
        std::make_unique<Body>(Body{size.name, size.radius, size.gm, size.mass, _V(0, 0, 0)}));
    return w.knownBodies.back().get();
}

// The world's bodies: the central one at the origin (Earth, else the first planet), the others
// along the x axis.
void UseBodies(World& w, const std::string& system, const std::vector<BodySize>& sizes,
               size_t firstPlanet) {
    w.system = system;
    w.bodies.clear();
    for (const BodySize& size : sizes) {
        w.bodies.push_back(BodyFor(w, size));
    }
    size_t central = firstPlanet < sizes.size() ? firstPlanet : 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (EqualsNoCase(sizes[i].name, "Earth")) {
            central = i;
            break;
        }
    }
    w.central = w.bodies[central];
    double x = 0;
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        if (i != central) {
            x += kBodySpacing;
        }
        w.bodies[i]->pos = _V(i == central ? 0.0 : x, 0, 0);
    }
}

// The items of a Config/ file, or nothing when the tree lacks it.
std::optional<ReadText> ConfigFile(const std::string& name) {
    std::string path = FindPath("Config/" + name + ".cfg");
    std::vector<std::string> lines;
    if (!IsFile(path) || !ReadTextLines(path, lines)) {
        return std::nullopt;
    }
    return ReadText(std::move(lines));
}

// The values of the items PREFIX1, PREFIX2, ... up to the first one missing.
std::vector<std::string> NumberedItems(const ReadText& file, const std::string& prefix) {
    std::vector<std::string> values;
    for (int i = 1;; ++i) {
        std::optional<std::string_view> value = file.Item(prefix + std::to_string(i));
        if (!value) {
            return values;
        }
        values.emplace_back(*value);
    }
}

std::optional<BodySize> ReadBody(const std::string& name) {
    std::optional<ReadText> file = ConfigFile(name);
    double radius = 0, mass = 0;
    if (!file || !ScanDouble(file->Item("Size").value_or(""), radius) ||
        !ScanDouble(file->Item("Mass").value_or(""), mass) || radius <= 0 || mass <= 0) {
        WriteLog("Host: body " + name + ": Config/" + name +
                 ".cfg gives no Size and Mass above 0; the body is left out");
        return std::nullopt;
    }
    return BodySize{name, radius, kGravitationalConstant * mass, mass};
}

}  // namespace

void UseBuiltInBodies(World& w) {
    UseBodies(w, kBuiltInSystem,
              std::vector<BodySize>(std::begin(kBuiltInBodies), std::end(kBuiltInBodies)), 0);
}

void UseSystem(const std::string& system) {
    std::optional<ReadText> file = ConfigFile(system);
    if (!file) {
        UseBuiltInBodies(TheWorld());
        return;
    }
    std::vector<BodySize> sizes;
    auto add = [&](const std::string& name) {
        if (std::optional<BodySize> size = ReadBody(name)) {
            sizes.push_back(*size);
        }
    };
    for (const std::string& star : NumberedItems(*file, "Star")) {
        add(star);
    }
    const size_t firstPlanet = sizes.size();
    for (const std::string& planet : NumberedItems(*file, "Planet")) {
        add(planet);
        for (const std::string& moon : NumberedItems(*file, planet + ":Moon")) {
            add(moon);
        }
    }
    if (sizes.empty()) {
        WriteLog("Host: system " + system + ": Config/" + system +
                 ".cfg lists no body that can be made; the built-in bodies are used");
        UseBuiltInBodies(TheWorld());
        return;
    }
    UseBodies(TheWorld(), system, sizes, firstPlanet);
}

Body* FindBody(OBJHANDLE h) {
    for (Body* b : TheWorld().bodies) {
        if (b == h) {
            return b;
        }
    }
    return nullptr;
}

Body* FindBodyByName(const std::string& name) {
    for (Body* b : TheWorld().bodies) {
        if (EqualsNoCase(b->name, name)) {
            return b;
        }
    }
    return nullptr;
}

Body* CentralBody() {
    return TheWorld().central;
}

}  // namespace host::detail
