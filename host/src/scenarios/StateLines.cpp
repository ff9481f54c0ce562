// A vessel's state lines in a scenario block: read into a VESSELSTATUS2, written from the vessel.
#include "host/src/scenarios/StateLines.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/src/attachments/Docking.h"
#include "host/src/files/LineHandles.h"
#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/scenarios/Bases.h"
#include "host/src/scenarios/Orbit.h"
#include "host/src/scenarios/PartLines.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

namespace {

// What a saved heading, AROT or ALT is rounded to, far below what a vessel's pose needs: 1e-10
// degree is some micrometres on a planet's surface. A rounded value read back rounds to itself.
// Positions are written exactly, as numbers that read back to the same double.
constexpr double kAngleStep = 1e-10;    // degrees
constexpr double kAltitudeStep = 1e-8;  // [m]

// Standard state lines of the simulator that this host does not model; they load silently.
constexpr const char* kIgnoredKeywords[] = {"AFCMODE", "RCSMODE", "NAVFREQ", "IDS"};

enum class Outcome { Taken, Unknown, Malformed };

// "A:B": the two sides of the first SEP.
bool SplitAt(std::string_view text, char sep, std::string_view& a, std::string_view& b) {
    size_t at = text.find(sep);
    if (at == std::string_view::npos) {
        return false;
    }
    a = text.substr(0, at);
    b = text.substr(at + 1);
    return true;
}

Outcome Taken(bool ok) {
    return ok ? Outcome::Taken : Outcome::Malformed;
}

// COUNT numbers from the start of TEXT, as sscanf reads them: what follows them is ignored.
bool ScanNumbers(std::string_view text, double* values, size_t count) {
    return ScanDoubles(text, values, count) == count;
}

bool ScanVector(std::string_view text, VECTOR3& v, double scale = 1.0) {
    double values[3];
    if (!ScanNumbers(text, values, 3)) {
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

// "Landed|Orbiting body". Landed asks for the level stand with heading 0 until later lines say
// otherwise, as the simulator's parser does. A body the world lacks is kept for the loader,
// which skips the vessel.
Outcome ParseStatus(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v) {
    const std::string_view kind = NextWord(rest);
    const std::string_view bodyName = NextWord(rest);
    if (bodyName.empty()) {
        return Outcome::Malformed;
    }
    const bool landed = StartsWithNoCase(kind, "Landed");
    if (!landed && !StartsWithNoCase(kind, "Orbiting")) {
        return Outcome::Malformed;
    }
    Body* body = FindBodyByName(std::string(bodyName));
    if (body == nullptr) {
        v.missingBody = std::string(bodyName);
        return Outcome::Taken;
    }
    v.missingBody.clear();
    status.rbody = body;
    status.status = landed ? 1 : 0;
    if (landed) {
        status.arot.x = host::kStandLevelArot;
        status.surf_hdg = 0;
    }
    return Outcome::Taken;
}

Outcome ParsePos(std::string_view rest, VESSELSTATUS2& status, VesselRecord&) {
    double values[2];
    if (!ScanNumbers(rest, values, 2)) {
        return Outcome::Malformed;
    }
    status.surf_lng = values[0] * RAD;
    status.surf_lat = values[1] * RAD;
    return Outcome::Taken;
}

Outcome ParseHeading(std::string_view rest, VESSELSTATUS2& status, VesselRecord&) {
    double heading = 0;
    bool ok = ScanNumbers(rest, &heading, 1);
    if (ok) {
        status.surf_hdg = heading * RAD;
    }
    return Taken(ok);
}

// A landed vessel's elevation.
Outcome ParseAlt(std::string_view rest, VESSELSTATUS2& status, VesselRecord&) {
    return Taken(ScanNumbers(rest, &status.vrot.x, 1));
}

Outcome ParseArot(std::string_view rest, VESSELSTATUS2& status, VesselRecord&) {
    return Taken(ScanVector(rest, status.arot, RAD));
}

Outcome ParseRpos(std::string_view rest, VESSELSTATUS2& status, VesselRecord&) {
    return Taken(ScanVector(rest, status.rpos));
}

Outcome ParseRvel(std::string_view rest, VESSELSTATUS2& status, VesselRecord&) {
    return Taken(ScanVector(rest, status.rvel));
}

// Whatever the status, as the simulator reads it.
Outcome ParseVrot(std::string_view rest, VESSELSTATUS2& status, VesselRecord&) {
    return Taken(ScanVector(rest, status.vrot, RAD));
}

// "a e i theta omegab L mjd": metres, degrees, MJD; a closed orbit whose state at the date of
// the simulation is finite.
Outcome ParseElements(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v) {
    double n[7];
    if (!ScanNumbers(rest, n, 7) || n[0] <= 0 || n[1] < 0 || n[1] >= 1) {
        return Outcome::Malformed;
    }
    const Body& body = BodyOf(status, v);
    OrbitElements elements{n[0], n[1], n[2] * RAD, n[3] * RAD, n[4] * RAD, n[5] * RAD, n[6]};
    VECTOR3 pos, vel;
    OrbitState(elements, body.gm, oapiGetSimMJD(), pos, vel);
    if (!IsFinite(pos) || !IsFinite(vel)) {
        return Outcome::Malformed;
    }
    status.rpos = pos;
    status.rvel = vel;
    return Outcome::Taken;
}

// "name" or "name:pad", the pad counted from 1: the base is kept in the status; a pad's place
// sets longitude and latitude, which a later POS line overrides.
Outcome ParseBase(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v) {
    rest = Trim(rest);
    size_t colon = rest.rfind(':');
    int pad = 0;
    if (colon != std::string_view::npos && (!ScanInt(rest.substr(colon + 1), pad) || pad < 1)) {
        return Outcome::Malformed;
    }
    std::string name(Trim(rest.substr(0, colon)));
    if (name.empty()) {
        return Outcome::Malformed;
    }
    Body& body = BodyOf(status, v);
    Base* base = FindBaseByName(body, name);
    status.base = base;
    status.port = -1;
    std::string problem;
    if (base == nullptr) {
        problem = "no base file for \"" + name + "\" in Config/" + body.name + "/Base/";
    } else if (colon == std::string_view::npos) {
        problem = "base \"" + name + "\" named without a pad";
    } else if (static_cast<size_t>(pad) > base->pads.size()) {
        problem = "base \"" + name + "\" has no pad " + std::to_string(pad);
    } else {
        status.port = pad - 1;
        status.surf_lng = base->pads[static_cast<size_t>(status.port)].first;
        status.surf_lat = base->pads[static_cast<size_t>(status.port)].second;
        return Outcome::Taken;
    }
    WriteLog("Host: vessel " + v.name + ": " + problem + "; the POS line is used");
    return Outcome::Taken;
}

// "i:j,parent"
Outcome ParseAttached(std::string_view rest, VESSELSTATUS2&, VesselRecord& v) {
    int childPoint = 0;
    int parentPoint = 0;
    std::string_view parent;
    if (!ParseIndexPair(rest, childPoint, parentPoint, parent)) {
        return Outcome::Malformed;
    }
    v.scenarioLink.wanted = true;
    v.scenarioLink.childPoint = childPoint;
    v.scenarioLink.parentPoint = parentPoint;
    v.scenarioLink.parent = std::string(parent);
    return Outcome::Taken;
}

// Makes the vessel's record of the tanks PRPLEVEL entries set that of the status's fuel list:
// followed line by line for the newest list the vessel keeps (world/StatusLists.h); a list it
// did not make last (a record copied before, or a module's own) counts as PRPLEVEL entries.
void FollowFuelList(const VESSELSTATUS2& status, VesselRecord& v) {
    const size_t n = status.fuel != nullptr ? status.nfuel : 0;
    if (v.fuelLists.IsNewest(status.fuel, n) && v.fuelSetByEntry.size() == v.propellants.size()) {
        return;
    }
    v.fuelSetByEntry.assign(v.propellants.size(), false);
    for (size_t i = 0; i < n; ++i) {
        if (status.fuel[i].idx < v.fuelSetByEntry.size()) {
            v.fuelSetByEntry[status.fuel[i].idx] = true;
        }
    }
}

// "level": every tank at that fraction, before whatever PRPLEVEL sets, wherever the line stands;
// a later FUEL line replaces an earlier one. Its entries go behind the list, for the tanks no
// PRPLEVEL entry has set: applied in order they come to the same as FUEL entries before every
// PRPLEVEL one, and the line costs no more than the vessel's tanks. A level outside 0 to 1 is
// logged and skipped, as a PRPLEVEL entry's is.
Outcome ParseFuel(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v) {
    double level = 0;
    if (!ScanNumbers(rest, &level, 1)) {
        return Outcome::Malformed;
    }
    if (!(level >= 0 && level <= 1)) {
        WriteLog("Host: vessel " + v.name + ": FUEL level " + Excerpt(NextWord(rest)) +
                 " is no level from 0 to 1, skipped");
        return Outcome::Taken;
    }
    FollowFuelList(status, v);
    std::vector<VESSELSTATUS2::FUELSPEC> entries;
    for (size_t i = 0; i < v.propellants.size(); ++i) {
        if (!v.fuelSetByEntry[i]) {
            entries.push_back({static_cast<DWORD>(i), level});
        }
    }
    v.fuelLists.Append(status.fuel, status.nfuel, entries);
    return Outcome::Taken;
}

// "i:level [i:level ...]", levels from 0 to 1, added to the status's fuel list; each token on
// its own, a bad one logged and skipped.
Outcome ParsePrplevel(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v) {
    if (Trim(rest).empty()) {
        return Outcome::Malformed;
    }
    std::vector<VESSELSTATUS2::FUELSPEC> entries;
    for (std::string_view token = NextWord(rest); !token.empty(); token = NextWord(rest)) {
        int index = 0;
        double level = 0;
        if (!ParseIndexLevel(token, index, level)) {
            WriteLog("Host: vessel " + v.name + ": PRPLEVEL entry " + Excerpt(token) +
                     " is no tank index and level from 0 to 1, skipped");
            continue;
        }
        entries.push_back({static_cast<DWORD>(index), level});
    }
    if (!entries.empty()) {
        FollowFuelList(status, v);
        v.fuelLists.Append(status.fuel, status.nfuel, entries);
        for (const VESSELSTATUS2::FUELSPEC& entry : entries) {
            if (entry.idx < v.fuelSetByEntry.size()) {
                v.fuelSetByEntry[entry.idx] = true;
            }
        }
    }
    return Outcome::Taken;
}

Outcome ParseThlevel(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v) {
    return Taken(ParseThrusterLevels(rest, status, v));
}

Outcome ParseDockinfo(std::string_view rest, VESSELSTATUS2&, VesselRecord& v) {
    return Taken(ParseDockInfo(rest, v));
}

Outcome ParseXpdr(std::string_view rest, VESSELSTATUS2& status, VesselRecord&) {
    int xpdr = 0;
    bool ok = ScanInt(rest, xpdr) && xpdr >= 0;
    if (ok) {
        status.xpdr = static_cast<DWORD>(xpdr);
    }
    return Taken(ok);
}

// The keywords, matched by their beginning without regard to case as the simulator matches them
// (none begins another); each parser gets the rest of the line.
struct Keyword {
    const char* name;
    Outcome (*parse)(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v);
};

constexpr Keyword kKeywords[] = {
    {"STATUS", ParseStatus},     {"POS", ParsePos},           {"HEADING", ParseHeading},
    {"ALT", ParseAlt},           {"AROT", ParseArot},         {"RPOS", ParseRpos},
    {"RVEL", ParseRvel},         {"VROT", ParseVrot},         {"ELEMENTS", ParseElements},
    {"BASE", ParseBase},         {"ATTACHED", ParseAttached}, {"FUEL", ParseFuel},
    {"PRPLEVEL", ParsePrplevel}, {"THLEVEL", ParseThlevel},   {"DOCKINFO", ParseDockinfo},
    {"XPDR", ParseXpdr},
};

Outcome Parse(std::string_view text, VESSELSTATUS2& status, VesselRecord& v) {
    for (const Keyword& keyword : kKeywords) {
        if (StartsWithNoCase(text, keyword.name)) {
            return keyword.parse(text.substr(std::string_view(keyword.name).size()), status, v);
        }
    }
    for (const char* ignored : kIgnoredKeywords) {
        if (StartsWithNoCase(text, ignored)) {
            return Outcome::Taken;
        }
    }
    return Outcome::Unknown;
}

// The shortest number of degrees near RADIANS that POS reads back (times RAD) to it exactly, added
// to OUT; false when none does.
bool AppendDegreesReadingBack(std::string& out, double radians) {
    constexpr int kNear = 4;  // ulps each side: the product is within one of the exact value
    std::optional<NumberText> shortest;
    double below = radians * DEG, above = below;
    for (int k = 0; k <= kNear; ++k) {
        for (double candidate : {below, above}) {
            if (candidate * RAD == radians) {
                const NumberText written(candidate);
                if (!shortest || written.View().size() < shortest->View().size()) {
                    shortest = written;
                }
            }
        }
        below = std::nextafter(below, -HUGE_VAL);
        above = std::nextafter(above, HUGE_VAL);
    }
    if (shortest) {
        out += shortest->View();
    }
    return shortest.has_value();
}

// RADIANS in degrees, as they read back to the same angle; for an angle that no number of
// degrees reads back to, those of the angle its degrees read back to, so that the text read and
// written again stays the same.
void AppendDegrees(std::string& out, double radians) {
    if (!AppendDegreesReadingBack(out, radians) &&
        !AppendDegreesReadingBack(out, radians * DEG * RAD)) {
        AppendNumber(out, radians * DEG);
    }
}

// A heading from 0 to 360 degrees, rounded to kAngleStep; a rounding up to 360 is 0.
void AppendHeading(std::string& out, double radians) {
    double degrees = std::fmod(radians * DEG, 360.0);
    if (degrees < 0) {
        degrees += 360.0;
    }
    double rounded = std::round(degrees / kAngleStep) * kAngleStep;
    AppendRounded(out, rounded >= 360.0 ? 0.0 : rounded, kAngleStep);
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

bool ParseIndexLevel(std::string_view token, int& index, double& level) {
    std::string_view indexText, levelText;
    return SplitAt(token, ':', indexText, levelText) && ParseInt(indexText, index) &&
           ParseDouble(levelText, level) && index >= 0 && level >= 0 && level <= 1;
}

bool ParseIndexPair(std::string_view text, int& first, int& second, std::string_view& name) {
    std::string_view firstText, rest, secondText;
    if (!SplitAt(text, ':', firstText, rest) || !SplitAt(rest, ',', secondText, name)) {
        return false;
    }
    name = Trim(name);
    return ParseInt(firstText, first) && ParseInt(secondText, second) && first >= 0 &&
           second >= 0 && !name.empty();
}

void PutStateText(FILEHANDLE scn, const char* item, std::string_view value) {
    WriteScenarioItem(scn, item, value, "oapiWriteScenario_string");
}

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
    // A vessel that stands where a status put it writes that status's own numbers, which read
    // back to themselves; one moved since writes what its position gives.
    VesselRecord::SetState derived;
    const VesselRecord::SetState* set = StandsAsSet(v);
    if (set == nullptr) {
        double radius;
        EquatorialPosition(*v.body, v.pos, derived.lng, derived.lat, radius);
        derived.heading = HeadingOf(v);
        derived.elevation = AltitudeOf(v);
        derived.levelStand = true;  // the pose from the rotation
        derived.rpos = v.pos - v.body->pos;
        derived.rvel = v.vel;
        set = &derived;
    }
    // In the order the simulator reads them back to the same place: BASE puts the vessel on the
    // pad's centre, the POS after it where it stands. Each value is made in LineValue's buffer.
    const Body& body = *v.body;
    if (IsLanded(v)) {
        PutStateLine(scn, "STATUS",
                     [&](std::string& out) { out.append("Landed ").append(body.name); });
        if (v.base != nullptr && v.pad >= 0) {
            PutStateLine(scn, "BASE", [&](std::string& out) {
                out.append(v.base->name) += ':';
                AppendInt(out, v.pad + 1);
            });
        }
        // A place derived from the position carries the rounding of the body's turning in its
        // last digits: rounded as the angles are, so that it reads back to the same text.
        const bool derivedPlace = set == &derived;
        auto degrees = [&](std::string& out, double radians) {
            if (derivedPlace) {
                AppendRounded(out, radians * DEG, kAngleStep);
            } else {
                AppendDegrees(out, radians);
            }
        };
        PutStateLine(scn, "POS", [&](std::string& out) {
            degrees(out, set->lng);
            out += ' ';
            degrees(out, set->lat);
        });
        PutStateLine(scn, "HEADING", [&](std::string& out) { AppendHeading(out, set->heading); });
        PutStateLine(scn, "ALT",
                     [&](std::string& out) { AppendRounded(out, set->elevation, kAltitudeStep); });
    } else {
        PutStateLine(scn, "STATUS",
                     [&](std::string& out) { out.append("Orbiting ").append(body.name); });
        PutStateLine(scn, "RPOS", [&](std::string& out) { AppendNumbers(out, set->rpos.data, 3); });
        PutStateLine(scn, "RVEL", [&](std::string& out) { AppendNumbers(out, set->rvel.data, 3); });
    }
    const VECTOR3 arot = (set->levelStand ? StateArot(v, IsLanded(v)) : set->arot) * DEG;
    PutStateLine(scn, "AROT", [&](std::string& out) {
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                out += ' ';
            }
            AppendRounded(out, arot.data[i], kAngleStep);
        }
    });
    // A turning free vessel keeps its turn across a save; one that does not turn writes no line,
    // as before the host's vessels turned.
    if (!IsLanded(v) && StructureParent(v) == nullptr) {
        const VECTOR3 spin = SpinOf(v) * DEG;
        if (spin.x != 0 || spin.y != 0 || spin.z != 0) {
            PutStateLine(scn, "VROT", [&](std::string& out) { AppendNumbers(out, spin.data, 3); });
        }
    }
    for (const AttachmentRecord* p : v.parentPoints) {
        if (p->peer != nullptr) {
            PutStateLine(scn, "ATTACHED", [&](std::string& out) {
                AppendInt(out, IndexOf(v.parentPoints, p));
                out += ':';
                AppendInt(out, IndexOf(p->peer->owner->childPoints, p->peer));
                out.append(",").append(p->peer->owner->name);
            });
            break;
        }
    }
    if (!v.propellants.empty()) {
        PutStateLine(scn, "PRPLEVEL", [&](std::string& out) {
            for (size_t i = 0; i < v.propellants.size(); ++i) {
                const PropellantRecord* p = v.propellants[i];
                if (i > 0) {
                    out += ' ';
                }
                AppendInt(out, static_cast<long long>(i));
                out += ':';
                AppendNumber(out, p->maxMass > 0 ? p->mass / p->maxMass : 0.0);
            }
        });
    }
    WritePartLines(scn, v);
}

}  // namespace host::detail
