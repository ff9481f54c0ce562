// Scenarios: loading vessels, their states and links from a file, and saving them back.
#include "Scenario.h"

#include <cmath>
#include <filesystem>

#include "Attachments.h"
#include "Frames.h"
#include "LineHandles.h"
#include "Log.h"
#include "ScenarioFile.h"
#include "VesselLife.h"
#include "VesselState.h"

namespace host::detail {

namespace {

// Turns a scenario file into live vessels and the live vessels back into a file. Loading goes in
// passes: each block's vessel is made, given its state and listed, then attachments are linked,
// then post-creation callbacks run, and last the focus is set. Saving walks the vessel list and
// collects each vessel's lines through an in-memory writer. ScenarioState is the common form
// between the two, holding degrees, while the simulation records and VESSELSTATUS2 hold radians.
int IndexOf(const std::vector<AttachmentRecord*>& points, const AttachmentRecord* a) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i] == a) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An attachment waiting until every block is loaded, since the parent may stand later in the file
// than its child. The state is a copy because the loading loop's own one ends with each block.
struct PendingLink {
    VesselRecord* child;
    ScenarioState state;
};

// Any failed check logs its reason and leaves the child free, without failing the load. The
// indices cross over: childPoint counts in the child's parentPoints, parentPoint in the parent's
// childPoints. Both come from the file, so their ranges are checked before they are used.
void MakeLink(VesselRecord& child, const ScenarioState& s) {
    std::string what = "Host: scenario: ATTACHED of " + child.name + ": ";
    VesselRecord* parent = FindVesselByName(s.parent);
    if (parent == nullptr) {
        WriteLog(what + "no parent vessel \"" + s.parent + "\"; left free");
        return;
    }
    if (s.childPoint < 0 || static_cast<size_t>(s.childPoint) >= child.parentPoints.size()) {
        WriteLog(what + "no parent-side point " + std::to_string(s.childPoint) + "; left free");
        return;
    }
    if (s.parentPoint < 0 || static_cast<size_t>(s.parentPoint) >= parent->childPoints.size()) {
        WriteLog(what + "parent " + parent->name + " has no point " +
                 std::to_string(s.parentPoint) + "; left free");
        return;
    }
    AttachmentRecord* point = parent->childPoints[s.parentPoint];
    AttachmentRecord* childPoint = child.parentPoints[s.childPoint];
    // A null answer means the link is allowed; otherwise it is the reason for the log.
    if (const char* why = AttachRefusal(*parent, &child, point, childPoint)) {
        WriteLog(what + why + "; left free");
        return;
    }
    Link(*point, *childPoint);
}

}  // namespace

// Builds the state from the live record. A landed vessel gets surface coordinates, heading and
// altitude, any other gets position relative to its body and velocity; the attitude is filled in
// for both.
ScenarioState SavedState(const VesselRecord& v) {
    ScenarioState s;
    s.haveStatus = true;
    s.landed = IsLanded(v);
    s.body = v.body->name;
    double lng, lat, rad;
    EquatorialPosition(*v.body, v.pos, lng, lat, rad);
    s.arot = ArotFromRotation(v.rot) * DEG;
    s.haveArot = true;
    if (s.landed) {
        s.havePos = s.haveHeading = s.haveAlt = true;
        s.longitude = lng * DEG;
        s.latitude = lat * DEG;
        s.heading = HeadingOf(v) * DEG;
        s.altitude = AltitudeOf(v);
    } else {
        s.haveRpos = s.haveRvel = true;
        s.rpos = v.pos - v.body->pos;
        s.rvel = v.vel;
    }
    // Only the first occupied parent-side point is saved, as a state holds a single attachment.
    for (const AttachmentRecord* p : v.parentPoints) {
        if (p->peer != nullptr) {
            s.attached = true;
            s.childPoint = IndexOf(v.parentPoints, p);
            s.parentPoint = IndexOf(p->peer->owner->childPoints, p->peer);
            s.parent = p->peer->owner->name;
            break;
        }
    }
    for (size_t i = 0; i < v.propellants.size(); ++i) {
        const PropellantRecord* p = v.propellants[i];
        // Levels are fractions of the capacity: 250 kg in a 1000 kg tank gives 0.25. A tank
        // without capacity is saved as 0 to avoid dividing by zero.
        s.propellant.emplace_back(static_cast<int>(i), p->maxMass > 0 ? p->mass / p->maxMass : 0.0);
    }
    return s;
}

void StatusFromScenario(const ScenarioState& s, const std::string& vesselName,
                        VESSELSTATUS2& status) {
    // Cleared first, so fields that the chosen branch does not set stay zero.
    status = VESSELSTATUS2{};
    status.version = 2;
    Body* body = Earth();
    if (!s.body.empty()) {
        body = FindBodyByName(s.body);
        if (body == nullptr) {
            WriteLog("Host: scenario: vessel " + vesselName + ": unknown body \"" + s.body +
                     "\"; Earth is used");
            body = Earth();
        }
    }
    status.rbody = body;
    // Without a STATUS line, the presence of RPOS decides: a block with it is taken as orbiting,
    // one without it as landed.
    bool landed = s.haveStatus ? s.landed : !s.haveRpos;
    if (!s.haveStatus) {
        WriteLog("Host: scenario: vessel " + vesselName + " has no STATUS; taken as " +
                 (landed ? "landed" : "orbiting"));
    }
    if (landed) {
        status.status = 1;
        status.surf_lng = s.longitude * RAD;
        status.surf_lat = s.latitude * RAD;
        status.surf_hdg = s.heading * RAD;
        // An explicit pose needs both altitude and attitude. Angles up to 180 degrees become at
        // most 3.15 radians, below kExplicitPoseMaxArot (4.0), so they are read as a pose. If
        // either is missing, arot.x is set to 10 and the vessel is stood level on its touchdown
        // points.
        if (s.haveAlt && s.haveArot) {
            status.arot = s.arot * RAD;
            status.vrot.x = s.altitude;
        } else {
            status.arot.x = host::kStandLevelArot;
        }
    } else {
        status.status = 0;
        status.rpos = s.rpos;
        status.rvel = s.rvel;
        status.arot = s.arot * RAD;
    }
}

}  // namespace host::detail

using namespace host::detail;

namespace host {

std::string ScenarioPath(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path p(name);
    std::error_code ec;
    if (p.is_absolute()) {
        return name;
    }
    // The error_code form of exists answers false on a file system error instead of throwing.
    if (p.extension() == ".scn" && fs::exists(p, ec)) {
        return name;
    }
    return "Scenarios/" + name + ".scn";
}

// False comes only from a scenario that cannot be read; skipped vessels, failed links or a missing
// focus vessel are logged and the result is still true.
bool LoadScenario(const std::string& name) {
    World& w = TheWorld();
    std::string path = ScenarioPath(name);
    ScenarioFile file;
    if (!ReadScenarioFile(path, file)) {
        WriteLog("Host: cannot open scenario " + path);
        return false;
    }
    // Backdates the start so that the elapsed time added to it gives the file's date. With 43200 s
    // already run, the start lies half a day before file.mjd.
    w.startMjd = file.mjd - w.simTime / 86400.0;
    std::vector<VesselRecord*> created;
    std::vector<PendingLink> links;
    for (const ShipBlock& block : file.ships) {
        std::string problem;
        VesselRecord* v = MakeVessel(block.name, block.className, &problem);
        if (v == nullptr) {
            WriteLog("Host: scenario " + path + " line " + std::to_string(block.lineNumber) +
                     ": vessel " + block.name + " of class " + block.className +
                     " skipped: " + problem);
            continue;
        }
        ScenarioState state;
        FILEHANDLE reader = OpenLineReader(block.lines);
        // Points at a local of this pass, so it is set back to null before the state goes out of
        // scope.
        w.loadingState = &state;
        // A vessel with the VESSEL2 interface reads its block through its own callback, whose
        // default passes each line on to ParseScenarioLineEx. Others have no such callback, so
        // their lines are parsed here.
        if (VESSEL2* v2 = AsVessel2(v)) {
            Guarded("clbkLoadStateEx", v, [&] { v2->clbkLoadStateEx(reader, &state); });
        } else {
            char* line = nullptr;
            while (oapiReadScenario_nextline(reader, line)) {
                ParseStateLine(line, state, v->name);
            }
        }
        w.loadingState = nullptr;
        CloseLineReader(reader);

        VESSELSTATUS2 status;
        StatusFromScenario(state, v->name, status);
        ApplyCreationState(*v, &status);
        for (const auto& level : state.propellant) {
            if (level.first >= 0 && static_cast<size_t>(level.first) < v->propellants.size()) {
                PropellantRecord* p = v->propellants[level.first];
                // The level is clamped again because the callback also had the state in hand: 1.2
                // fills the tank to maxMass, and a NaN becomes 0.
                p->mass = std::fmin(std::fmax(level.second, 0.0), 1.0) * p->maxMass;
            } else {
                WriteLog("Host: scenario: vessel " + v->name + " has no propellant resource " +
                         std::to_string(level.first));
            }
        }
        ListVessel(*v);
        created.push_back(v);
        if (state.attached) {
            links.push_back({v, state});
        }
    }
    for (const PendingLink& link : links) {
        // Vessel callbacks have run since this vessel was made, so it may no longer be alive.
        if (link.child->alive) {
            MakeLink(*link.child, link.state);
        }
    }
    // Runs after linking, so that clbkPostCreation finds the attachments in place.
    for (VesselRecord* v : created) {
        if (v->alive) {
            RunPostCreation(*v);
        }
    }
    VesselRecord* focus = file.focus.empty() ? nullptr : FindVesselByName(file.focus);
    if (!file.focus.empty() && focus == nullptr) {
        WriteLog("Host: scenario: no focus vessel \"" + file.focus + "\"");
    }
    // A named vessel that is missing or does not accept focus gives way to the first that does.
    if (focus == nullptr || !focus->focusEnabled) {
        focus = FirstFocusable();
    }
    if (focus != nullptr) {
        oapiSetFocusObject(focus);
    }
    return true;
}

bool SaveScenario(const std::string& name) {
    namespace fs = std::filesystem;
    World& w = TheWorld();
    fs::path p(name);
    // A relative ".scn" name is used as given without asking whether it exists, since a save may
    // create it.
    std::string path = p.is_absolute() || p.extension() == ".scn" ? name : ScenarioPath(name);
    std::error_code ec;
    if (fs::path(path).has_parent_path()) {
        fs::create_directories(fs::path(path).parent_path(), ec);
    }
    ScenarioFile file;
    file.mjd = oapiGetSimMJD();
    if (w.focus != nullptr) {
        file.focus = w.focus->name;
    }
    for (VesselRecord* v : w.list) {
        if (v->deleting) {
            continue;  // gone by the next frame
        }
        ShipBlock block;
        block.name = v->name;
        block.className = v->className;
        FILEHANDLE writer = OpenLineWriter();
        // An override of clbkSaveState decides which lines are saved; the default writes the same
        // state lines as the other branch.
        if (VESSEL2* v2 = AsVessel2(v)) {
            Guarded("clbkSaveState", v, [&] { v2->clbkSaveState(writer); });
        } else {
            WriteStateLines(writer, SavedState(*v));
        }
        block.lines = CloseLineWriter(writer);
        file.ships.push_back(std::move(block));
    }
    if (!WriteScenarioFile(path, file)) {
        WriteLog("Host: cannot write scenario " + path);
        return false;
    }
    return true;
}

}  // namespace host
