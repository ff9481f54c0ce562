// A vessel's state lines in a scenario block: read into a VESSELSTATUS2, written from the vessel.
#include "scenarios/StateLines.h"

#include <cmath>

#include "files/Log.h"
#include "files/TextFields.h"
#include "scenarios/Bases.h"
#include "scenarios/Orbit.h"
#include "scenarios/PartLines.h"
#include "vessels/VesselState.h"
#include "world/Frames.h"

namespace host::detail {

namespace {

// What a saved heading, AROT or ALT is rounded to, far below what a vessel's pose needs: 1e-10
// degree is some micrometres on a planet's surface. Positions are written exactly.
constexpr double kAngleStep = 1e-10;    // degrees
constexpr double kAltitudeStep = 1e-8;  // m

// Standard state lines of the simulator that this host does not model; they load silently.
constexpr const char* kIgnoredKeywords[] = {"AFCMODE", "RCSMODE", "NAVFREQ", "IDS"};

bool ParseNumbers(const std::vector<std::string_view>& words, double* values, size_t count) {
    if (words.size() != count + 1) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!ParseDouble(words[i + 1], values[i])) {
            return false;
        }
    }
    return true;
}

bool ParseVector(const std::vector<std::string_view>& words, VECTOR3& v, double scale = 1.0) {
    double values[3];
    if (!ParseNumbers(words, values, 3)) {
        return false;
    }
    v = _V(values[0], values[1], values[2]) * scale;
    return true;
}

// The body a line refers to: the status's reference body, else the vessel's own.
Body& BodyOf(const VESSELSTATUS2& status, const VesselRecord& v) {
    Body* body = FindBody(status.rbody);
    return body != nullptr ? *body : *v.body;
}

// "i:j,parent"
bool ParseAttached(std::string_view rest, VesselRecord::ScenarioLink& link) {
    size_t colon = rest.find(':');
    size_t comma = rest.find(',');
    if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon) {
        return false;
    }
    int childPoint = 0;
    int parentPoint = 0;
    std::string_view parent = Trim(rest.substr(comma + 1));
    if (!ParseInt(rest.substr(0, colon), childPoint) ||
        !ParseInt(rest.substr(colon + 1, comma - colon - 1), parentPoint) || childPoint < 0 ||
        parentPoint < 0 || parent.empty()) {
        return false;
    }
    link = {true, childPoint, parentPoint, std::string(parent)};
    return true;
}

// "i:level [i:level ...]", levels from 0 to 1, added to the status's fuel list.
bool ParsePropellant(const std::vector<std::string_view>& words, VESSELSTATUS2& status,
                     VesselRecord& v) {
    if (words.size() < 2) {
        return false;
    }
    std::vector<VESSELSTATUS2::FUELSPEC> list;
    if (status.fuel != nullptr) {
        list.assign(status.fuel, status.fuel + status.nfuel);
    }
    for (size_t i = 1; i < words.size(); ++i) {
        size_t colon = words[i].find(':');
        int index = 0;
        double level = 0;
        if (colon == std::string_view::npos || !ParseInt(words[i].substr(0, colon), index) ||
            !ParseDouble(words[i].substr(colon + 1), level) || index < 0 || level < 0 ||
            level > 1) {
            return false;
        }
        list.push_back({static_cast<DWORD>(index), level});
    }
    v.fuelLists.push_back(std::move(list));
    status.fuel = v.fuelLists.back().data();
    status.nfuel = static_cast<DWORD>(v.fuelLists.back().size());
    return true;
}

// "a e i theta omegab L mjd": metres, degrees, MJD; a closed orbit only.
bool ParseElements(const std::vector<std::string_view>& words, VESSELSTATUS2& status,
                   const VesselRecord& v) {
    double n[7];
    if (!ParseNumbers(words, n, 7) || n[0] <= 0 || n[1] < 0 || n[1] >= 1) {
        return false;
    }
    const Body& body = BodyOf(status, v);
    OrbitElements elements{n[0], n[1], n[2] * RAD, n[3] * RAD, n[4] * RAD, n[5] * RAD, n[6]};
    OrbitState(elements, body.gm, oapiGetSimMJD(), status.rpos, status.rvel);
    return true;
}

// "name:pad", the pad counted from 1.
bool ParseBase(std::string_view rest, VESSELSTATUS2& status, const VesselRecord& v) {
    rest = Trim(rest);
    size_t colon = rest.rfind(':');
    int pad = 0;
    if (colon == std::string_view::npos || colon == 0 || !ParseInt(rest.substr(colon + 1), pad) ||
        pad < 1) {
        return false;
    }
    std::string name(Trim(rest.substr(0, colon)));
    Body& body = BodyOf(status, v);
    Base* base = FindBaseByName(body, name);
    if (base == nullptr || static_cast<size_t>(pad) > base->pads.size()) {
        WriteLog("Host: vessel " + v.name + ": " +
                 (base == nullptr
                      ? "no base file for \"" + name + "\" in Config/" + body.name + "/Base/"
                      : "base \"" + name + "\" has no pad " + std::to_string(pad)) +
                 "; the POS line is used");
        status.base = nullptr;
        status.port = -1;
        return true;
    }
    status.base = base;
    status.port = pad - 1;
    return true;
}

enum class Outcome { Taken, Unknown, Malformed };

Outcome Parse(std::string_view text, VESSELSTATUS2& status, VesselRecord& v) {
    std::vector<std::string_view> words = SplitWords(text);
    std::string_view key = words.front();
    std::string_view rest = text.substr(key.size());
    auto taken = [](bool ok) { return ok ? Outcome::Taken : Outcome::Malformed; };
    if (EqualsNoCase(key, "STATUS")) {
        bool landed = words.size() == 3 && EqualsNoCase(words[1], "Landed");
        if (words.size() != 3 || (!landed && !EqualsNoCase(words[1], "Orbiting"))) {
            return Outcome::Malformed;
        }
        Body* body = FindBodyByName(std::string(words[2]));
        if (body == nullptr) {
            WriteLog("Host: vessel " + v.name + ": unknown body \"" + std::string(words[2]) +
                     "\"; Earth is used");
            body = Earth();
        }
        status.rbody = body;
        status.status = landed ? 1 : 0;
        if (landed && status.arot.x == 0 && status.arot.y == 0 && status.arot.z == 0) {
            status.arot.x = host::kStandLevelArot;  // level, until an AROT line gives a pose
        }
        return Outcome::Taken;
    }
    if (EqualsNoCase(key, "POS")) {
        double values[2];
        if (!ParseNumbers(words, values, 2)) {
            return Outcome::Malformed;
        }
        status.surf_lng = values[0] * RAD;
        status.surf_lat = values[1] * RAD;
        return Outcome::Taken;
    }
    if (EqualsNoCase(key, "HEADING")) {
        double heading = 0;
        bool ok = ParseNumbers(words, &heading, 1);
        if (ok) {
            status.surf_hdg = heading * RAD;
        }
        return taken(ok);
    }
    if (EqualsNoCase(key, "ALT")) {
        return taken(ParseNumbers(words, &status.vrot.x, 1));  // a landed vessel's elevation
    }
    if (EqualsNoCase(key, "AROT")) {
        return taken(ParseVector(words, status.arot, RAD));
    }
    if (EqualsNoCase(key, "RPOS")) {
        return taken(ParseVector(words, status.rpos));
    }
    if (EqualsNoCase(key, "RVEL")) {
        return taken(ParseVector(words, status.rvel));
    }
    if (EqualsNoCase(key, "VROT")) {
        VECTOR3 vrot;
        if (!ParseVector(words, vrot, RAD)) {
            return Outcome::Malformed;
        }
        if (status.status != 1) {
            status.vrot = vrot;
        }
        return Outcome::Taken;
    }
    if (EqualsNoCase(key, "ELEMENTS")) {
        return taken(ParseElements(words, status, v));
    }
    if (EqualsNoCase(key, "BASE")) {
        return taken(ParseBase(rest, status, v));
    }
    if (EqualsNoCase(key, "ATTACHED")) {
        return taken(ParseAttached(rest, v.scenarioLink));
    }
    if (EqualsNoCase(key, "PRPLEVEL")) {
        return taken(ParsePropellant(words, status, v));
    }
    if (EqualsNoCase(key, "THLEVEL")) {
        return taken(ParseThrusterLevels(words, status, v));
    }
    if (EqualsNoCase(key, "DOCKINFO")) {
        return taken(ParseDockInfo(words, v));
    }
    if (EqualsNoCase(key, "XPDR")) {
        int xpdr = 0;
        bool ok = words.size() == 2 && ParseInt(words[1], xpdr) && xpdr >= 0;
        if (ok) {
            status.xpdr = static_cast<DWORD>(xpdr);
        }
        return taken(ok);
    }
    for (const char* ignored : kIgnoredKeywords) {
        if (EqualsNoCase(key, ignored)) {
            return Outcome::Taken;
        }
    }
    return Outcome::Unknown;
}

void Put(FILEHANDLE scn, const char* item, const std::string& value) {
    std::string itemCopy(item);
    std::string valueCopy(value);
    oapiWriteScenario_string(scn, itemCopy.data(), valueCopy.data());
}

std::string Numbers(const VECTOR3& v) {
    return FormatNumber(v.x) + " " + FormatNumber(v.y) + " " + FormatNumber(v.z);
}

int IndexOf(const std::vector<AttachmentRecord*>& points, const AttachmentRecord* a) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i] == a) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

bool ParseStateLine(const char* line, VESSELSTATUS2& status, VesselRecord& v) {
    if (line == nullptr) {
        WriteLog("Host: vessel " + v.name + ": null scenario line, ignored");
        return false;
    }
    std::string_view text = StripComment(line);
    if (text.empty()) {
        return true;
    }
    // Parsed into a copy, so that a malformed line leaves the status as it was.
    VESSELSTATUS2 parsed = status;
    VesselRecord::ScenarioLink link = v.scenarioLink;
    Outcome outcome = Parse(text, parsed, v);
    if (outcome == Outcome::Taken) {
        status = parsed;
        return true;
    }
    v.scenarioLink = link;
    WriteLog("Host: vessel " + v.name + ": " +
             (outcome == Outcome::Unknown ? "unknown" : "malformed") + " scenario line " +
             Excerpt(text) + ", ignored");
    return false;
}

void WriteStateLines(FILEHANDLE scn, const VesselRecord& v) {
    double lng, lat, radius;
    EquatorialPosition(*v.body, v.pos, lng, lat, radius);
    if (IsLanded(v)) {
        Put(scn, "STATUS", "Landed " + v.body->name);
        Put(scn, "POS", FormatNumber(lng * DEG) + " " + FormatNumber(lat * DEG));
        Put(scn, "HEADING", FormatRounded(HeadingOf(v) * DEG, kAngleStep));
        if (v.base != nullptr) {
            Put(scn, "BASE", v.base->name + ":" + std::to_string(v.pad + 1));
        }
        Put(scn, "ALT", FormatRounded(AltitudeOf(v), kAltitudeStep));
    } else {
        Put(scn, "STATUS", "Orbiting " + v.body->name);
        Put(scn, "RPOS", Numbers(v.pos - v.body->pos));
        Put(scn, "RVEL", Numbers(v.vel));
    }
    VECTOR3 arot = ArotFromRotation(v.rot) * DEG;
    Put(scn, "AROT",
        FormatRounded(arot.x, kAngleStep) + " " + FormatRounded(arot.y, kAngleStep) + " " +
            FormatRounded(arot.z, kAngleStep));
    for (const AttachmentRecord* p : v.parentPoints) {
        if (p->peer != nullptr) {
            Put(scn, "ATTACHED",
                std::to_string(IndexOf(v.parentPoints, p)) + ":" +
                    std::to_string(IndexOf(p->peer->owner->childPoints, p->peer)) + "," +
                    p->peer->owner->name);
            break;
        }
    }
    if (!v.propellants.empty()) {
        std::string levels;
        for (size_t i = 0; i < v.propellants.size(); ++i) {
            const PropellantRecord* p = v.propellants[i];
            levels += (levels.empty() ? "" : " ") + std::to_string(i) + ":" +
                      FormatNumber(p->maxMass > 0 ? p->mass / p->maxMass : 0.0);
        }
        Put(scn, "PRPLEVEL", levels);
    }
    WritePartLines(scn, v);
}

}  // namespace host::detail
