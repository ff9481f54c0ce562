// The celestial bodies: built in, or read from the tree as the simulator reads its system.
#include "host/src/world/Bodies.h"

#include <cmath>
#include <optional>

#include "host/src/files/Log.h"
#include "host/src/files/Paths.h"
#include "host/src/files/ReadText.h"
#include "host/src/files/TextFields.h"
#include "host/src/files/TextFile.h"

namespace host::detail {

const char* const kBuiltInSystem = "Sol";

namespace {

// GM of a body read from the tree is this times its mass: the simulator's G.
const double kGravitationalConstant = GGRAV;  // m^3 / (kg s^2)
// The bodies other than the central one stand on the x axis this far apart: far enough that no
// vessel of one meets another.
constexpr double kBodySpacing = 1e12;  // [m]
// A body's rotation angle SidRotOffset holds at this date.
constexpr double kRotationEpochMjd = 51544.5;

// What makes a body: its size and mass, how it turns and its air.
struct BodySize {
    std::string name;
    double radius;
    double gm;
    double mass;
    double rotPeriod = 1e100;
    double rotOffset = 0;
    double obliquity = 0;
    double lan = 0;
    Atmosphere atmosphere{};
};

BodySize BuiltInBody(const char* name, double radius, double gm, double period, double offset,
                     double obliquity, Atmosphere atmosphere) {
    return {name, radius, gm, gm / GGRAV, period, offset, obliquity, 0, atmosphere};
}

// Earth turns as its configuration in the simulator makes it (the rotation angle at the epoch,
// the obliquity of its axis), the Moon and Mars with their sidereal periods and axis tilts.
// Earth has its layered atmosphere and Mars the exponential one of its configuration.
std::vector<BodySize> BuiltInBodies() {
    const double marsGm = 4.282837e13, marsRadius = 3389500.0;
    return {
        BuiltInBody("Earth", 6371010.0, 3.986004418e14, 86164.10132, 4.89496121, 0.4090928023,
                    EarthLayeredAtmosphere()),
        BuiltInBody("Moon", 1737400.0, 4.9048695e12, 2360588.15, 0, 0.0269, Atmosphere{}),
        BuiltInBody("Mars", marsRadius, marsGm, 88642.6632, 0, 0.4396,
                    ExponentialAtmosphere(610, 0.02, marsGm / (marsRadius * marsRadius),
                                          kDefaultAtmosphereLimit, 188.92, 1.2941)),
    };
}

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

// The body made or found for SIZE turns and breathes as SIZE says.
Body* TurningBodyFor(World& w, const BodySize& size) {
    Body* b = BodyFor(w, size);
    b->rotPeriod = size.rotPeriod;
    b->rotOffset = size.rotOffset;
    b->obliquity = size.obliquity;
    b->lan = size.lan;
    b->atmosphere = size.atmosphere;
    b->turnedAt.valid = false;
    return b;
}

// The world's bodies: the central one at the origin (Earth, else the first planet), the others
// along the x axis.
void UseBodies(World& w, const std::string& system, const std::vector<BodySize>& sizes,
               size_t firstPlanet) {
    w.system = system;
    w.bodies.clear();
    for (const BodySize& size : sizes) {
        w.bodies.push_back(TurningBodyFor(w, size));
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

// An item's number, or FALLBACK when the file lacks it or it is not a finite number.
double NumberItem(const ReadText& file, const char* name, double fallback) {
    double value = 0;
    return ScanDouble(file.Item(name).value_or(""), value) && std::isfinite(value) ? value
                                                                                   : fallback;
}

// SidRotPeriod, SidRotOffset, Obliquity and LAN; a body without a period above 0 never turns.
void ReadRotation(const ReadText& file, BodySize& size) {
    const double period = NumberItem(file, "SidRotPeriod", 0);
    size.rotPeriod = period > 0 ? period : 1e100;
    size.rotOffset = NumberItem(file, "SidRotOffset", 0);
    size.obliquity = NumberItem(file, "Obliquity", 0);
    size.lan = NumberItem(file, "LAN", 0);
}

// Earth has its layered model, whatever module its file names: the host loads no atmosphere
// module and stands in for Earth's. Any other body has the exponential atmosphere of
// AtmPressure0 and AtmDensity0 (both needed), with a log line when its file names a module
// the host does not load.
void ReadAtmosphere(const ReadText& file, BodySize& size) {
    if (EqualsNoCase(size.name, "Earth")) {
        size.atmosphere = EarthLayeredAtmosphere();
        return;
    }
    const double p0 = NumberItem(file, "AtmPressure0", 0);
    const double rho0 = NumberItem(file, "AtmDensity0", 0);
    const bool hasAir = p0 > 0 && rho0 > 0;
    if (std::optional<std::string_view> module = file.Item("Module_Atm")) {
        WriteLog("Host: body " + size.name + ": atmosphere module " + std::string(*module) +
                 " is not loaded; " +
                 (hasAir ? "AtmPressure0 and AtmDensity0 give its air" : "it has no air"));
    }
    if (!hasAir) {
        return;
    }
    const double g0 = size.gm / (size.radius * size.radius);
    const Atmosphere defaults;
    size.atmosphere = ExponentialAtmosphere(
        p0, rho0, g0, NumberItem(file, "AtmAltLimit", kDefaultAtmosphereLimit),
        NumberItem(file, "AtmGasConstant", defaults.gasConstant),
        NumberItem(file, "AtmGamma", defaults.gamma));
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
    BodySize size{name, radius, kGravitationalConstant * mass, mass};
    ReadRotation(*file, size);
    ReadAtmosphere(*file, size);
    return size;
}

}  // namespace

void UseBuiltInBodies(World& w) {
    UseBodies(w, kBuiltInSystem, BuiltInBodies(), 0);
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

MATRIX3 BodyRotation(const Body& body, double simt) {
    const double t = (TheWorld().startMjd - kRotationEpochMjd) * 86400.0 + simt;
    Body::TurnedAt& last = body.turnedAt;
    if (last.valid && last.seconds == t) {
        return last.rot;
    }
    const double turns = std::fmod(t / body.rotPeriod, 1.0);
    const double phi = body.rotOffset + PI2 * turns - body.lan * std::cos(body.obliquity);
    const double cp = std::cos(phi), sp = std::sin(phi);
    last = {true, t, mul(EclipticTilt(body), _M(cp, 0, -sp, 0, 1, 0, sp, 0, cp))};
    return last.rot;
}

MATRIX3 EclipticTilt(const Body& body) {
    const double cl = std::cos(body.lan), sl = std::sin(body.lan);
    const double ce = std::cos(body.obliquity), se = std::sin(body.obliquity);
    return _M(cl, -sl * se, -sl * ce, 0, ce, -se, sl, cl * se, cl * ce);
}

MATRIX3 BodyRotationNow(const Body& body) {
    return BodyRotation(body, TheWorld().bodyTime);
}

VECTOR3 BodyAngularVelocity(const Body& body) {
    if (!(body.rotPeriod < 1e100)) {
        return _V(0, 0, 0);  // it never turns
    }
    const double rate = PI2 / body.rotPeriod;
    // The north axis: the second column of the ecliptic matrix.
    return _V(-std::sin(body.lan) * std::sin(body.obliquity), std::cos(body.obliquity),
              std::cos(body.lan) * std::sin(body.obliquity)) *
           rate;
}

VECTOR3 SurfaceVelocity(const Body& body, const VECTOR3& relPos) {
    return crossp(relPos, BodyAngularVelocity(body));
}

}  // namespace host::detail
