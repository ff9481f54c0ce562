// Scenarios: loading vessels, their states and links from a file, and saving them back.
#include <filesystem>

#include "attachments/Attachments.h"
#include "files/LineHandles.h"
#include "files/Log.h"
#include "files/Paths.h"
#include "files/TextFields.h"
#include "scenarios/PartLines.h"
#include "scenarios/ScenarioFile.h"
#include "scenarios/StateLines.h"
#include "vessels/VesselLife.h"
#include "vessels/VesselState.h"

namespace host::detail {

namespace {

// The record clbkLoadStateEx receives, as the simulator hands it out: zeroed, version 2, every
// list flag set, no pad.
VESSELSTATUS2 LoadingStatus() {
    VESSELSTATUS2 status{};
    status.version = 2;
    status.flag = VS_FUELRESET | VS_FUELLIST | VS_THRUSTRESET | VS_THRUSTLIST | VS_DOCKINFOLIST;
    status.port = -1;
    return status;
}

void MakeLink(VesselRecord& child) {
    const VesselRecord::ScenarioLink& s = child.scenarioLink;
    std::string what = "Host: scenario: ATTACHED of " + child.name + ": ";
    VesselRecord* parent = FindVesselByName(s.parent);
    if (parent == nullptr) {
        WriteLog(what + "no parent vessel \"" + s.parent + "\"; left free");
        return;
    }
    if (static_cast<size_t>(s.childPoint) >= child.parentPoints.size()) {
        WriteLog(what + "no parent-side point " + std::to_string(s.childPoint) + "; left free");
        return;
    }
    if (static_cast<size_t>(s.parentPoint) >= parent->childPoints.size()) {
        WriteLog(what + "parent " + parent->name + " has no point " +
                 std::to_string(s.parentPoint) + "; left free");
        return;
    }
    AttachmentRecord* point = parent->childPoints[s.parentPoint];
    AttachmentRecord* childPoint = child.parentPoints[s.childPoint];
    if (const char* why = AttachRefusal(*parent, &child, point, childPoint)) {
        WriteLog(what + why + "; left free");
        return;
    }
    Link(*point, *childPoint);
}

// The vessel of one block: made, its state read by clbkLoadStateEx into the record and applied
// from it (clbkSetStateEx is not called at load). Null, with a log line naming the vessel and
// the line, when it cannot be made or placed.
VesselRecord* LoadVessel(const std::string& path, const ShipBlock& block) {
    auto skip = [&](const std::string& why) -> VesselRecord* {
        WriteLog("Host: scenario " + path + " line " + std::to_string(block.lineNumber) +
                 ": vessel " + block.name + " of class " + block.className + " skipped: " + why);
        return nullptr;
    };
    std::string problem;
    VesselRecord* v = MakeVessel(block.name, block.className, &problem);
    if (v == nullptr) {
        return skip(problem);
    }
    v->scenarioLink = {};
    VESSELSTATUS2 status = LoadingStatus();
    FILEHANDLE reader = OpenLineReader(block.lines);
    if (VESSEL2* v2 = AsVessel2(v)) {
        Guarded("clbkLoadStateEx", v, [&] { v2->clbkLoadStateEx(reader, &status); });
    } else {
        char* line = nullptr;
        while (oapiReadScenario_nextline(reader, line)) {
            ParseStateLine(line, status, *v);
        }
    }
    CloseLineReader(reader);
    if (!v->alive) {
        return skip("it was deleted while it loaded");
    }
    if (status.version != 2) {
        problem = "its state has version " + std::to_string(status.version);
    } else {
        StartAtDock(*v, status);  // its DOCKINFO places a vessel without a position of its own
        if (ApplyStatus(*v, status, &problem)) {
            return v;
        }
    }
    DestroyVessel(*v);
    return skip("it cannot be placed: " + problem);
}

}  // namespace

}  // namespace host::detail

using namespace host::detail;

namespace host {

std::string ScenarioPath(const std::string& name) {
    std::string found = FindPath(name);
    std::filesystem::path p(found);
    if (p.is_absolute() || (EqualsNoCase(p.extension().string(), ".scn") && IsFile(found))) {
        return found;
    }
    return FindPath("Scenarios/" + name + ".scn");
}

bool LoadScenario(const std::string& name) {
    World& w = TheWorld();
    std::string path = ScenarioPath(name);
    ScenarioFile file;
    if (!ReadScenarioFile(path, file)) {
        WriteLog("Host: cannot open scenario " + path);
        return false;
    }
    w.startMjd = file.mjd - w.simTime / 86400.0;
    std::vector<VesselRecord*> created;
    for (const ShipBlock& block : file.ships) {
        if (VesselRecord* v = LoadVessel(path, block)) {
            ListVessel(*v);
            created.push_back(v);
        }
    }
    for (VesselRecord* v : created) {
        if (v->alive && v->scenarioLink.wanted) {
            MakeLink(*v);
        }
    }
    MakeScenarioDocks(created);
    for (VesselRecord* v : created) {
        if (v->alive) {
            RunPostCreation(*v);
        }
    }
    VesselRecord* focus = file.focus.empty() ? nullptr : FindVesselByName(file.focus);
    if (!file.focus.empty() && focus == nullptr) {
        WriteLog("Host: scenario: no focus vessel \"" + file.focus + "\"");
    }
    if (focus == nullptr || !focus->focusEnabled) {
        focus = FirstFocusable();
    }
    if (focus != nullptr) {
        oapiSetFocusObject(focus);
    }
    return true;
}

bool SaveScenario(const std::string& name, std::string* why) {
    namespace fs = std::filesystem;
    World& w = TheWorld();
    fs::path p(FindPath(name));
    std::string path = p.is_absolute() || EqualsNoCase(p.extension().string(), ".scn")
                           ? p.string()
                           : ScenarioPath(name);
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
        if (VESSEL2* v2 = AsVessel2(v)) {
            Guarded("clbkSaveState", v, [&] { v2->clbkSaveState(writer); });
        } else {
            WriteStateLines(writer, *v);
        }
        block.lines = CloseLineWriter(writer);
        file.ships.push_back(std::move(block));
    }
    std::string reason;
    if (!WriteScenarioFile(path, file, &reason)) {
        WriteLog("Host: cannot write scenario " + path + ": " + reason);
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    }
    return true;
}

}  // namespace host
